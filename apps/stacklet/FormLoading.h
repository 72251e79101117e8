#pragma once
// Loading a form file's control into a headless container, as `load` and
// `stacklet render` do: read strictly, find the control's record, take the
// form's folder as the base of relative picture addresses.

#include "host/headless/HeadlessContainer.h"

#include "stacklet/platform/Result.h"

#include <string>

namespace stacklet {

[[nodiscard]] Status loadForm(HeadlessContainer& container, const std::string& path);
// Saves the hosted control, with its current size, as a one-control form.
[[nodiscard]] Status saveForm(HeadlessContainer& container, const std::string& path);

} // namespace stacklet
