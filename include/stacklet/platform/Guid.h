#pragma once
// A 128-bit class, interface or library identifier, written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal digits.
//
// The fields are those of the textual form: data1 is the first group,
// data2 and data3 the next two, and data4 the last two groups' eight bytes in
// the order they are written.

#include "stacklet/Export.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

// A 128-bit class or interface id.
struct STACKLET_EXPORT Guid {
    // The fields of the textual form, in the order written (see above).
    uint32_t data1{0};
    uint16_t data2{0};
    uint16_t data3{0};
    std::array<uint8_t, 8> data4{};

    // Reads the braced form; hexadecimal digits of either case. Anything
    // else, braces missing included, gives nothing.
    [[nodiscard]] static std::optional<Guid> parse(std::string_view text);
    // The braced form with upper-case digits.
    [[nodiscard]] std::string toString() const;

    // Equal when all 128 bits are.
    friend bool operator==(const Guid&, const Guid&) = default;
};

} // namespace stacklet
