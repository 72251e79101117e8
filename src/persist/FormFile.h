#pragma once
// The form file: the controls of a form with their sizes and property bags,
// stored as UTF-8 JSON.
//
//   {"format": "stacklet-form", "version": 1,
//    "controls": [{"name": ..., "class": ..., "width": ..., "height": ...,
//                  "properties": {KEY: VALUE, ...}}]}
//
// A property value is a JSON integer (Long, Integer, and a whole Single or
// Double), another JSON number (any other Single or Double), true/false, a
// string, null (the empty picture or object reference), or a picture object
// {"picture": "png"|"bmp"|"ico"|"gif"|"jpeg", "base64": the bytes the picture
// was loaded from}. Reading gives a Long for an integer that fits in 32 bits
// and a Double for any other number.
//
// Reading is strict about the structure: a text that is not JSON, not a form,
// of a newer version, with a key twice in one object (keys compared without
// regard to case, as the property bag compares them), with a member that the
// format does not have or of the wrong type is refused as a whole, with the
// file and the line:column of the fault in the message. A picture entry whose
// bytes do not make a picture fails alone: it is read as Empty, so every
// typed read of it fails, and a warning says which entry and why.

#include "stacklet/platform/PropertyBag.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

struct FormControlRecord {
    std::string name;
    std::string className;
    int32_t width{0};
    int32_t height{0};
    PropertyBag properties;
};

struct Form {
    std::vector<FormControlRecord> controls;
    // One line per picture entry that was read as Empty, naming it and the
    // reason; filled by reading, ignored by writing.
    std::vector<std::string> warnings;
};

// The largest width or height a form stores for its control; 0 is a control
// that was never sized.
inline constexpr int32_t MaxControlSide = 8192;

// Files and texts above this size are refused unread.
inline constexpr size_t MaxFormBytes = size_t(64) << 20;
// The control writes a few hundred entries; the cap keeps a hostile file from
// making the bag's linear look-ups quadratic.
inline constexpr size_t MaxFormProperties = 4096;

// `origin` names the text in messages (usually its file).
[[nodiscard]] Result<Form> parseForm(std::string_view text, std::string_view origin);
[[nodiscard]] Result<Form> readForm(const std::string& path);

// UTF-8 JSON with a 2-space indent, the properties in bag order. Texts that
// are not valid UTF-8 get U+FFFD in place of the broken bytes; values JSON
// cannot hold (non-finite numbers, a live object, Empty, a picture with no
// image data) are written as null. The text is empty only when memory ran out.
[[nodiscard]] std::string formatForm(const Form& form);
// Replaces `path` atomically: a failed save leaves the old file as it was.
[[nodiscard]] Status writeForm(const Form& form, const std::string& path);

} // namespace stacklet
