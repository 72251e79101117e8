/*
 * Gives the library's version text, fixed when this file is compiled.
 */
#include "stacklet/Version.h"

namespace stacklet {

const char* version() noexcept
{
    return STACKLET_VERSION_STRING;
}

} // namespace stacklet
