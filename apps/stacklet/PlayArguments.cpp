/*
 * Turns the tokens of one scenario line into the values a command needs and words the refusal when
 * one does not fit. Numbers all pass through the 32-bit conversion, which the 16-bit and point
 * readers build on. Apart from the optional 16-bit number, the index is used unchecked: the
 * session compares the argument count with the command's limits first, and that keeps it in range.
 */
#include "PlayArguments.h"

#include "platform/runtime/ShownText.h"

#include <limits>

namespace stacklet {

std::string tokenSource(const Token& token)
{
    const std::string shown = shownText(token.text);
    // A short, printable bare word reads best as the script wrote it.
    const bool plain = token.kind == Token::Kind::Word && shown.size() == token.text.size() + 2;
    // A word shown in exactly two characters more than it has counts as unaltered: abc, shown in
    // 5, comes back as the 3 characters written.
    return plain ? token.text : shown;
}

Result<std::string> PlayArguments::file(size_t index) const
{
    const std::string& name = m_tokens[index].text;
    if (name.find('\0') != std::string::npos)
        return Error{"the file name " + shownText(name) + " holds a NUL byte"};
    return name;
}

Result<int32_t> PlayArguments::integer(size_t index, std::string_view what) const
{
    if (std::optional<int32_t> value = parseInteger(m_tokens[index]))
        return *value;
    return Error{std::string(what) + " must be a decimal integer in the 32-bit range, not " +
                 tokenSource(m_tokens[index])};
}

// Only a missing argument gives the fallback; one that is present but wrong is an error.
Result<int16_t> PlayArguments::shortInteger(size_t index, std::string_view what, int16_t fallback) const
{
    if (index >= m_tokens.size())
        return fallback;
    Result<int32_t> value = integer(index, what);
    if (!value)
        return Error{value.error()};
    using Limits = std::numeric_limits<int16_t>;
    // Checked before narrowing: 40000 fits in 32 bits, but the cast would turn it into -25536.
    if (value.value() < Limits::min() || value.value() > Limits::max())
        return Error{std::string(what) + " must be between " + std::to_string(Limits::min()) + " and " +
                     std::to_string(Limits::max()) + ", not " + std::to_string(value.value())};
    return int16_t(value.value());
}

Result<bool> PlayArguments::boolean(size_t index, std::string_view what) const
{
    const Token& token = m_tokens[index];
    // The kind is tested along with the text, so a quoted "true" is refused.
    if (token.kind == Token::Kind::Word && token.text == "true")
        return true;
    if (token.kind == Token::Kind::Word && token.text == "false")
        return false;
    return Error{std::string(what) + " must be true or false, not " + tokenSource(token)};
}

Result<Point> PlayArguments::point(size_t index) const
{
    Result<int32_t> x = integer(index, "X");
    if (!x)
        return Error{x.error()};
    // Y is read from the next position, so a command that takes a point needs a minimum of two
    // arguments from index on.
    Result<int32_t> y = integer(index + 1, "Y");
    if (!y)
        return Error{y.error()};
    return Point{x.value(), y.value()};
}

} // namespace stacklet
