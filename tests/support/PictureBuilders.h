#pragma once
// Small writers of picture files for the decoder tests: each builds a file
// from pixels chosen by the test, so a test knows what every pixel must decode to.

#include "stacklet/platform/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stacklet::picturetest {

using Bytes = std::vector<uint8_t>;

struct Rgba {
    uint8_t r{0};
    uint8_t g{0};
    uint8_t b{0};
    uint8_t a{255};
};

// Straight-colour pixels, rows top to bottom.
struct TestImage {
    int32_t width{0};
    int32_t height{0};
    std::vector<Rgba> pixels;

    [[nodiscard]] Rgba at(int32_t x, int32_t y) const { return pixels[size_t(y * width + x)]; }
};

// Opaque pixels whose channels differ from pixel to pixel: x, y and both mixed.
[[nodiscard]] TestImage gradientImage(int32_t width, int32_t height);
// What a decoder must make of a straight pixel: premultiplied 0xAARRGGBB.
[[nodiscard]] Pixel premultipliedPixel(Rgba c);

// --- BMP and DIB ---------------------------------------------------------

struct DibLayout {
    int32_t width{0};
    int32_t height{0}; // as stored: negative for top-down, doubled for an icon
    uint16_t bitCount{24};
    uint32_t compression{0};
    uint32_t headerSize{40};
    std::vector<Rgba> palette;             // written as the colour table
    std::optional<std::vector<uint32_t>> masks; // red, green, blue (and alpha) for bit fields
    Bytes pixels;                          // rows as stored, or an RLE stream
};

// Header, masks, colour table and pixels.
[[nodiscard]] Bytes dibBytes(const DibLayout& layout);
// A 14-byte file header in front of the DIB.
[[nodiscard]] Bytes bmpFile(const DibLayout& layout);
// A 24-bit bitmap whose every byte of pixel data is `value`: width × height × 3
// bytes and a little, for width a multiple of 4.
[[nodiscard]] Bytes bmpOfOneGrey(int32_t width, int32_t height, uint8_t value);

// Rows of palette indices (given top to bottom), packed and padded as stored.
[[nodiscard]] Bytes packIndexRows(const std::vector<uint8_t>& indices, int32_t width, int32_t height, int bits,
                                  bool topDown);
// Rows of 24-bit BGR or 32-bit BGRA pixels, padded as stored.
[[nodiscard]] Bytes packColourRows(const TestImage& image, int bits, bool topDown);

// --- ICO -----------------------------------------------------------------

struct IconImage {
    int32_t width{0}; // written as 0 in the directory when 256
    int32_t height{0};
    uint16_t bits{0};
    Bytes data;
};

// An icon DIB: 32-bit colour rows and the AND mask (true = transparent).
[[nodiscard]] Bytes iconDib32(const TestImage& image, const std::vector<bool>& transparent);
// An icon DIB with a 16-colour palette.
[[nodiscard]] Bytes iconDib4(int32_t width, int32_t height, const std::vector<uint8_t>& indices,
                             const std::vector<Rgba>& palette, const std::vector<bool>& transparent);
[[nodiscard]] Bytes icoFile(const std::vector<IconImage>& images);

// --- PNG -----------------------------------------------------------------

struct PngLayout {
    int32_t width{0};
    int32_t height{0};
    int colorType{0};
    int bitDepth{8};
    bool interlaced{false};
    Bytes rows; // packed rows in the stored format, top to bottom
    std::vector<Rgba> palette;
    Bytes transparency; // the tRNS chunk's contents, when not empty
    // The one row in `rows` is written as every row, so a picture of one
    // colour may be as large as a decoder allows without its pixels in memory.
    bool oneRowForAll{false};
};
[[nodiscard]] Bytes pngFile(const PngLayout& layout);
// An opaque RGB picture of one colour, about a thousandth of its pixels' size.
[[nodiscard]] Bytes pngOfOneColour(int32_t width, int32_t height, Rgba colour);
[[nodiscard]] Bytes pngRgba(const TestImage& image);

// --- JPEG ----------------------------------------------------------------

enum class JpegKind { Rgb, Grey, Cmyk };
struct JpegOptions {
    JpegKind kind{JpegKind::Rgb};
    bool progressive{false};
    // Every AC coefficient in a scan of its own per component: 1 + 63 × components scans.
    bool oneScanPerCoefficient{false};
    int quality{95};
    // For Cmyk: the image's r, g, b are stored as C, M, Y and this as K, all
    // inverted as Adobe's writers store them (255 = no ink), so a decoder
    // must give r × storedBlack / 255.
    uint8_t storedBlack{255};
};
[[nodiscard]] Bytes jpegFile(const TestImage& image, const JpegOptions& options = {});

// --- GIF -----------------------------------------------------------------

struct GifLayout {
    int32_t screenWidth{0};
    int32_t screenHeight{0};
    int32_t left{0};
    int32_t top{0};
    int32_t width{0};
    int32_t height{0};
    std::vector<Rgba> palette; // the global table; its size is rounded up to a power of two
    std::vector<uint8_t> indices; // frame rows top to bottom
    int transparentIndex{-1};
    bool interlaced{false};
    bool secondFrame{false}; // a further frame of index 0 over the whole screen, to be ignored
};
[[nodiscard]] Bytes gifFile(const GifLayout& layout);

// --- files ---------------------------------------------------------------

// A fresh empty directory under the system's temporary directory, removed
// with what it holds when the test program ends.
[[nodiscard]] std::string makeTempDir();
void writeFile(const std::string& path, const Bytes& bytes);

} // namespace stacklet::picturetest
