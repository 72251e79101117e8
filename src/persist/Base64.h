#pragma once
// Base64 with the standard alphabet and '=' padding, as the form file stores
// picture bytes.

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet::base64 {

[[nodiscard]] std::string encode(std::span<const uint8_t> bytes);
// Refuses a length that is not a multiple of 4, a character outside the
// alphabet (whitespace included) and padding anywhere but at the end; the
// error names the offending character's offset.
[[nodiscard]] Result<std::vector<uint8_t>> decode(std::string_view text);

} // namespace stacklet::base64
