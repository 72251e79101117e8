#include "platform/text/Utf8.h"

#include <cassert>
#include <cstdint>

namespace stacklet {

namespace {

struct LeadByte {
    int continuations; // -1: not a lead byte
    char32_t bits;
};

LeadByte decodeLead(uint8_t byte)
{
    if (byte < 0x80)
        return {0, byte};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1, char32_t(byte & 0x1F)};
    if (byte >= 0xE0 && byte <= 0xEF)
        return {2, char32_t(byte & 0x0F)};
    if (byte >= 0xF0 && byte <= 0xF4)
        return {3, char32_t(byte & 0x07)};
    // 0x80–0xBF continue a sequence, 0xC0, 0xC1 and 0xF5–0xFF never appear.
    return {-1, 0};
}

// The allowed range of the second byte depends on the lead: it is where
// overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4) are
// refused, so a refused sequence stops after its lead byte.
bool secondByteFits(uint8_t lead, uint8_t second)
{
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return second >= 0x80 && second <= 0xBF;
    }
}

} // namespace

char32_t nextCodePoint(std::string_view text, size_t& pos)
{
    assert(pos < text.size());
    const uint8_t lead = uint8_t(text[pos++]);
    const LeadByte decoded = decodeLead(lead);
    if (decoded.continuations < 0)
        return ReplacementCharacter;
    char32_t value = decoded.bits;
    for (int i = 0; i < decoded.continuations; ++i) {
        if (pos >= text.size())
            return ReplacementCharacter;
        const uint8_t byte = uint8_t(text[pos]);
        const bool fits = i == 0 ? secondByteFits(lead, byte) : (byte & 0xC0) == 0x80;
        if (!fits)
            return ReplacementCharacter;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

} // namespace stacklet
