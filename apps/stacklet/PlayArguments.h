#pragma once
// The arguments of one scenario command with the conversions the commands
// need. Each failure names the argument and quotes what the script wrote.

#include "ScriptParser.h"

#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace stacklet {

// A token for an error message: a short bare word as written, anything else
// shortened and escaped as shownText does.
[[nodiscard]] std::string tokenSource(const Token& token);

class PlayArguments {
public:
    explicit PlayArguments(std::span<const Token> tokens) : m_tokens(tokens) {}

    [[nodiscard]] size_t size() const { return m_tokens.size(); }
    [[nodiscard]] const Token& operator[](size_t index) const { return m_tokens[index]; }
    // The arguments from `index` on.
    [[nodiscard]] std::span<const Token> from(size_t index) const { return m_tokens.subspan(index); }

    // FILE, CONTROL or NAME: a TEXT's content or a bare word.
    [[nodiscard]] const std::string& name(size_t index) const { return m_tokens[index].text; }
    // FILE: refused when it holds a NUL byte, which would cut the path short.
    [[nodiscard]] Result<std::string> file(size_t index) const;
    [[nodiscard]] Result<int32_t> integer(size_t index, std::string_view what) const;
    // A 16-bit number, or `fallback` when the script left it out.
    [[nodiscard]] Result<int16_t> shortInteger(size_t index, std::string_view what, int16_t fallback) const;
    // The bare words true and false.
    [[nodiscard]] Result<bool> boolean(size_t index, std::string_view what) const;
    // X at `index`, Y after it.
    [[nodiscard]] Result<Point> point(size_t index) const;

private:
    std::span<const Token> m_tokens;
};

} // namespace stacklet
