#pragma once
// Where nlohmann's JSON lexer stands in the text, so that a SAX handler can
// name the line and column of the token it was just given.
//
// The lexer pulls one character at a time through the input iterator; the
// iterator records how far it got. When the parser hands over a token, the
// lexer has read exactly to the token's end, plus one look-ahead character
// after a number (none at the end of the text). From that end and the kind of
// token, tokenStart finds the token's first character.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace stacklet {

// A character iterator that writes its position to a shared cursor each time it advances.
class TrackedChars {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars() = default;
    TrackedChars(const char* at, const char** reached) : m_at(at), m_reached(reached) {}

    reference operator*() const { return *m_at; }
    TrackedChars& operator++()
    {
        ++m_at;
        *m_reached = m_at;
        return *this;
    }
    TrackedChars operator++(int)
    {
        TrackedChars before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const TrackedChars& a, const TrackedChars& b) { return a.m_at == b.m_at; }

private:
    const char* m_at{nullptr};
    const char** m_reached{nullptr};
};

enum class JsonToken { Open, String, Number, Literal };

// The offset of the first character of a token of `kind` whose reading ended
// at `reached` (`literalLength` characters for true, false or null).
[[nodiscard]] size_t tokenStart(std::string_view text, size_t reached, JsonToken kind, size_t literalLength = 0);

// "origin:LINE:COLUMN" for the character at `offset`: lines and columns count
// from 1, columns in characters (a UTF-8 sequence is one).
[[nodiscard]] std::string placeOf(std::string_view origin, std::string_view text, size_t offset);

} // namespace stacklet
