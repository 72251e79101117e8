#include "platform/picture/Decoders.h"
#include "platform/picture/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace stacklet::picture {

namespace {

// An LZW code of b bits names a string of at most 2^b pixels, so 12-bit
// codes give the most: 4096 pixels in 1.5 bytes.
constexpr uint64_t MaxPixelsPerByte = 2731;

struct MemorySource {
    std::span<const uint8_t> bytes;
    size_t offset{0};
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const size_t count = std::min(size_t(std::max(length, 0)), source->bytes.size() - source->offset);
    std::memcpy(out, source->bytes.data() + source->offset, count);
    source->offset += count;
    return int(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

Error gifError(int code)
{
    const char* text = GifErrorString(code);
    return Error{std::string("GIF: ") + (text ? text : "error " + std::to_string(code))};
}

// Reads up to the first frame's descriptor, keeping the transparent index of
// the graphic control block before it (-1 when there is none).
Status readToFirstFrame(GifFileType* gif, int& transparentIndex)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return gifError(gif->Error);
        if (record == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_ERROR ? Status(gifError(gif->Error)) : Status();
        if (record == TERMINATE_RECORD_TYPE)
            return Error{"GIF without any frame"};
        if (record != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return gifError(gif->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
        }
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return gifError(gif->Error);
        }
    }
}

// Frame rows in the order an interlaced frame stores them.
std::vector<int32_t> rowOrder(int32_t height, bool interlaced)
{
    std::vector<int32_t> order;
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int32_t y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int32_t start[] = {0, 4, 2, 1};
    constexpr int32_t step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t y = start[pass]; y < height; y += step[pass])
            order.push_back(y);
    }
    return order;
}

} // namespace

Result<Image32> decodeGif(std::span<const uint8_t> bytes)
{
    MemorySource source{bytes};
    int openError = 0;
    const GifFile gif(DGifOpen(&source, &readFromMemory, &openError));
    if (!gif)
        return gifError(openError);

    int transparentIndex = -1;
    if (Status frame = readToFirstFrame(gif.get(), transparentIndex); !frame)
        return Error{frame.error()};
    const GifImageDesc& frame = gif->Image;
    if (Status size = checkPictureSize(frame.Width, frame.Height); !size)
        return Error{"GIF frame of " + size.error()};

    // Some writers leave the logical screen at 0 × 0; the frame then sets the canvas.
    const int64_t canvasWidth = gif->SWidth > 0 ? gif->SWidth : int64_t(frame.Left) + frame.Width;
    const int64_t canvasHeight = gif->SHeight > 0 ? gif->SHeight : int64_t(frame.Top) + frame.Height;
    if (Status fill = checkDataCanFill("GIF data", canvasWidth, canvasHeight, bytes.size(), MaxPixelsPerByte); !fill)
        return Error{fill.error()};
    Result<Image32> made = makeImage(canvasWidth, canvasHeight);
    if (!made)
        return Error{made.error()};
    Image32& image = made.value();

    const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colors)
        return Error{"GIF frame without a colour table"};
    // An index past the table's end shows black, as a table padded with black would.
    std::vector<Pixel> palette(256, opaque(0, 0, 0));
    for (int i = 0; i < std::min(colors->ColorCount, 256); ++i)
        palette[size_t(i)] = opaque(colors->Colors[i].Red, colors->Colors[i].Green, colors->Colors[i].Blue);
    if (transparentIndex >= 0 && transparentIndex < 256)
        palette[size_t(transparentIndex)] = 0;

    // The part of the frame that lies on the canvas; the rest is decoded and dropped.
    const int64_t visibleWidth = std::clamp<int64_t>(canvasWidth - frame.Left, 0, frame.Width);
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (int32_t y : rowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
            return gifError(gif->Error);
        const int64_t canvasY = int64_t(frame.Top) + y;
        if (canvasY >= canvasHeight || visibleWidth == 0)
            continue;
        Pixel* out = image.pixels.data() + canvasY * image.width + frame.Left;
        for (int64_t x = 0; x < visibleWidth; ++x)
            out[x] = palette[line[size_t(x)]];
    }
    markAlpha(image);
    return made;
}

} // namespace stacklet::picture
