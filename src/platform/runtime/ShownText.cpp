/*
 * Makes text fit for messages by cutting the input at a UTF-8 boundary, then escaping it byte by
 * byte. The limits count input bytes, so the escaped output can be longer.
 */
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

} // namespace

std::string shownText(std::string_view text)
{
    const size_t cut = cutAt(text, LongestShownText);
    std::string shown = "\"";
    for (const char c : text.substr(0, cut)) {
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (isControl(c)) {
            appendHex(shown, c);
        } else {
            shown += c;
        }
    }
    return shown + (cut < text.size() ? "...\"" : "\"");
}

std::string printableLine(std::string_view message)
{
    const size_t cut = cutAt(message, LongestLine);
    std::string line;
    line.reserve(cut + 3);
    for (const char c : message.substr(0, cut)) {
        if (isControl(c))
            appendHex(line, c);
        else
            line += c;
    }
    return cut < message.size() ? line + "..." : line;
}

} // namespace stacklet
