/*
 * Converts between bytes and base64 text, 3 bytes to 4 characters at a time. Both directions
 * gather 24 bits in `group`, first byte highest, and treat a short last group apart. Decoding
 * looks characters up in a table built from the same alphabet at compile time.
 */
#include "persist/Base64.h"

#include <array>

namespace stacklet::base64 {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t NotInAlphabet = -1;

constexpr std::array<int8_t, 256> decodingTable()
{
    std::array<int8_t, 256> table{};
    table.fill(NotInAlphabet);
    // The uint8_t index stays within 0 to 255 even where char is signed; the values 0 to 63 fit
    // int8_t beside the -1 marker.
    for (size_t i = 0; i < Alphabet.size(); ++i)
        table[uint8_t(Alphabet[i])] = int8_t(i);
    return table;
}

constexpr std::array<int8_t, 256> Sextets = decodingTable();

Error brokenAt(size_t offset, std::string_view why)
{
    // Offsets count from 0, the message from 1.
    return Error{"broken base64 at character " + std::to_string(offset + 1) + " (" + std::string(why) + ")"};
}

} // namespace

std::string encode(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        text += Alphabet[group >> 18];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // With one byte left, 0x4D, group is 0x4D0000, its top two sextets are 19 and 16, and the
        // text is "TQ==".
        const uint32_t group = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        text += Alphabet[group >> 18];
        text += Alphabet[(group >> 12) & 63];
        text += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

Result<std::vector<uint8_t>> decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return Error{"broken base64 (" + std::to_string(text.size()) + " characters, not a multiple of 4)"};
    size_t padding = 0;
    // A non-empty text has at least 4 characters by now, so the second-last one exists.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataLength = text.size() - padding;

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < dataLength; ++i) {
        const int8_t sextet = Sextets[uint8_t(text[i])];
        if (sextet == NotInAlphabet)
            return brokenAt(i, text[i] == '=' ? "padding before the end" : "not in the alphabet");
        group = group << 6 | uint32_t(sextet);
        if (i % 4 == 3) {
            bytes.push_back(uint8_t(group >> 16));
            bytes.push_back(uint8_t(group >> 8));
            bytes.push_back(uint8_t(group));
            group = 0;
        }
    }
    // The last group holds 2 or 3 sextets: one or two more bytes.
    if (padding == 2) {
        // "TQ==" leaves 19 << 6 | 16 = 1232 in group; dropping the 4 filler bits gives 77, the
        // byte 0x4D.
        bytes.push_back(uint8_t(group >> 4));
    } else if (padding == 1) {
        // Three sextets are 18 bits: two bytes above 2 filler bits.
        bytes.push_back(uint8_t(group >> 10));
        bytes.push_back(uint8_t(group >> 2));
    }
    return bytes;
}

} // namespace stacklet::base64
