#pragma once
// The case-blind form of a typed letter and of a caption's first letter,
// which the letter keys compare.

#include <string_view>

namespace stacklet {

// `c` in lower case for the letters of Latin-1 and Latin Extended-A (and
// capital sharp s, U+1E9E, to ß); any other code point as it is. One code
// point each way: ß stays ß, İ (U+0130) and ı (U+0131) stay themselves.
[[nodiscard]] char32_t foldedLetter(char32_t c);

// The first code point of `caption` folded, or nothing (0) for an empty
// caption or one whose first bytes are not UTF-8: such a caption answers no key.
[[nodiscard]] char32_t foldedFirstLetter(std::string_view caption);

} // namespace stacklet
