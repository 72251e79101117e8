/*
 * Checks a theme name or a device scale: chooseTheme also installs the table it finds, while
 * checkDeviceScale only judges the number and leaves setting it to the caller.
 */
#include "StyleChoices.h"

#include <string>

namespace stacklet {

Status chooseTheme(HeadlessContainer& container, std::string_view name)
{
    const SystemColors* table = SystemColors::named(name);
    // An unknown name returns before setColors, so the container keeps its colours.
    if (!table) {
        std::string known;
        for (const std::string_view theme : themeNames())
            known += (known.empty() ? "" : ", ") + std::string(theme);
        return Error{"no colour table named '" + std::string(name) + "' (there are " + known + ")"};
    }
    container.setColors(*table);
    return {};
}

Status checkDeviceScale(int32_t scale)
{
    if (scale >= 1 && scale <= Surface::MaxScale)
        return {};
    return Error{"the scale is a whole number from 1 to " + std::to_string(Surface::MaxScale) + ", not " +
                 std::to_string(scale)};
}

} // namespace stacklet
