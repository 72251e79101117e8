#include "platform/text/FreeTypeError.h"

#include <cstdio>

namespace stacklet {

namespace {

// Built from FreeType's own error list with the macros its error header
// offers for this; the library is built without FT_Error_String.
const char* freeTypeErrorName(FT_Error error)
{
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

} // namespace

std::string describeFreeTypeError(FT_Error error)
{
    char code[32];
    std::snprintf(code, sizeof code, "FreeType error 0x%02X", unsigned(error));
    const char* name = freeTypeErrorName(error);
    return name ? std::string(code) + " (" + name + ")" : std::string(code);
}

} // namespace stacklet
