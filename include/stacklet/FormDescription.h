#pragma once
// A form as data: what a container needs to show a modal box the control
// describes (the about box). Positions and sizes are in twips, as designed.

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

// The font of a form control.
struct STACKLET_EXPORT FormFont {
    std::string name; // the family
    float points{8};  // the size in points
    // Bold or regular.
    bool bold{false};
};

// What a form control is: a text, or a button.
enum class FormControlKind { Label, CommandButton };

// One control of a FormDescription, placed in twips from the client area's top left.
struct STACKLET_EXPORT FormControl {
    // The control's name and what it is.
    std::string name;
    FormControlKind kind{FormControlKind::Label};
    int32_t left{0};   // twips
    int32_t top{0};    // twips
    int32_t width{0};  // twips
    int32_t height{0}; // twips
    std::string caption; // "&" marks the access key of a button
    std::optional<FormFont> font;      // none: the container's default font
    std::optional<OleColor> foreColor; // none: the container's default text colour
    // A command button that closes the form when clicked.
    bool closesForm{false};
};

// A modal form the control asks its container to show (ControlSite::showModal).
struct STACKLET_EXPORT FormDescription {
    std::string name;    // the form's name
    std::string caption; // its title bar's text
    int32_t clientWidth{0};  // twips
    int32_t clientHeight{0}; // twips
    Picture icon;                      // the title bar's icon; may be empty
    // The form's labels and buttons.
    std::vector<FormControl> controls;
};

} // namespace stacklet
