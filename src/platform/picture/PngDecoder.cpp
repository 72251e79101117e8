#include "platform/picture/Decoders.h"
#include "platform/picture/PictureLimits.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace stacklet::picture {

namespace {

// libpng reports errors by longjmp. Everything with a destructor lives in
// PngReader, built before setjmp, so the jump skips no destructor; the code
// after setjmp creates no such object that lives across a libpng call.
class PngReader {
public:
    explicit PngReader(std::span<const uint8_t> bytes) : m_bytes(bytes)
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngReader::onError, &PngReader::onWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Hands the rows to `sink`, or sets m_error when it returns false.
    bool read(RowSink& sink)
    {
        if (!m_png || !m_info) {
            m_error = "out of memory for the PNG decoder";
            return false;
        }
        if (setjmp(png_jmpbuf(m_png)))
            return false;

        png_set_read_fn(m_png, this, &PngReader::onRead);
        png_set_user_limits(m_png, MaxSide, MaxSide);
        // Compressed text and profile chunks may not inflate past this.
        png_set_chunk_malloc_max(m_png, MaxFileBytes);
        png_set_chunk_cache_max(m_png, 128);
        png_read_info(m_png, m_info);

        const png_uint_32 width = png_get_image_width(m_png, m_info);
        const png_uint_32 height = png_get_image_height(m_png, m_info);
        // Interlaced rows are whole only after the last pass: they are
        // decoded into the whole image, which then goes to the sink.
        const bool interlaced = png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE;
        if (!begin(interlaced ? static_cast<RowSink&>(m_whole) : sink, width, height))
            return false;
        setTransforms();

        if (png_get_rowbytes(m_png, m_info) != size_t(width) * 4) {
            m_error = "unexpected PNG row size after conversion";
            return false;
        }
        if (interlaced) {
            for (png_uint_32 y = 0; y < height; ++y)
                m_rows[y] = reinterpret_cast<png_bytep>(m_whole.rowBuffer(int32_t(y)));
            png_read_image(m_png, m_rows.data());
            for (png_uint_32 y = 0; y < height; ++y)
                premultiplyInPlace(m_whole.rowBuffer(int32_t(y)), width);
            if (Status fed = feedRows(m_whole.take(), sink); !fed) {
                m_error = fed.error();
                return false;
            }
            return true;
        }
        for (png_uint_32 y = 0; y < height; ++y) {
            Pixel* row = sink.rowBuffer(int32_t(y));
            png_read_row(m_png, reinterpret_cast<png_bytep>(row), nullptr);
            premultiplyInPlace(row, width);
            sink.rowDone(int32_t(y));
        }
        return true;
    }

    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    bool begin(RowSink& sink, png_uint_32 width, png_uint_32 height)
    {
        if (Status begun = sink.begin(int32_t(std::min<png_uint_32>(width, INT32_MAX)),
                                      int32_t(std::min<png_uint_32>(height, INT32_MAX)));
            !begun) {
            m_error = begun.error();
            return false;
        }
        m_rows.resize(height);
        return true;
    }

    // Whatever the stored format, rows arrive as 8-bit R, G, B, A bytes.
    void setTransforms()
    {
        const int colorType = png_get_color_type(m_png, m_info);
        const int bitDepth = png_get_bit_depth(m_png, m_info);
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(m_png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(m_png);
        if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(m_png);
        if (bitDepth == 16)
            png_set_scale_16(m_png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(m_png);
        png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
    }

    // A row was read as bytes into its pixels; turn each RGBA quadruple
    // into a premultiplied pixel in the same place.
    static void premultiplyInPlace(Pixel* row, png_uint_32 width)
    {
        for (png_uint_32 x = 0; x < width; ++x) {
            uint8_t rgba[4];
            std::memcpy(rgba, row + x, 4);
            row[x] = premultiplied(rgba[0], rgba[1], rgba[2], rgba[3]);
        }
    }

    static void onRead(png_structp png, png_bytep out, size_t length)
    {
        auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
        const size_t left = self->m_bytes.size() - self->m_offset;
        if (length > left)
            png_error(png, "truncated data");
        std::memcpy(out, self->m_bytes.data() + self->m_offset, length);
        self->m_offset += length;
    }

    static void onError(png_structp png, png_const_charp message)
    {
        auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
        self->m_error = std::string("PNG: ") + message;
        png_longjmp(png, 1);
    }

    // Warnings are about ancillary chunks that libpng then ignores.
    static void onWarning(png_structp, png_const_charp) {}

    std::span<const uint8_t> m_bytes;
    size_t m_offset{0};
    png_structp m_png{nullptr};
    png_infop m_info{nullptr};
    ImageSink m_whole; // an interlaced picture's rows
    std::vector<png_bytep> m_rows;
    std::string m_error;
};

uint32_t bigEndian(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Deflate codes a 258-byte match in two bits at best.
constexpr uint64_t MaxInflateRatio = 1032;

// Bits a pixel takes in the stored rows, by colour type (0 for a type libpng
// will refuse by itself).
uint64_t storedBitsPerPixel(uint8_t colorType, uint8_t bitDepth)
{
    constexpr uint8_t channels[] = {1, 0, 3, 1, 2, 0, 4};
    return colorType < sizeof channels ? uint64_t(channels[colorType]) * bitDepth : 0;
}

// Checked before libpng sees the file, which allocates a chunk's whole
// claimed length before reading it: every chunk up to IEND must lie inside
// the file, and the image data must be able to inflate to the pixel rows.
// libpng refuses sides over MaxSide itself, with a message of its own;
// looking at the header first gives the same wording as every other format.
Status checkChunks(std::span<const uint8_t> bytes)
{
    constexpr size_t SignatureSize = 8;
    constexpr size_t ChunkFrame = 12; // length, type, CRC
    constexpr size_t HeaderEnd = 26;  // signature, IHDR length and type, width, height, depth, colour type
    if (bytes.size() < HeaderEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return {};
    const uint32_t width = bigEndian(bytes, 16);
    const uint32_t height = bigEndian(bytes, 20);
    if (Status size = checkPictureSize(width, height); !size)
        return size;

    // libpng stops reading once the rows are complete, so a chunk cut short
    // after the image data (a lost IEND) is no reason to refuse the file.
    uint64_t imageData = 0;
    for (size_t at = SignatureSize; at < bytes.size();) {
        const size_t left = bytes.size() - at;
        const bool whole = left >= ChunkFrame && bigEndian(bytes, at) <= left - ChunkFrame;
        if (!whole && imageData == 0)
            return Error{"PNG: truncated data"};
        if (left < ChunkFrame)
            break;
        const uint32_t length = bigEndian(bytes, at);
        const bool isImageData = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        if (isImageData)
            imageData += std::min<uint64_t>(length, left - 8);
        if (!whole || std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0)
            break;
        at += ChunkFrame + length;
    }
    // Rows are at least their pixels' bits, whatever the filter bytes and interlacing add.
    const uint64_t rowBits = uint64_t(width) * uint64_t(height) * storedBitsPerPixel(bytes[25], bytes[24]);
    if (rowBits / 8 > imageData * MaxInflateRatio)
        return Error{"PNG: " + std::to_string(width) + " × " + std::to_string(height) + " pixels cannot come from " +
                     std::to_string(imageData) + " bytes of image data"};
    return {};
}

} // namespace

Status decodePngRows(std::span<const uint8_t> bytes, RowSink& sink)
{
    if (Status chunks = checkChunks(bytes); !chunks)
        return chunks;
    PngReader reader(bytes);
    if (!reader.read(sink))
        return Error{reader.error()};
    return {};
}

Result<Image32> decodePng(std::span<const uint8_t> bytes)
{
    return decodeWhole(decodePngRows, bytes);
}

} // namespace stacklet::picture
