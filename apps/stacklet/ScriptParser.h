#pragma once
// The lexical part of the scenario language: one command a line, made of
// bare words (runs of characters other than blanks) and TEXTs (in double
// quotes, with \" \\ and \n as the only escapes). Blank lines and lines whose
// first non-blank character is # hold no command.

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

struct Token {
    enum class Kind { Word, Text };
    Kind kind{Kind::Word};
    std::string text; // a TEXT's content with its escapes resolved
    size_t column{1}; // of its first character (a TEXT's opening quote), from 1
};

// The tokens of one line; none for a blank or comment line. Fails for an
// unterminated TEXT, an unknown escape, a TEXT run into other characters and
// a quote inside a bare word; then `failedColumn`, when given, receives the
// column (from 1) of the token that failed.
[[nodiscard]] Result<std::vector<Token>> tokenizeLine(std::string_view line, size_t* failedColumn = nullptr);

// A bare word that is a decimal integer with an optional leading minus, in
// the 32-bit range.
[[nodiscard]] std::optional<int32_t> parseInteger(const Token& token);

} // namespace stacklet
