/*
 * Finds a token by scanning backwards from where the lexer stopped, then turns an offset into a
 * line and column by counting from the start of the text. Both steps clamp their offset to the
 * text and keep no state.
 */
#include "persist/JsonCursor.h"

#include <algorithm>

namespace stacklet {

namespace {

bool isNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Inside a string every quote is escaped, so it follows an odd run of
// backslashes; the opening quote follows none.
size_t openingQuote(std::string_view text, size_t closing)
{
    for (size_t at = closing; at-- > 0;) {
        if (text[at] != '"')
            continue;
        size_t backslashes = 0;
        // In "a\"b" the scan from the last quote meets the inner one after one backslash, an odd
        // run, and goes on to offset 0.
        while (backslashes < at && text[at - 1 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return at;
    }
    return 0;
}

} // namespace

size_t tokenStart(std::string_view text, size_t reached, JsonToken kind, size_t literalLength)
{
    reached = std::min(reached, text.size());
    // Keeps the subtractions below from wrapping around.
    if (reached == 0)
        return 0;
    switch (kind) {
    case JsonToken::Open:
        return reached - 1;
    case JsonToken::String:
        return openingQuote(text, reached - 1);
    case JsonToken::Number: {
        size_t at = reached;
        // For [12,3] with reached 4, the comma is dropped and the walk back over 12 ends at 1.
        if (!isNumberChar(text[at - 1]))
            --at; // the look-ahead character
        while (at > 0 && isNumberChar(text[at - 1]))
            --at;
        return at;
    }
    case JsonToken::Literal:
        return reached >= literalLength ? reached - literalLength : 0;
    }
    return 0;
}

std::string placeOf(std::string_view origin, std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset; ++i) {
        const auto c = uint8_t(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) add no column.
            ++column;
        }
    }
    return std::string(origin) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

} // namespace stacklet
