/*
 * Splits one script line into tokens in a single pass from left to right, and turns bare words
 * into 32-bit integers on request. tokenizeLine hands a quoted run to readText, which advances the
 * same position variable, and cuts a bare word straight from the line. The first mistake ends the
 * work: the tokens gathered so far are dropped and only the error comes back.
 */
#include "ScriptParser.h"

#include "platform/runtime/ShownText.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace stacklet {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }


// Reads the TEXT that starts at line[pos] (the opening quote); pos ends after
// the closing quote.
Result<std::string> readText(std::string_view line, size_t& pos)
{
    // Kept because pos moves on: both errors name the column of the opening quote.
    const size_t start = pos;
    std::string text;
    ++pos;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"')
            return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape, so it is reported as a missing
        // closing quote.
        if (pos == line.size())
            break;
        const char escaped = line[pos++];
        switch (escaped) {
        case '"':
        case '\\':
            text += escaped;
            break;
        case 'n':
            text += '\n';
            break;
        default:
            return Error{"unknown escape \\" + std::string(1, escaped) + " in the text at column " +
                         std::to_string(start + 1)};
        }
    }
    return Error{"the text at column " + std::to_string(start + 1) + " has no closing quote"};
}

} // namespace

Result<std::vector<Token>> tokenizeLine(std::string_view line, size_t* failedColumn)
{
    std::vector<Token> tokens;
    const auto fail = [failedColumn](size_t start, std::string message) {
        if (failedColumn)
            *failedColumn = start + 1;
        return Error{std::move(message)};
    };
    size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    // Tested only before the first token. A later # belongs to its word: a #b gives the words a
    // and #b.
    if (pos < line.size() && line[pos] == '#')
        return tokens;
    while (pos < line.size()) {
        if (isBlank(line[pos])) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        if (line[pos] == '"') {
            Result<std::string> text = readText(line, pos);
            if (!text)
                return fail(start, text.error());
            // Without this check "a"b would pass as two tokens, a text and a word.
            if (pos < line.size() && !isBlank(line[pos]))
                return fail(start, "the text at column " + std::to_string(start + 1) + " runs into " +
                                       shownText(line.substr(pos)) + " with no blank between");
            tokens.push_back(Token{Token::Kind::Text, std::move(text).value(), start + 1});
            continue;
        }
        while (pos < line.size() && !isBlank(line[pos])) {
            // The error gives the column where the word starts, not that of the quote.
            if (line[pos] == '"')
                return fail(start, "a quote inside the word at column " + std::to_string(start + 1));
            ++pos;
        }
        tokens.push_back(Token{Token::Kind::Word, std::string(line.substr(start, pos - start)), start + 1});
    }
    return tokens;
}

std::optional<int32_t> parseInteger(const Token& token)
{
    if (token.kind != Token::Kind::Word || token.text.empty())
        return std::nullopt;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    // from_chars takes a minus sign but no plus, which is the language's rule.
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // For 12ab from_chars succeeds with 12 but stops at the a, so end must be compared too.
    // 2147483648 is one too large and sets error.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace stacklet
