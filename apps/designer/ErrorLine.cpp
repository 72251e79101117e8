/*
 * Sends one prefixed, newline-terminated line to stderr, its message passed through printableLine
 * first.
 */
#include "ErrorLine.h"

#include "platform/runtime/ShownText.h"

#include <cstdio>

namespace stacklet {

void printError(std::string_view message)
{
    std::fprintf(stderr, "stacklet-designer: %s\n", printableLine(message).c_str());
}

} // namespace stacklet
