/*
 * Loads pictures from a path or from bytes in memory. The data is checked against the size limit,
 * its format is told from the leading bytes, and the decoded rows go into a sink that keeps the
 * whole image or a reduced one. The resulting object also owns a copy of the encoded bytes, from
 * which other sizes are decoded later. Failures come back as an Error that starts with the path or
 * origin, including standard exceptions thrown while reading or decoding.
 */
#include "stacklet/platform/Picture.h"

#include "platform/picture/BoxReduction.h"
#include "platform/picture/Decoders.h"
#include "platform/picture/PictureLimits.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <exception>
#include <initializer_list>
#include <string>

namespace stacklet {

namespace {

struct FormatEntry {
    PictureFormat format;
    std::string_view name;
};

// Searched in both directions, so one row serves both lookups. None has no row: its name is empty,
// and a name not spelled exactly as here, such as "PNG" or "jpg", gives None.
constexpr std::array<FormatEntry, 5> Formats{{
    {PictureFormat::Bmp, "bmp"},
    {PictureFormat::Ico, "ico"},
    {PictureFormat::Png, "png"},
    {PictureFormat::Jpeg, "jpeg"},
    {PictureFormat::Gif, "gif"},
}};

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix)
{
    // The length test must come first, because std::equal reads as many bytes as the prefix has.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string systemError(int code)
{
    return std::strerror(code);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

Result<std::vector<uint8_t>> readFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Error{path + ": cannot open (" + systemError(errno) + ")"};
    // Asking the open file, not the path, ties the type and size to the very file that is read
    // below.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0)
        return Error{path + ": cannot read (" + systemError(errno) + ")"};
    if (!S_ISREG(info.st_mode))
        return Error{path + ": not a regular file"};
    const uint64_t size = uint64_t(info.st_size);
    // Tested before the buffer is allocated. Exactly 16,777,216 bytes still pass.
    if (size > picture::MaxFileBytes)
        return Error{path + ": " + std::to_string(size) + " bytes is over the " +
                     std::to_string(picture::MaxFileBytes) + "-byte (16 MiB) file limit"};
    std::vector<uint8_t> bytes(size);
    // A file that shrank since fstat fails here. An empty one passes with 0 of 0 bytes and is
    // refused later as an unknown format.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return Error{path + ": cannot read all " + std::to_string(size) + " bytes (" + systemError(errno) + ")"};
    return bytes;
}

// A picture as loading keeps it: a small one whole, a larger one as its cell
// rendition, folded from the rows as they are decoded (the whole image of a
// PNG or JPEG is never held).
class LoadedRows final : public picture::RowSink {
public:
    [[nodiscard]] Status begin(int32_t width, int32_t height) override
    {
        m_width = width;
        m_height = height;
        // Multiplied in 64 bits, since 65536 × 65536 would overflow 32. Until this choice is made
        // m_sink is null, so begin must precede any row call.
        if (int64_t(width) * height <= KeptImagePixels)
            m_sink = &m_whole;
        else
            m_sink = &m_cell.emplace(IconCellSide, IconCellSide);
        return m_sink->begin(width, height);
    }
    [[nodiscard]] Pixel* rowBuffer(int32_t y) override { return m_sink->rowBuffer(y); }
    void rowDone(int32_t y) override { m_sink->rowDone(y); }

    [[nodiscard]] Result<Picture> take(PictureFormat format, std::vector<uint8_t> bytes)
    {
        // m_cell is set only when begin chose the reduction, and then the true size must be passed
        // separately, since the cell has its own. A failed reduction leaves a null rendition,
        // which the first draw fills in. The sinks are emptied here, so call this once, after
        // decoding succeeded.
        if (!m_cell)
            return Picture(std::make_shared<const PictureObject>(format, std::move(bytes), m_whole.take()));
        Result<Image32> cell = m_cell->take();
        return Picture(std::make_shared<const PictureObject>(
            format, std::move(bytes), m_width, m_height,
            cell ? std::make_shared<const Image32>(std::move(cell).value()) : nullptr));
    }

private:
    int32_t m_width{0};
    int32_t m_height{0};
    picture::ImageSink m_whole;
    std::optional<picture::BoxReduction> m_cell;
    picture::RowSink* m_sink{nullptr};
};

} // namespace

namespace picture {

Result<Image32> decode(PictureFormat format, std::span<const uint8_t> bytes)
{
    switch (format) {
    case PictureFormat::Bmp:
        return picture::decodeBmp(bytes);
    case PictureFormat::Ico:
        return picture::decodeIco(bytes);
    case PictureFormat::Png:
        return picture::decodePng(bytes);
    case PictureFormat::Jpeg:
        return picture::decodeJpeg(bytes);
    case PictureFormat::Gif:
        return picture::decodeGif(bytes);
    case PictureFormat::None:
        break;
    }
    return Error{"not a picture (unknown format)"};
}

// PNG and JPEG can deliver rows while decoding; for the other formats the full image exists
// briefly before it is fed to the sink.
Status decodeRows(PictureFormat format, std::span<const uint8_t> bytes, RowSink& sink)
{
    if (format == PictureFormat::Png)
        return decodePngRows(bytes, sink);
    if (format == PictureFormat::Jpeg)
        return decodeJpegRows(bytes, sink);
    Result<Image32> image = decode(format, bytes);
    if (!image)
        return Error{image.error()};
    return feedRows(image.value(), sink);
}

PictureFormat sniffFormat(std::span<const uint8_t> bytes)
{
    if (startsWith(bytes, {'B', 'M'}))
        return PictureFormat::Bmp;
    // Two little-endian 16-bit words, 0 and 1. A cursor file has 2 in the second and is not
    // matched.
    if (startsWith(bytes, {0, 0, 1, 0}))
        return PictureFormat::Ico;
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        return PictureFormat::Png;
    // The third byte starts the next marker, whichever it is, so JFIF and Exif files both match.
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return PictureFormat::Jpeg;
    if (startsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) || startsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return PictureFormat::Gif;
    return PictureFormat::None;
}

} // namespace picture

std::string_view formatName(PictureFormat format)
{
    for (const FormatEntry& entry : Formats) {
        if (entry.format == format)
            return entry.name;
    }
    return "";
}

PictureFormat formatFromName(std::string_view name)
{
    for (const FormatEntry& entry : Formats) {
        if (entry.name == name)
            return entry.format;
    }
    return PictureFormat::None;
}

Picture LoadPicture()
{
    return Picture(std::make_shared<const PictureObject>());
}

Result<Picture> LoadPicture(const std::string& path)
{
    try {
        Result<std::vector<uint8_t>> bytes = readFile(path);
        if (!bytes)
            return Error{bytes.error()};
        // The path becomes the origin, so decoding errors get the same prefix that readFile puts
        // on its own.
        return loadPictureFromBytes(bytes.value(), path);
    } catch (const std::exception& failure) {
        return Error{path + ": " + failure.what()};
    }
}

Result<Picture> loadPictureFromBytes(std::span<const uint8_t> bytes, std::string_view origin)
{
    const std::string prefix = std::string(origin) + ": ";
    try {
        if (bytes.size() > picture::MaxFileBytes)
            return Error{prefix + std::to_string(bytes.size()) + " bytes is over the " +
                         std::to_string(picture::MaxFileBytes) + "-byte (16 MiB) file limit"};
        const PictureFormat format = picture::sniffFormat(bytes);
        if (format == PictureFormat::None)
            return Error{prefix + "not a picture (unknown format)"};
        // Other sizes than a cell's decode the bytes again when they are drawn.
        LoadedRows rows;
        if (Status decoded = picture::decodeRows(format, bytes, rows); !decoded)
            return Error{prefix + decoded.error()};
        // The caller's span may not outlive this call, so the picture gets its own copy of the
        // bytes.
        return rows.take(format, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception& failure) {
        return Error{prefix + failure.what()};
    }
}

} // namespace stacklet
