#pragma once
// Little-endian reads from a byte span, for the formats we parse ourselves.
// Readers check a range with has() first; the getters assert it.

#include <cassert>
#include <cstdint>
#include <span>

namespace stacklet::picture {

class LittleEndian {
public:
    explicit LittleEndian(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] size_t size() const { return m_bytes.size(); }
    // True when [offset, offset + count) lies inside; 64-bit so that no sum of header fields wraps.
    [[nodiscard]] bool has(uint64_t offset, uint64_t count) const
    {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }

    [[nodiscard]] uint8_t u8(size_t offset) const
    {
        assert(has(offset, 1));
        return m_bytes[offset];
    }
    [[nodiscard]] uint16_t u16(size_t offset) const
    {
        assert(has(offset, 2));
        return uint16_t(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    [[nodiscard]] uint32_t u32(size_t offset) const
    {
        assert(has(offset, 4));
        return uint32_t(m_bytes[offset]) | (uint32_t(m_bytes[offset + 1]) << 8) |
               (uint32_t(m_bytes[offset + 2]) << 16) | (uint32_t(m_bytes[offset + 3]) << 24);
    }
    [[nodiscard]] int32_t i32(size_t offset) const { return int32_t(u32(offset)); }
    [[nodiscard]] int16_t i16(size_t offset) const { return int16_t(u16(offset)); }

    [[nodiscard]] std::span<const uint8_t> bytes() const { return m_bytes; }

private:
    std::span<const uint8_t> m_bytes;
};

} // namespace stacklet::picture
