/*
 * Turns the tokens of a VALUE into a Variant by trying the accepted forms in turn, the two-token
 * picture form first and then those of one token. Tokens that fit none of them end in badValue,
 * which writes them back into the error.
 */
#include "ScriptValue.h"

#include "PlayArguments.h"

#include "stacklet/platform/Picture.h"

namespace stacklet {

namespace {

bool isWord(const Token& token, std::string_view word)
{
    // The kind must match as well, so a quoted "true" stays a string instead of becoming a
    // Boolean.
    return token.kind == Token::Kind::Word && token.text == word;
}

Error badValue(std::span<const Token> tokens)
{
    std::string written;
    for (const Token& token : tokens)
        written += (written.empty() ? "" : " ") + tokenSource(token);
    return Error{"VALUE must be a number, true, false, a text, picture FILE or nothing, not " + written};
}

} // namespace

Result<Variant> scriptValue(std::span<const Token> tokens)
{
    if (tokens.size() == 2 && isWord(tokens[0], "picture")) {
        // Token 0 is the word picture, so the file is argument 1.
        Result<std::string> file = PlayArguments(tokens).file(1);
        if (!file)
            return Error{file.error()};
        Result<Picture> picture = LoadPicture(file.value());
        if (!picture)
            return Error{picture.error()};
        return Variant(std::move(picture).value());
    }
    if (tokens.size() != 1)
        return badValue(tokens);
    const Token& token = tokens[0];
    if (token.kind == Token::Kind::Text)
        return Variant(token.text);
    if (isWord(token, "true"))
        return Variant(true);
    if (isWord(token, "false"))
        return Variant(false);
    if (isWord(token, "nothing"))
        return Variant::nothing();
    // A number outside the 32-bit range, such as 2147483648, gives no integer here and falls
    // through to badValue.
    if (std::optional<int32_t> number = parseInteger(token))
        return Variant(*number);
    return badValue(tokens);
}

bool putsByReference(const Variant& value)
{
    return value.type() == VarType::Picture || value.type() == VarType::Object;
}

} // namespace stacklet
