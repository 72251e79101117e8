#pragma once
// Keys of the control's property bag entries: a literal followed by the group
// number, and for item entries then the item number, in decimal without sign,
// leading zeros or separator (group 2, item 3: "MenuItemCaption23"). Groups go
// up to 6, so the group number is always one digit and no two keys collide.

#include <cstdint>
#include <string>
#include <string_view>

namespace stacklet::BagKeys {

[[nodiscard]] inline std::string group(std::string_view name, int32_t group)
{
    return std::string(name) + std::to_string(group);
}

[[nodiscard]] inline std::string item(std::string_view name, int32_t group, int32_t item)
{
    return std::string(name) + std::to_string(group) + std::to_string(item);
}

} // namespace stacklet::BagKeys
