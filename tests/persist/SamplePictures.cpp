/*
 * Builds small encoded pictures from known colours and pairs each with the pixels it must decode
 * to. The icon reuses the PNG sample's bytes and pixels, so a change to the PNG carries over to
 * it. The list of samples drives the parameterised picture tests, and decoding goes through
 * loadPictureFromBytes.
 */
#include "PersistTesting.h"

#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

namespace stacklet::persisttest {

namespace {

using picturetest::Rgba;
using picturetest::TestImage;

// Pixels are laid out as 0xAARRGGBB, whereas the Rgba constants below list red, green, blue,
// alpha; keep the two sets in step.
constexpr Pixel Red = 0xFFFF0000;
constexpr Pixel Green = 0xFF00FF00;
constexpr Pixel Blue = 0xFF0000FF;
constexpr Pixel White = 0xFFFFFFFF;
constexpr Pixel Clear = 0x00000000;

constexpr Rgba RedRgba{255, 0, 0, 255};
constexpr Rgba GreenRgba{0, 255, 0, 255};
constexpr Rgba BlueRgba{0, 0, 255, 255};
constexpr Rgba WhiteRgba{255, 255, 255, 255};

} // namespace

SamplePicture samplePng()
{
    const TestImage image{2, 2, {RedRgba, GreenRgba, BlueRgba, Rgba{0, 0, 0, 0}}};
    return {PictureFormat::Png, picturetest::pngRgba(image), {Red, Green, Blue, Clear}};
}

SamplePicture sampleBmp()
{
    const TestImage image{2, 2, {RedRgba, GreenRgba, BlueRgba, WhiteRgba}};
    picturetest::DibLayout layout;
    layout.width = 2;
    layout.height = 2; // positive: bottom-up
    // Rows of 24 bits carry no alpha, so the fourth pixel is white here, not clear.
    layout.pixels = picturetest::packColourRows(image, 24, false);
    return {PictureFormat::Bmp, picturetest::bmpFile(layout), {Red, Green, Blue, White}};
}

SamplePicture sampleIco()
{
    const SamplePicture png = samplePng();
    return {PictureFormat::Ico, picturetest::icoFile({{2, 2, 32, png.bytes}}), png.pixels};
}

SamplePicture sampleGif()
{
    picturetest::GifLayout layout;
    // The frame fills the whole screen, leaving no uncovered pixels.
    layout.screenWidth = layout.width = 2;
    layout.screenHeight = layout.height = 2;
    layout.palette = {RedRgba, GreenRgba, BlueRgba, WhiteRgba};
    // Uses each palette entry once, in palette order.
    layout.indices = {0, 1, 2, 3};
    return {PictureFormat::Gif, picturetest::gifFile(layout), {Red, Green, Blue, White}};
}

SamplePicture sampleJpeg()
{
    return {PictureFormat::Jpeg, picturetest::jpegFile(picturetest::gradientImage(8, 8)), {}};
}

std::vector<SamplePicture> samplePictures()
{
    return {samplePng(), sampleBmp(), sampleIco(), sampleGif(), sampleJpeg()};
}

Picture decodedSample(const SamplePicture& sample)
{
    Result<Picture> picture = loadPictureFromBytes(sample.bytes, formatName(sample.format));
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error());
    // After a failed decode the caller gets an empty Picture, so check hasImage before using its
    // object.
    return picture.ok() ? picture.value() : Picture();
}

} // namespace stacklet::persisttest
