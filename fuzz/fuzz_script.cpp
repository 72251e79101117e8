// The scenario script parser on arbitrary text: every line must tokenize or
// fail with a message, and what it gives must hold the parser's promises.

#include "ScriptParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        auto tokens = stacklet::tokenizeLine(line);
        if (!tokens) {
            if (tokens.error().empty())
                std::abort();
            continue;
        }
        for (const stacklet::Token& token : tokens.value()) {
            // A bare word is never empty and holds no blank and no quote.
            if (token.kind == stacklet::Token::Kind::Word &&
                (token.text.empty() || token.text.find_first_of(" \t\"") != std::string::npos))
                std::abort();
            (void)stacklet::parseInteger(token);
        }
    }
    return 0;
}
