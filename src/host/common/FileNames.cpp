/*
 * Completes a file name by looking only at what follows its last slash, so dots in directory names
 * do not count.
 */
#include "host/common/FileNames.h"

namespace stacklet {

std::string withDefaultExtension(std::string_view name, std::string_view defaultExt)
{
    if (defaultExt.starts_with('.'))
        defaultExt.remove_prefix(1);
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // A name ending in a slash has an empty last part and stays unchanged.
    if (defaultExt.empty() || last.empty() || last.find('.') != std::string_view::npos)
        return std::string(name);
    return std::string(name) + "." + std::string(defaultExt);
}

} // namespace stacklet
