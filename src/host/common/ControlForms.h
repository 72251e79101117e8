#pragma once
// A hosted control and its record in a form file: what both containers do
// when they save a form or load one.

#include "persist/FormFile.h"
#include "stacklet/Stacklet.h"

#include <string>
#include <string_view>

namespace stacklet {

// The class name a form file gives the control.
inline constexpr std::string_view ControlClassName = "StackletLib.Stacklet";

// The control's record: its property bag as WriteProperties fills it, and its size in pixels.
[[nodiscard]] FormControlRecord recordOf(Stacklet& control, std::string name);

// The first control of the form whose class is the control's, or null.
[[nodiscard]] const FormControlRecord* controlRecord(const Form& form);
// The same, or an error naming `origin` (the form's file) when there is none.
[[nodiscard]] Result<const FormControlRecord*> requireControlRecord(const Form& form, std::string_view origin);

} // namespace stacklet
