/*
 * Builds picture files in memory for tests: BMP, ICO and bare DIBs byte by byte, PNG, JPEG and GIF
 * through their libraries. Layout structures describe the file wanted, and small helpers stack up:
 * the row packers make pixel data, dibBytes() puts a header and palette before it, and bmpFile()
 * and the icon builders wrap that. The PNG and GIF writers send their output through callbacks
 * into a byte vector, and abort the program on a library error. Temporary folders are recorded in
 * one shared list and removed at exit.
 */
#include "support/PictureBuilders.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace stacklet::picturetest {

namespace {

// Writes the low byte first, as BMP and ICO files need, and drops the bits above the sixteenth.
void put16(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(Bytes& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits; adding 31 and
// dividing by 32 gives 4 words, so 16 bytes.
size_t rowBytes(int32_t width, int bits)
{
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

// The stored row of top-to-bottom row y.
int32_t storedRow(int32_t y, int32_t height, bool topDown)
{
    return topDown ? y : height - 1 - y;
}

} // namespace

TestImage gradientImage(int32_t width, int32_t height)
{
    TestImage image{width, height, {}};
    for (int32_t y = 0; y < height; ++y) {
        // The casts wrap at 256, so wide images repeat: x = 37 gives 262, stored as 6. The three
        // channels follow different rules, so swapped channels or axes change the picture.
        for (int32_t x = 0; x < width; ++x)
            image.pixels.push_back(Rgba{uint8_t(x * 7 + 3), uint8_t(y * 11 + 5), uint8_t((x * y + 40) % 256), 255});
    }
    return image;
}

Pixel premultipliedPixel(Rgba c)
{
    // Adding 127 before dividing by 255 rounds to the nearest value: 201 at alpha 128 is 25728 /
    // 255, about 100.9, and becomes 101 instead of 100.
    auto scale = [&](uint32_t v) { return (v * c.a + 127) / 255; };
    return uint32_t(c.a) << 24 | scale(c.r) << 16 | scale(c.g) << 8 | scale(c.b);
}

Bytes dibBytes(const DibLayout& layout)
{
    Bytes out;
    // The 12-byte header is the old core form, with 16-bit sizes, no compression or palette count,
    // and palette entries of 3 bytes instead of 4.
    const bool core = layout.headerSize == 12;
    put32(out, layout.headerSize);
    if (core) {
        put16(out, uint32_t(layout.width));
        put16(out, uint32_t(layout.height));
        put16(out, 1);
        put16(out, layout.bitCount);
    } else {
        put32(out, uint32_t(layout.width));
        put32(out, uint32_t(layout.height));
        put16(out, 1);
        put16(out, layout.bitCount);
        put32(out, layout.compression);
        put32(out, uint32_t(layout.pixels.size()));
        put32(out, 2835); // 72 dpi
        put32(out, 2835);
        put32(out, uint32_t(layout.palette.size()));
        put32(out, 0);
        // Masks sit inside larger headers and after a 40-byte one.
        if (layout.masks) {
            for (uint32_t mask : *layout.masks)
                put32(out, mask);
        }
        // Pads a header larger than the 40 bytes written so far with zeros. Taking the larger size
        // keeps resize from cutting off masks that follow a 40-byte header.
        out.resize(std::max<size_t>(out.size(), layout.headerSize), 0);
    }
    for (const Rgba& c : layout.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        if (!core)
            out.push_back(0);
    }
    out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
    return out;
}

Bytes bmpFile(const DibLayout& layout)
{
    const Bytes dib = dibBytes(layout);
    Bytes out{'B', 'M'};
    put32(out, uint32_t(14 + dib.size()));
    put32(out, 0);
    // The offset of the pixels, found by counting back from the end, since they come last in the
    // DIB. With a 40-byte header and neither masks nor palette it is 54.
    put32(out, uint32_t(14 + dib.size() - layout.pixels.size()));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Bytes packIndexRows(const std::vector<uint8_t>& indices, int32_t width, int32_t height, int bits, bool topDown)
{
    const size_t stride = rowBytes(width, bits);
    // The buffer must start as zeros: pixels are merged in with OR below, and the padding at the
    // end of each row is left untouched.
    Bytes out(stride * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.data() + size_t(storedRow(y, height, topDown)) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const size_t bit = size_t(x) * size_t(bits);
            // The leftmost pixel goes into the highest bits. At 4 bits, pixel 0 is shifted by 4
            // and pixel 1 by 0, both in byte 0; at 1 bit, pixel 10 lands in byte 1, shifted by 5.
            // An index has to fit in the given bits, or it would spill into its neighbour.
            row[bit / 8] |= uint8_t(indices[size_t(y * width + x)] << (8 - bits - bit % 8));
        }
    }
    return out;
}

Bytes packColourRows(const TestImage& image, int bits, bool topDown)
{
    const size_t stride = rowBytes(image.width, bits);
    Bytes out(stride * size_t(image.height), 0);
    for (int32_t y = 0; y < image.height; ++y) {
        // Starts afresh from the stride for each row, so padding bytes are skipped and stay zero.
        uint8_t* p = out.data() + size_t(storedRow(y, image.height, topDown)) * stride;
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgba c = image.at(x, y);
            *p++ = c.b;
            *p++ = c.g;
            *p++ = c.r;
            if (bits == 32)
                *p++ = c.a;
        }
    }
    return out;
}

namespace {

// Appends the 1-bit transparency mask after the colour rows, as icons keep it, where a set bit
// means transparent. The layout is taken by value, so the changes stay local.
Bytes withMask(DibLayout layout, const std::vector<bool>& transparent)
{
    std::vector<uint8_t> maskBits(transparent.begin(), transparent.end());
    const Bytes mask = packIndexRows(maskBits, layout.width, layout.height, 1, false);
    layout.pixels.insert(layout.pixels.end(), mask.begin(), mask.end());
    // An icon's header counts colour and mask rows together, so a picture 16 high says 32. This
    // has to wait until the mask is packed, which needs the real height.
    layout.height *= 2;
    return dibBytes(layout);
}

} // namespace

Bytes iconDib32(const TestImage& image, const std::vector<bool>& transparent)
{
    return withMask(DibLayout{image.width, image.height, 32, 0, 40, {}, {}, packColourRows(image, 32, false)}, transparent);
}

Bytes iconDib4(int32_t width, int32_t height, const std::vector<uint8_t>& indices, const std::vector<Rgba>& palette,
               const std::vector<bool>& transparent)
{
    return withMask(DibLayout{width, height, 4, 0, 40, palette, {}, packIndexRows(indices, width, height, 4, false)},
                    transparent);
}

Bytes icoFile(const std::vector<IconImage>& images)
{
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, uint32_t(images.size()));
    // Picture data starts after the 6-byte header and one 16-byte entry for each image: with two
    // images the first begins at byte 38. Each entry then moves the offset on by its own size, so
    // the data below must follow in the same order.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const IconImage& image : images) {
        // Sizes have one byte each, and 256 does not fit, so the format writes it as 0.
        out.push_back(uint8_t(image.width == 256 ? 0 : image.width));
        out.push_back(uint8_t(image.height == 256 ? 0 : image.height));
        out.push_back(image.bits == 4 ? 16 : 0);
        out.push_back(0);
        put16(out, 1);
        put16(out, image.bits);
        put32(out, uint32_t(image.data.size()));
        put32(out, offset);
        offset += uint32_t(image.data.size());
    }
    for (const IconImage& image : images)
        out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

namespace {

void appendPng(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng requires that an error handler does not return to it. Aborting meets that without the
// usual setjmp.
[[noreturn]] void pngFailed(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "test PNG writer: %s\n", message);
    std::abort();
}

} // namespace

Bytes pngFile(const PngLayout& layout)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &appendPng, nullptr);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const Rgba& c : layout.palette)
        palette.push_back(png_color{c.r, c.g, c.b});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!layout.transparency.empty()) {
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, layout.transparency.data(), int(layout.transparency.size()), nullptr);
        } else {
            // A grey or RGB key colour: 16-bit big-endian samples.
            png_color_16 key{};
            // Joins two bytes, high one first: 0x12 and 0x34 give 0x1234. So a grey key needs 2
            // bytes in layout.transparency and an RGB key 6.
            auto sample = [&](size_t i) { return png_uint_16(layout.transparency[i] << 8 | layout.transparency[i + 1]); };
            if (layout.colorType == PNG_COLOR_TYPE_GRAY) {
                key.gray = sample(0);
            } else {
                key.red = sample(0);
                key.green = sample(2);
                key.blue = sample(4);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // Gives 7 passes for an Adam7 image and 1 otherwise. Each pass is handed all the rows, and
    // libpng picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    // A stride of 0 makes each line read the same stored row. Otherwise layout.rows has to hold
    // height rows of equal length.
    const size_t stride = layout.oneRowForAll ? 0 : layout.rows.size() / size_t(layout.height);
    for (int pass = 0; pass < passes; ++pass) {
        for (int32_t y = 0; y < layout.height; ++y)
            png_write_row(png, layout.rows.data() + size_t(y) * stride);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes pngRgba(const TestImage& image)
{
    PngLayout layout{image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
    for (const Rgba& c : image.pixels)
        layout.rows.insert(layout.rows.end(), {c.r, c.g, c.b, c.a});
    return pngFile(layout);
}

Bytes bmpOfOneGrey(int32_t width, int32_t height, uint8_t value)
{
    DibLayout layout;
    layout.width = width;
    layout.height = height;
    layout.pixels.assign(size_t(width) * 3 * size_t(height), value);
    return bmpFile(layout);
}

// Stores a single row and lets pngFile() write it height times, so a very tall picture needs
// little memory to build.
Bytes pngOfOneColour(int32_t width, int32_t height, Rgba colour)
{
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = PNG_COLOR_TYPE_RGB;
    for (int32_t x = 0; x < width; ++x)
        layout.rows.insert(layout.rows.end(), {colour.r, colour.g, colour.b});
    layout.oneRowForAll = true;
    return pngFile(layout);
}

Bytes jpegFile(const TestImage& image, const JpegOptions& options)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints the message and ends the program on an error, so the calls below
    // have no results to test.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and may replace it as it grows. buffer and size are final
    // only after jpeg_finish_compress, and the caller has to release the memory with free.
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    const int components = options.kind == JpegKind::Grey ? 1 : options.kind == JpegKind::Cmyk ? 4 : 3;
    info.input_components = components;
    info.in_color_space = options.kind == JpegKind::Grey ? JCS_GRAYSCALE : options.kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    // Has to follow the choice of the input colour space, from which the defaults are derived, and
    // come before the settings below, which it would overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // No chroma subsampling, so that flat 8 × 8 blocks keep their colour.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    std::vector<jpeg_scan_info> scans;
    // Builds a progressive scan script: one scan with the first coefficient of all components,
    // whose Ss and Se stay 0, then one for each of the other 63 coefficients of each component.
    // Three components make 1 + 3 * 63 = 190 scans.
    if (options.oneScanPerCoefficient) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = info.num_components;
        for (int c = 0; c < info.num_components; ++c)
            dc.component_index[c] = c;
        scans.push_back(dc);
        for (int c = 0; c < info.num_components; ++c) {
            for (int k = 1; k < 64; ++k) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = k;
                ac.Se = k;
                scans.push_back(ac);
            }
        }
        // The library keeps this pointer while it compresses, so it is taken after the last
        // push_back, and the vector lives outside the branch.
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&info);
    }

    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(image.width) * size_t(components));
    // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgba c = image.at(x, int32_t(info.next_scanline));
            uint8_t* p = row.data() + size_t(x) * size_t(components);
            if (components == 1) {
                p[0] = c.r;
            } else {
                // For CMYK, the red, green and blue values are stored unchanged as cyan, magenta
                // and yellow, and black is the same for the whole picture.
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                if (components == 4)
                    p[3] = options.storedBlack;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

namespace {

// giflib takes any count other than length as a failed write.
int appendGif(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "test GIF writer: %s failed\n", what);
        std::abort();
    }
}

} // namespace

Bytes gifFile(const GifLayout& layout)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &appendGif, &error);
    check(gif != nullptr, "EGifOpen");
    EGifSetGifVersion(gif, true);

    // A GIF colour table has a power of two entries, and GifMakeMapObject refuses other sizes.
    // Five colours give a table of 8, its last three entries black.
    int tableSize = 2;
    while (tableSize < int(layout.palette.size()))
        tableSize *= 2;
    std::vector<GifColorType> colors(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < layout.palette.size(); ++i)
        colors[i] = GifColorType{layout.palette[i].r, layout.palette[i].g, layout.palette[i].b};
    ColorMapObject* map = GifMakeMapObject(tableSize, colors.data());
    check(EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, 0, map) == GIF_OK, "EGifPutScreenDesc");

    GraphicsControlBlock control{};
    control.TransparentColor = layout.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : layout.transparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image that follows it, so it has to be written
    // before the image descriptor.
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK, "EGifPutExtension");

    check(EGifPutImageDesc(gif, layout.left, layout.top, layout.width, layout.height, layout.interlaced, nullptr) == GIF_OK,
          "EGifPutImageDesc");
    // giflib writes lines in the order it is given them, even for an interlaced image, so the four
    // passes are laid out here. A height of 10 gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    std::vector<int32_t> order;
    if (layout.interlaced) {
        constexpr int32_t start[] = {0, 4, 2, 1};
        constexpr int32_t step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int32_t y = start[pass]; y < layout.height; y += step[pass])
                order.push_back(y);
        }
    } else {
        for (int32_t y = 0; y < layout.height; ++y)
            order.push_back(y);
    }
    for (int32_t y : order) {
        // Works on a copy, since EGifPutLine takes a pointer to changeable pixels and masks them
        // in place.
        std::vector<GifPixelType> line(layout.indices.begin() + y * layout.width, layout.indices.begin() + (y + 1) * layout.width);
        check(EGifPutLine(gif, line.data(), layout.width) == GIF_OK, "EGifPutLine");
    }
    if (layout.secondFrame) {
        // The second frame fills the whole screen with colour 0 and has no control block of its
        // own.
        check(EGifPutImageDesc(gif, 0, 0, layout.screenWidth, layout.screenHeight, false, nullptr) == GIF_OK,
              "EGifPutImageDesc");
        std::vector<GifPixelType> line(size_t(layout.screenWidth), 0);
        for (int32_t y = 0; y < layout.screenHeight; ++y)
            check(EGifPutLine(gif, line.data(), layout.screenWidth) == GIF_OK, "EGifPutLine");
    }
    // Closing writes the GIF's trailer through appendGif, so out is complete only after this call.
    check(EGifCloseFile(gif, &error) == GIF_OK, "EGifCloseFile");
    // The screen descriptor made its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return out;
}

namespace {

// Folders made by makeTempDir, removed when the test program ends, so that no
// run leaves its files behind.
class TempDirs {
public:
    ~TempDirs()
    {
        // Takes no lock, as it runs at program exit. A folder that a test has already removed is
        // no error.
        for (const std::string& dir : m_dirs) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
    void add(const std::string& dir)
    {
        const std::lock_guard lock(m_mutex);
        m_dirs.push_back(dir);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_dirs;
};

TempDirs& tempDirs()
{
    // Created at the first call and destroyed at a normal exit, which is when the folders go. A
    // run ended by abort skips that and leaves them.
    static TempDirs dirs;
    return dirs;
}

} // namespace

std::string makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "stacklet-picture-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // Recorded only once the folder exists, after mkdtemp has put the real name into pattern.
    tempDirs().add(pattern);
    return pattern;
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    // Binary mode keeps the bytes as they are, and opening the file this way replaces any earlier
    // contents.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace stacklet::picturetest
