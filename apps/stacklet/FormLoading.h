#pragma once
// Loading a form file's control into a headless container, as `load` and
// `stacklet render` do, saving it and checking sizes (host/headless/
// HeadlessForms.h), with the form's warnings on standard error.

#include "host/headless/HeadlessForms.h"

#include <string>
#include <vector>

namespace stacklet {

// Prints each warning on standard error.
void reportWarnings(const std::vector<std::string>& warnings);

} // namespace stacklet
