/*
 * Adds up what distinct picture objects cost in memory and refuses one that would exceed the
 * limit. hold counts a picture without a test, while admit tests first and counts only on success.
 * Both go by the object's address, so pictures that share an object are charged once.
 */
#include "stacklet/platform/PictureBudget.h"

#include <algorithm>
#include <string>

namespace stacklet {

namespace {

constexpr uint64_t IconRenditionBytes = uint64_t(KeptImagePixels) * sizeof(Pixel);

// One byte over 4 MiB reads as 4.1 MiB.
std::string mebibytes(uint64_t bytes)
{
    // One decimal, rounded up, so that a sum over the budget never reads as equal to it.
    const uint64_t tenths = (bytes * 10 + (uint64_t{1} << 20) - 1) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

} // namespace

uint64_t pictureCost(const Picture& picture)
{
    const PictureObject* object = picture.object();
    if (!object)
        return 0;
    const uint64_t held = object->heldBytes();
    if (object->keepsImage() || !object->hasImage())
        return held;
    // Such an object's rendition comes and goes with drawing, so room for one is charged even
    // before it exists.
    return std::max(held, object->bytes().size() + IconRenditionBytes);
}

void PictureBudget::hold(const Picture& picture)
{
    if (picture.object() && m_counted.emplace(picture.object(), picture).second)
        m_used += pictureCost(picture);
}

Status PictureBudget::admit(const Picture& picture)
{
    const PictureObject* object = picture.object();
    if (!object || m_counted.contains(object))
        return {};
    const uint64_t cost = pictureCost(picture);
    // Comparing with the room left avoids a sum that could wrap. hold may have passed the limit:
    // with a limit of 100 and 120 used, min makes the room 0 instead of a huge unsigned number.
    if (cost > m_limit - std::min(m_used, m_limit))
        return Error{"a picture of " + mebibytes(cost) + " would take the control's pictures to " +
                     mebibytes(m_used + cost) + ", over their " + mebibytes(m_limit) + " budget"};
    m_counted.emplace(object, picture);
    m_used += cost;
    return {};
}

} // namespace stacklet
