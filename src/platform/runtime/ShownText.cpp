#include "ShownText.h"

#include <cstdint>
#include <cstdio>

namespace stacklet {

namespace {

constexpr size_t LongestShownText = 64;
constexpr size_t LongestLine = 1024;

// Where to cut `text` to at most `limit` bytes without splitting a UTF-8 sequence.
size_t cutAt(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    // Continuation bytes look like 10xxxxxx, so this steps back to a lead byte: with a three-byte
    // character at bytes 63 to 65 and limit 64, the cut becomes 63.
    while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

bool isControl(char c) { return uint8_t(c) < 0x20 || c == 0x7F; }

void appendHex(std::string& out, char c)
{
    // Backslash, x, two digits and the terminator fill this exactly; the uint8_t cast keeps
    // negative chars to two digits.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(uint8_t(c)));
    out += escaped;
}

// The length of the well-formed UTF-8 sequence of a character beyond ASCII
// at the start of `text` (no overlong form, surrogate or code point past
// U+10FFFF), or 0 when there is none; `code` gets its code point.
size_t sequenceAt(std::string_view text, char32_t& code)
{
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(0);
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Appends the text, with every byte a terminal could take for a control
// (C0 and C1 controls, DEL, a byte of no well-formed sequence) escaped, and
// `"`, `\` and line breaks too where `quoted`.
void appendEscaped(std::string& out, std::string_view text, bool quoted)
{
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (uint8_t(c) >= 0x80) {
            char32_t code = 0;
            const size_t length = sequenceAt(text.substr(i), code);
            if (length == 0) {
                appendHex(out, c);
                ++i;
            } else if (code <= 0x9F) {
                char escaped[7];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(code));
                out += escaped;
                i += length;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (quoted && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (quoted && c == '\n') {
            out += "\\n";
        } else if (isControl(c)) {
            appendHex(out, c);
        } else {
            out += c;
        }
        ++i;
    }
}

} // namespace

std::string shownText(std::string_view text)
{
    const size_t cut = cutAt(text, LongestShownText);
    std::string shown = "\"";
    appendEscaped(shown, text.substr(0, cut), true);
    return shown + (cut < text.size() ? "...\"" : "\"");
}

std::string printableLine(std::string_view message)
{
    const size_t cut = cutAt(message, LongestLine);
    std::string line;
    line.reserve(cut + 3);
    appendEscaped(line, message.substr(0, cut), false);
    return cut < message.size() ? line + "..." : line;
}

} // namespace stacklet
