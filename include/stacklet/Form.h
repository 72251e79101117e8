#pragma once
// Forms: the controls of a form with their sizes and property bags, read
// from and written to the form file (docs/form-format.md), with or without
// a window system.
//
//   Result<Form> form = readForm("organizer.json");
//   if (!form) { report(form.error()); return; }
//   for (const std::string& warning : form.value().warnings) report(warning);
//   if (const FormControlRecord* record = controlRecord(form.value())) {
//       auto control = Stacklet::create(site);
//       readControl(*control, *record);
//   }
//
// The file is UTF-8 JSON:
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

#include "stacklet/Export.h"
#include "stacklet/platform/PropertyBag.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

class Stacklet;

// One control of a form: its name on the form, its class (a ProgID), its
// size in pixels and its property bag as WriteProperties filled it.
struct STACKLET_EXPORT FormControlRecord {
    // The control's name on the form, its class, its size in pixels and its bag.
    std::string name;
    std::string className;
    int32_t width{0};
    int32_t height{0};
    PropertyBag properties;
};

// A form: its controls in order.
struct STACKLET_EXPORT Form {
    // The controls in the order they are stored.
    std::vector<FormControlRecord> controls;
    // One line per picture entry that was read as Empty, naming the file, the
    // entry's position and the reason; filled by reading, ignored by writing.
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

// Reads the form file at `path`; the error names the file and, for a fault in
// the text, its line:column.
[[nodiscard]] STACKLET_EXPORT Result<Form> readForm(const std::string& path);
// The same from a text in memory; `origin` names it in messages.
[[nodiscard]] STACKLET_EXPORT Result<Form> parseForm(std::string_view text, std::string_view origin);

// UTF-8 JSON with a 2-space indent, the properties in bag order. Texts that
// are not valid UTF-8 get U+FFFD in place of the broken bytes; values JSON
// cannot hold (non-finite numbers, a live object, Empty, a picture with no
// image data) are written as null. The text is empty only when memory ran out.
[[nodiscard]] STACKLET_EXPORT std::string formatForm(const Form& form);
// Writes `form` to `path`, replacing the file atomically: a failed save
// leaves the old file as it was, and the error names the file.
[[nodiscard]] STACKLET_EXPORT Status writeForm(const Form& form, const std::string& path);

// The class name a form file gives the control.
STACKLET_EXPORT inline constexpr std::string_view ControlClassName = "StackletLib.Stacklet";

// The control's record, named `name`: its property bag as WriteProperties
// fills it and its client size in pixels.
[[nodiscard]] STACKLET_EXPORT FormControlRecord recordOf(Stacklet& control, std::string name);
// Loads a record into a control just created (in place of
// InitProperties): ReadProperties from the record's bag, then the control
// sized to the record's size (Resize). A record of size 0 leaves the size as it is.
STACKLET_EXPORT void readControl(Stacklet& control, const FormControlRecord& record);

// The first control of the form whose class is the control's, or null.
[[nodiscard]] STACKLET_EXPORT const FormControlRecord* controlRecord(const Form& form);
// The same, or an error naming `origin` (the form's file) when there is none.
[[nodiscard]] STACKLET_EXPORT Result<const FormControlRecord*> requireControlRecord(const Form& form,
                                                                                     std::string_view origin);

} // namespace stacklet
