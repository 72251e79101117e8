#pragma once
// A form as data: what a container needs to show a modal box the control
// describes (the about box). Positions and sizes are in twips, as designed.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

struct FormFont {
    std::string name;
    float points{8};
    bool bold{false};
};

enum class FormControlKind { Label, CommandButton };

struct FormControl {
    std::string name;
    FormControlKind kind{FormControlKind::Label};
    int32_t left{0};
    int32_t top{0};
    int32_t width{0};
    int32_t height{0};
    std::string caption; // "&" marks the access key of a button
    std::optional<FormFont> font;
    std::optional<OleColor> foreColor;
    // A command button that closes the form when clicked.
    bool closesForm{false};
};

struct FormDescription {
    std::string name;
    std::string caption;
    int32_t clientWidth{0};  // twips
    int32_t clientHeight{0}; // twips
    Picture icon;
    std::vector<FormControl> controls;
};

} // namespace stacklet
