#pragma once
// The memory the pictures of one control may hold together.
//
// A picture counts what it holds: its bytes, its decoded image when it keeps
// one, its rendition. A picture kept as bytes counts at least the rendition
// of a 32 × 32 icon, which it holds once it is drawn into an item's cell, so
// a sum taken before the first paint is the sum after it. Each picture
// object counts once, however many items share it.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <unordered_map>

namespace stacklet {

// 32 MiB: whatever a control holds then fits one form (64 MiB, pictures stored
// as base64, 4 bytes for every 3).
inline constexpr uint64_t PictureBudgetBytes = uint64_t{32} << 20;

// What `picture` counts against a budget, as above; 0 for the empty reference.
[[nodiscard]] STACKLET_EXPORT uint64_t pictureCost(const Picture& picture);

class STACKLET_EXPORT PictureBudget {
public:
    // A budget of `limit` bytes with nothing counted.
    explicit PictureBudget(uint64_t limit = PictureBudgetBytes) : m_limit(limit) {}

    // Counts the picture unless it is counted already; an error naming the
    // sums, with nothing counted, when it would take the total over the limit.
    [[nodiscard]] Status admit(const Picture& picture);
    // Counts a picture that is held already, whatever the total comes to.
    void hold(const Picture& picture);
    // The bytes counted so far.
    [[nodiscard]] uint64_t used() const { return m_used; }

private:
    uint64_t m_limit;
    uint64_t m_used{0};
    // Each counted picture is held, so that no other can come to its address.
    std::unordered_map<const PictureObject*, Picture> m_counted;
};

} // namespace stacklet
