#pragma once
// UTF-8 decoding for text that comes from anywhere (captions read from a
// property bag, typed at design time): malformed input must still lay out.

#include <cstddef>
#include <string_view>

namespace stacklet {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` (which must be < text.size())
// and moves `pos` past it. A byte that cannot start a sequence, a sequence cut
// short by the end or by a byte that does not continue it, an overlong form, a
// surrogate or a value above U+10FFFF gives U+FFFD; the bytes consumed are the
// ones that still looked valid, at least one, so decoding always progresses
// and never reads past the end.
[[nodiscard]] char32_t nextCodePoint(std::string_view text, size_t& pos);

} // namespace stacklet
