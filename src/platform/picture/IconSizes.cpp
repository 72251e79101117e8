// An icon file holds images for several sizes; a surface of device scale N
// draws a 32 × 32 picture into 32N × 32N device pixels, for which the file's
// larger image is sharper than any enlargement of the 32 × 32 one.

#include "stacklet/platform/Picture.h"

#include "platform/picture/Decoders.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace stacklet {

struct PictureObject::SizedImages {
    std::mutex mutex;
    // By wanted side; an empty image where the icon has nothing better than the image drawn.
    // Node-based, so references handed out stay valid as sides are added.
    std::map<uint32_t, Image32> bySide;
};

std::shared_ptr<PictureObject::SizedImages> PictureObject::sizedImagesFor(PictureFormat format)
{
    return format == PictureFormat::Ico ? std::make_shared<SizedImages>() : nullptr;
}

const Image32* PictureObject::iconImageFor(int32_t width, int32_t height) const
{
    const int32_t side = std::max(width, height);
    if (!m_sized || side <= std::max(m_width, m_height))
        return nullptr;
    const std::lock_guard lock(m_sized->mutex);
    auto found = m_sized->bySide.find(uint32_t(side));
    if (found == m_sized->bySide.end()) {
        Result<Image32> decoded = picture::decodeIco(m_bytes, uint32_t(side));
        // The same size again is the same image; a failure keeps to the one that decoded.
        const bool better = decoded && (decoded.value().width != m_width || decoded.value().height != m_height);
        found = m_sized->bySide.emplace(uint32_t(side), better ? std::move(decoded).value() : Image32{}).first;
    }
    return found->second.width > 0 ? &found->second : nullptr;
}

} // namespace stacklet
