#include "PersistTesting.h"

#include "stacklet/platform/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <jpeglib.h>

namespace stacklet::persisttest {

namespace {

constexpr Pixel Red = 0xFFFF0000;
constexpr Pixel Green = 0xFF00FF00;
constexpr Pixel Blue = 0xFF0000FF;
constexpr Pixel White = 0xFFFFFFFF;
constexpr Pixel Clear = 0x00000000;

void put16(Bytes& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(Bytes& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

int appendGif(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

} // namespace

SamplePicture samplePng()
{
    const Image32 image{2, 2, {Red, Green, Blue, Clear}, true};
    Result<std::vector<uint8_t>> png = encodePng(image);
    EXPECT_TRUE(png.ok()) << (png.ok() ? "" : png.error());
    return {PictureFormat::Png, png.ok() ? png.value() : Bytes{}, image.pixels};
}

SamplePicture sampleBmp()
{
    // Bottom-up rows of BGR, each padded to 4 bytes: blue, white below red, green.
    const Bytes rows{0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    Bytes bmp{'B', 'M'};
    put32(bmp, uint32_t(14 + 40 + rows.size()));
    put32(bmp, 0);
    put32(bmp, 14 + 40);
    put32(bmp, 40);
    put32(bmp, 2); // width
    put32(bmp, 2); // height, positive: bottom-up
    put16(bmp, 1);
    put16(bmp, 24);
    put32(bmp, 0); // no compression
    put32(bmp, uint32_t(rows.size()));
    put32(bmp, 2835);
    put32(bmp, 2835);
    put32(bmp, 0);
    put32(bmp, 0);
    bmp.insert(bmp.end(), rows.begin(), rows.end());
    return {PictureFormat::Bmp, bmp, {Red, Green, Blue, White}};
}

SamplePicture sampleIco()
{
    const SamplePicture png = samplePng();
    Bytes ico;
    put16(ico, 0);
    put16(ico, 1); // an icon
    put16(ico, 1); // one image
    ico.insert(ico.end(), {2, 2, 0, 0});
    put16(ico, 1);  // planes
    put16(ico, 32); // bits
    put32(ico, uint32_t(png.bytes.size()));
    put32(ico, 6 + 16);
    ico.insert(ico.end(), png.bytes.begin(), png.bytes.end());
    return {PictureFormat::Ico, ico, png.pixels};
}

SamplePicture sampleGif()
{
    Bytes gifBytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&gifBytes, &appendGif, &error);
    EXPECT_NE(gif, nullptr) << "EGifOpen: " << error;
    if (!gif)
        return {};
    GifColorType colours[4] = {{0xFF, 0, 0}, {0, 0xFF, 0}, {0, 0, 0xFF}, {0xFF, 0xFF, 0xFF}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EXPECT_EQ(EGifPutScreenDesc(gif, 2, 2, 8, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr), GIF_OK);
    GifPixelType top[2] = {0, 1};
    GifPixelType bottom[2] = {2, 3};
    EXPECT_EQ(EGifPutLine(gif, top, 2), GIF_OK);
    EXPECT_EQ(EGifPutLine(gif, bottom, 2), GIF_OK);
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK) << error;
    GifFreeMapObject(map);
    return {PictureFormat::Gif, gifBytes, {Red, Green, Blue, White}};
}

SamplePicture sampleJpeg()
{
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &out, &size);
    compress.image_width = 8;
    compress.image_height = 8;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 90, TRUE);
    jpeg_start_compress(&compress, TRUE);
    for (JDIMENSION y = 0; y < 8; ++y) {
        unsigned char row[8 * 3];
        for (int x = 0; x < 8; ++x) {
            row[x * 3] = uint8_t(x * 32);
            row[x * 3 + 1] = uint8_t(y * 32);
            row[x * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    Bytes jpeg(out, out + size);
    std::free(out);
    return {PictureFormat::Jpeg, jpeg, {}};
}

std::vector<SamplePicture> samplePictures()
{
    return {samplePng(), sampleBmp(), sampleIco(), sampleGif(), sampleJpeg()};
}

Picture decodedSample(const SamplePicture& sample)
{
    Result<Picture> picture = loadPictureFromBytes(sample.bytes, formatName(sample.format));
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error());
    return picture.ok() ? picture.value() : Picture();
}

} // namespace stacklet::persisttest
