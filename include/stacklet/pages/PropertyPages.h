#pragma once
// The control's property pages, by name, for a container's page frame.

#include "stacklet/Export.h"
#include "stacklet/platform/PropertyPage.h"

#include <array>
#include <memory>
#include <string_view>

namespace stacklet {

// The pages the control names for its container, in the order it names them.
STACKLET_EXPORT inline constexpr std::array<std::string_view, 3> PageNames{"Menues", "MenuObjects", "MenuItemObjects"};

// A new page of that name (names ignore case, as class names do); null for
// an unknown name.
[[nodiscard]] STACKLET_EXPORT std::unique_ptr<PropertyPageCode> createPropertyPage(std::string_view name);

} // namespace stacklet
