/*
 * Turns a server's status into text for error messages, with words and the hexadecimal code for a
 * status listed here.
 */
#include "stacklet/platform/ClassFactory.h"

#include <cstdio>

namespace stacklet {

std::string serverStatusText(StackletStatus status)
{
    std::string_view text;
    switch (status) {
    case ServerStatus::Ok:
        text = "ok";
        break;
    case ServerStatus::False:
        text = "false";
        break;
    case ServerStatus::ClassNotAvailable:
        text = "class not available";
        break;
    case ServerStatus::NoInterface:
        text = "no such interface";
        break;
    case ServerStatus::InvalidArgument:
        text = "invalid argument";
        break;
    case ServerStatus::SiteRequired:
        text = "a control needs a container site";
        break;
    case ServerStatus::Failed:
        text = "failed";
        break;
    // `text` stays empty for a status not listed, and the result is then "status " and the code
    // alone.
    default:
        break;
    }
    // "0x", eight digits and the closing zero take 11 characters.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", status);
    return text.empty() ? std::string("status ") + code : std::string(text) + " (" + code + ")";
}

} // namespace stacklet
