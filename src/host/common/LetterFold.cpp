#include "host/common/LetterFold.h"

#include "platform/text/Utf8.h"

namespace stacklet {

char32_t foldedLetter(char32_t c)
{
    // Latin-1: A-Z and À-Þ lie 0x20 below their small letters (but for ×).
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178) // Ÿ, whose small letter is in Latin-1
        return 0xFF;
    if (c == 0x17F) // long s
        return 's';
    if (c == 0x1E9E) // capital sharp s
        return 0xDF;
    // Latin Extended-A pairs capital then small, from an even code point in
    // 0x100-0x137 and 0x14A-0x177, from an odd one in 0x139-0x148 and
    // 0x179-0x17E; İ, ı, ĸ and ŉ have no partner of one code point.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1))
        return c + 1;
    return c;
}

char32_t foldedFirstLetter(std::string_view caption)
{
    if (caption.empty())
        return 0;
    size_t pos = 0;
    const char32_t first = nextCodePoint(caption, pos);
    return first == ReplacementCharacter ? 0 : foldedLetter(first);
}

} // namespace stacklet
