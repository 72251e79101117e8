/*
 * Turns a surface or an image into PNG bytes in memory with libpng, and can save a surface's PNG
 * to a file. Pixels are first repacked as byte rows in a RawImage: RGB for a surface, RGBA with
 * straight colour for an image. encode() hands these to a PngEncoder, whose callbacks gather the
 * output and the error text. Exceptions from building the rows and libpng's jumps both end as an
 * Error in the Result.
 */
#include "stacklet/platform/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <algorithm>
#include <memory>
#include <span>

namespace stacklet {

namespace {

// Packed 8-bit rows, channels in PNG order, ready for libpng.
struct RawImage {
    int32_t width{0};
    int32_t height{0};
    int colorType{PNG_COLOR_TYPE_RGB};
    int channels{3};
    std::vector<uint8_t> bytes;
};

// libpng reports errors by longjmp. Everything with a destructor lives in
// PngEncoder, built before setjmp, so the jump skips no destructor.
class PngEncoder {
public:
    // Only a reference to the image is kept, so it must outlive the encoder. A failed libpng
    // allocation leaves a null pointer for write() to report.
    explicit PngEncoder(const RawImage& image) : m_image(image)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngEncoder::onError, &PngEncoder::onWarning);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngEncoder() { png_destroy_write_struct(&m_png, &m_info); }
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Fills m_output, or m_error when it returns false.
    bool write()
    {
        if (!m_png || !m_info) {
            m_error = "out of memory for the PNG encoder";
            return false;
        }
        m_rows.resize(size_t(m_image.height));
        const size_t rowBytes = size_t(m_image.width) * size_t(m_image.channels);
        // Rows have no padding: with 5 RGB pixels a row, row 2 starts at byte 2 · 15 = 30. libpng
        // wants non-const pointers but only reads the rows when writing.
        for (int32_t y = 0; y < m_image.height; ++y)
            m_rows[size_t(y)] = const_cast<png_bytep>(m_image.bytes.data() + size_t(y) * rowBytes);
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_write_fn(m_png, this, &PngEncoder::onWrite, nullptr);
        png_set_IHDR(m_png, m_info, png_uint_32(m_image.width), png_uint_32(m_image.height), 8, m_image.colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(m_png, m_info);
        png_write_image(m_png, m_rows.data());
        png_write_end(m_png, m_info);
        return true;
    }

    [[nodiscard]] std::vector<uint8_t>& output() { return m_output; }
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    static void onWrite(png_structp png, png_bytep data, size_t length)
    {
        auto* self = static_cast<PngEncoder*>(png_get_io_ptr(png));
        bool grown = true;
        // An exception must not unwind through libpng's C frames, so it stops here. png_error
        // jumps away, so it is called once the handler has ended, not from inside it.
        try {
            self->m_output.insert(self->m_output.end(), data, data + length);
        } catch (const std::exception&) {
            grown = false;
        }
        if (!grown)
            png_error(png, "out of memory for the encoded data");
    }

    static void onError(png_structp png, png_const_charp message)
    {
        auto* self = static_cast<PngEncoder*>(png_get_error_ptr(png));
        self->m_error = std::string("PNG: ") + message;
        // An error handler must not return to libpng; this lands at the setjmp in write().
        png_longjmp(png, 1);
    }

    static void onWarning(png_structp, png_const_charp) {}

    const RawImage& m_image;
    png_structp m_png{nullptr};
    png_infop m_info{nullptr};
    std::vector<png_bytep> m_rows;
    std::vector<uint8_t> m_output;
    std::string m_error;
};

Result<std::vector<uint8_t>> encode(const RawImage& image)
{
    // Checked first because the casts to size_t in write() would turn a negative side into a huge
    // one.
    if (image.width <= 0 || image.height <= 0)
        return Error{"cannot encode an empty " + std::to_string(image.width) + " × " + std::to_string(image.height) +
                     " image as PNG"};
    PngEncoder encoder(image);
    if (!encoder.write())
        return Error{encoder.error()};
    return std::move(encoder.output());
}

// Straight colour from premultiplied, rounding to nearest.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha)
{
    // A clear pixel has no colour to recover and would divide by zero. Otherwise channel 64 at
    // alpha 128 gives (16320 + 64) / 128 = 128. The cap handles a channel above its alpha: 200 at
    // 100 would give 510.
    if (alpha == 0)
        return 0;
    return uint8_t(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The top byte of each surface pixel is dropped, so the PNG is opaque whatever that byte holds.
RawImage rgbRows(const Surface& surface)
{
    RawImage raw{surface.width(), surface.height(), PNG_COLOR_TYPE_RGB, 3, {}};
    raw.bytes.reserve(size_t(raw.width) * size_t(raw.height) * 3);
    for (int32_t y = 0; y < raw.height; ++y) {
        for (const Pixel p : std::span(surface.row(y), size_t(raw.width))) {
            raw.bytes.push_back(uint8_t(p >> 16));
            raw.bytes.push_back(uint8_t(p >> 8));
            raw.bytes.push_back(uint8_t(p));
        }
    }
    return raw;
}

// Expects width × height pixels in row order, since write() works out the row starts from the
// width alone.
RawImage rgbaRows(const Image32& image)
{
    RawImage raw{image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, 4, {}};
    raw.bytes.reserve(image.pixels.size() * 4);
    for (const Pixel p : image.pixels) {
        const uint32_t a = p >> 24;
        raw.bytes.push_back(unpremultiply((p >> 16) & 0xFF, a));
        raw.bytes.push_back(unpremultiply((p >> 8) & 0xFF, a));
        raw.bytes.push_back(unpremultiply(p & 0xFF, a));
        raw.bytes.push_back(uint8_t(a));
    }
    return raw;
}

// The row buffers are allocated outside libpng; a failure there is a value too.
template <typename MakeRows>
Result<std::vector<uint8_t>> encodeRows(MakeRows makeRows)
{
    try {
        // The rows are built inside the try, so running out of memory there is caught too. The
        // temporary lives until encode() returns, as the encoder's reference needs.
        return encode(makeRows());
    } catch (const std::exception& failure) {
        return Error{std::string("PNG: ") + failure.what()};
    }
}

} // namespace

Result<std::vector<uint8_t>> encodePng(const Surface& surface)
{
    return encodeRows([&] { return rgbRows(surface); });
}

Result<std::vector<uint8_t>> encodePng(const Image32& image)
{
    return encodeRows([&] { return rgbaRows(image); });
}

Status writePng(const Surface& surface, const std::string& path)
{
    // Encoding comes before fopen because "wb" empties an existing file; this way a failed encode
    // leaves it alone.
    Result<std::vector<uint8_t>> png = encodePng(surface);
    if (!png)
        return Error{path + ": " + png.error()};
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return Error{path + ": cannot create (" + std::strerror(errno) + ")"};
    const std::vector<uint8_t>& bytes = png.value();
    // fwrite may only fill the stdio buffer; fflush makes a full disk show up here, while the
    // error can still be returned.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)
        return Error{path + ": cannot write " + std::to_string(bytes.size()) + " bytes (" + std::strerror(errno) + ")"};
    return {};
}

} // namespace stacklet
