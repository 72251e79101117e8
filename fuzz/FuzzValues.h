#pragma once
// Values a fuzz target puts into a control: any type the runtime carries,
// with the Longs at the edges of every range on purpose (a put of any Long
// must return at once, and so must the paint after it).

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Variant.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace stacklet::fuzz {

inline constexpr std::array<int32_t, 16> EdgeLongs{
    0, 1, -1, 2, 3, 6, 7, 10, 11, 100000000, -100000000, std::numeric_limits<int32_t>::max(),
    std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() - 1, 32767, -32768};

// Texts stay short: a long caption costs drawing time, not coverage.
constexpr size_t MaxText = 64;
// Picture bytes: enough for a small image of every format.
constexpr size_t MaxPictureBytes = 2048;

inline int32_t anyLong(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return data.PickValueInArray(EdgeLongs);
    return data.ConsumeIntegral<int32_t>();
}

inline Picture anyPicture(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return LoadPicture();
    const std::vector<uint8_t> bytes = data.ConsumeBytes<uint8_t>(data.ConsumeIntegralInRange<size_t>(0, MaxPictureBytes));
    Result<Picture> picture = loadPictureFromBytes(bytes, "fuzz");
    return picture ? std::move(picture).value() : Picture();
}

inline Variant anyValue(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 9)) {
    case 0:
        return Variant();
    case 1:
        return Variant(data.ConsumeBool());
    case 2:
        return Variant(data.ConsumeIntegral<int16_t>());
    case 3:
        return Variant(data.ConsumeFloatingPoint<float>());
    case 4:
        return Variant(data.ConsumeFloatingPoint<double>());
    case 5:
        return Variant(data.ConsumeRandomLengthString(MaxText));
    case 6:
        // A number as a text, which a put converts.
        return Variant(std::to_string(anyLong(data)));
    case 7:
        return Variant(anyPicture(data));
    case 8:
        return Variant::nothing();
    default:
        return Variant(anyLong(data));
    }
}

// A member name as a caller may write it: a real one in any case, or any text.
inline std::string anyMemberName(FuzzedDataProvider& data)
{
    const std::span<const MemberInfo> members = Stacklet::members();
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeRandomLengthString(MaxText);
    std::string name(members[data.ConsumeIntegralInRange<size_t>(0, members.size() - 1)].name);
    if (data.ConsumeBool())
        for (char& c : name)
            if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && data.ConsumeBool())
                c = char(c ^ 0x20);
    return name;
}

} // namespace stacklet::fuzz
