/*
 * Draws small hand-built images onto surfaces and compares the result, pixel by pixel, with values
 * worked out independently in the test. The first half uses a grey surface that also records
 * damage rectangles, so a draw is checked for its colours, its returned rectangle and what it
 * leaves alone. The second half measures reductions against an exact box average and then holds
 * the vector paths to the plain path's output. Colours are written as straight RGBA and
 * premultiplied before drawing, because the images that are drawn hold premultiplied pixels.
 * Random cases use fixed seeds, and a failing one prints its sizes and position.
 */
#include "platform/picture/BoxFilter.h"
#include "platform/picture/PictureChecks.h"
#include "stacklet/platform/ScaledDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace stacklet::picturetest {
namespace {

// Opaque mid-grey, so that both darker and lighter results show. The blends below spell its
// channel out as 0x80, so a change here must be made there too.
constexpr Pixel Background = 0xFF808080;

// Premultiplies each colour and sets hasAlpha as soon as one pixel is not fully opaque. An
// all-opaque source therefore keeps hasAlpha false, and tests with either kind of source reach the
// draw with a matching flag.
Image32 imageFrom(const TestImage& source)
{
    Image32 image{source.width, source.height, {}, false};
    for (const Rgba& c : source.pixels) {
        image.pixels.push_back(premultipliedPixel(c));
        image.hasAlpha = image.hasAlpha || c.a != 255;
    }
    return image;
}

// A surface like the image cache's: 40 × 30, one colour.
class ScaledDraw : public ::testing::Test {
protected:
    Surface m_surface{40, 30, Background};
    std::vector<Rect> m_damage;

    // The listener is attached after the surface has been built and filled, so m_damage holds only
    // what the test's own draws report.
    void SetUp() override
    {
        m_surface.setDamageListener([this](const Rect& r) { m_damage.push_back(r); });
    }

    ::testing::AssertionResult untouchedOutside(const Rect& area) const
    {
        // Compares with the starting colour, not with a snapshot, so it holds only while
        // everything drawn so far lies inside `area`. The rectangle's right and bottom edges count
        // as outside: for {4, 0, 36, 30} column 36 must still be grey.
        for (int32_t y = 0; y < m_surface.height(); ++y) {
            for (int32_t x = 0; x < m_surface.width(); ++x) {
                if (!PtInRect(area, {x, y}) && m_surface.pixel(x, y) != Background)
                    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") outside the area changed to "
                                                         << hex(m_surface.pixel(x, y));
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ScaledDraw, Enlarging16To32DoublesEveryPixel)
{
    const TestImage source = gradientImage(16, 16);
    const Rect target = Rect::fromSize(4, 0, 32, 32);
    const Rect changed = drawImageScaled(m_surface, m_surface.bounds(), imageFrom(source), target);

    EXPECT_EQ(changed, (Rect{4, 0, 36, 30})) << "cut to the surface's 30 rows";
    // Stops the test here if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(m_damage.size(), 1u);
    EXPECT_EQ(m_damage[0], changed);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            // Integer division gives both destination pixels of a pair the same source pixel:
            // offsets (6, 4) and (7, 5) both read source (3, 2).
            const Pixel want = premultipliedPixel(source.at(x / 2, y / 2));
            ASSERT_EQ(hex(m_surface.pixel(4 + x, y)), hex(want)) << "destination (" << 4 + x << ", " << y << ")";
        }
    }
    EXPECT_TRUE(untouchedOutside(changed));
}

TEST_F(ScaledDraw, Reducing48To32AveragesTheCoveredArea)
{
    // Opaque, with detail in every pixel: each destination pixel covers 1.5 × 1.5
    // source pixels, so it must blend four of them with weights 1, ½, ½, ¼.
    const TestImage source = gradientImage(48, 48);
    drawImageScaled(m_surface, m_surface.bounds(), imageFrom(source), Rect::fromSize(0, 0, 32, 32));

    // Weights each source pixel by the length of its overlap with the destination pixel on each
    // axis. For dx 1 the span is 1.5 to 3, so column 1 counts 0.5 and column 2 counts 1. The clamp
    // to zero matters: pixels that miss on both axes would otherwise multiply two negative lengths
    // into a positive weight.
    auto boxAverage = [&](int32_t dx, int32_t dy, int shift) {
        double sum = 0;
        for (int32_t sy = 0; sy < 48; ++sy) {
            for (int32_t sx = 0; sx < 48; ++sx) {
                const double wx = std::max(0.0, std::min(dx * 1.5 + 1.5, sx + 1.0) - std::max(dx * 1.5, double(sx)));
                const double wy = std::max(0.0, std::min(dy * 1.5 + 1.5, sy + 1.0) - std::max(dy * 1.5, double(sy)));
                sum += wx * wy * double((premultipliedPixel(source.at(sx, sy)) >> shift) & 0xFF);
            }
        }
        return sum / (1.5 * 1.5);
    };
    for (const Point p : {Point{0, 0}, Point{1, 1}, Point{7, 12}, Point{29, 3}}) {
        const Pixel got = m_surface.pixel(p.x, p.y);
        for (int shift : {0, 8, 16}) {
            const double want = boxAverage(p.x, p.y, shift);
            // Rounding to the nearest integer alone can be off by 0.5; the remaining 0.1 leaves
            // room for weights held with limited precision.
            EXPECT_LE(std::abs(double((got >> shift) & 0xFF) - want), 0.6)
                << "(" << p.x << ", " << p.y << ") channel at bit " << shift << ": " << hex(got) << ", expected " << want;
        }
        EXPECT_EQ(got >> 24, 0xFFu) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST_F(ScaledDraw, TransparentPixelsLeaveTheSurfaceAndHalfAlphaBlends)
{
    // Left column clear, right column half-transparent white, over grey.
    const TestImage source{2, 1, {Rgba{255, 0, 0, 0}, Rgba{255, 255, 255, 128}}};
    drawImageScaled(m_surface, m_surface.bounds(), imageFrom(source), Rect::fromSize(0, 0, 4, 2));
    const Pixel half = premultipliedPixel({255, 255, 255, 128});
    // Source plus the rounded share of the grey that stays visible: 128 + (128 × 127 + 127) / 255
    // = 128 + 64 = 192, so the expected pixel is 0xFFC0C0C0.
    const uint32_t blended = (half & 0xFF) + (0x80 * (255 - 128) + 127) / 255;
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(hex(m_surface.pixel(0, y)), hex(Background));
        EXPECT_EQ(hex(m_surface.pixel(1, y)), hex(Background));
        EXPECT_EQ(hex(m_surface.pixel(2, y)), hex(0xFF000000 | blended << 16 | blended << 8 | blended));
    }

    // A reduction averaging clear and opaque pixels gives partial cover.
    const TestImage stripes{4, 1, {Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 255}, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 255}}};
    // The mean alpha is 127.5. Whether it is rounded to 127 or 128, the grey that remains comes to
    // 64, which is the 0x40 expected in each channel.
    drawImageScaled(m_surface, m_surface.bounds(), imageFrom(stripes), Rect::fromSize(10, 10, 1, 1));
    EXPECT_EQ(hex(m_surface.pixel(10, 10)), hex(0xFF404040)) << "black at half cover over 0x80 grey";
}

TEST_F(ScaledDraw, DrawsOnlyInsideTheDrawableArea)
{
    const Image32 red = imageFrom({4, 4, std::vector<Rgba>(16, Rgba{255, 0, 0, 255})});
    const Rect drawable{10, 5, 20, 12};
    // The target is larger than the drawable on the left, right and bottom, while its top at 8
    // lies below the drawable's top at 5. The changed area is the intersection, and (19, 11) is
    // its last pixel because right and bottom are exclusive.
    const Rect changed = drawImageScaled(m_surface, drawable, red, Rect{6, 8, 38, 40});
    EXPECT_EQ(changed, (Rect{10, 8, 20, 12}));
    EXPECT_EQ(hex(m_surface.pixel(10, 8)), hex(opaque(255, 0, 0)));
    EXPECT_EQ(hex(m_surface.pixel(19, 11)), hex(opaque(255, 0, 0)));
    EXPECT_TRUE(untouchedOutside(changed));

    // The columns kept on the left still take their own source pixels: the
    // clip at x 10 is destination pixel 4, which reads source column 0.
    Surface strip(8, 1, Background);
    const Image32 ramp = imageFrom({4, 1, {Rgba{10, 0, 0, 255}, Rgba{20, 0, 0, 255}, Rgba{30, 0, 0, 255}, Rgba{40, 0, 0, 255}}});
    // Each source pixel spans two columns, so the clip at x 3 starts in the middle of a pair: x 3
    // reads 20, x 4 and 5 read 30, x 6 and 7 read 40. A draw that restarted its sampling at the
    // clip would begin with 10.
    drawImageScaled(strip, Rect{3, 0, 8, 1}, ramp, Rect{0, 0, 8, 1});
    EXPECT_EQ(hex(strip.pixel(2, 0)), hex(Background));
    const uint8_t want[] = {20, 30, 30, 40, 40};
    for (int32_t x = 3; x < 8; ++x)
        EXPECT_EQ(hex(strip.pixel(x, 0)), hex(opaque(want[x - 3], 0, 0))) << "x " << x;
}

TEST_F(ScaledDraw, AtItsOwnSizeThePictureIsCopiedAndClipped)
{
    // Opaque red, clear, half-transparent white; a second row of opaque blue.
    const TestImage source{3, 2, {Rgba{255, 0, 0, 255}, Rgba{0, 0, 0, 0}, Rgba{255, 255, 255, 128},
                                  Rgba{0, 0, 255, 255}, Rgba{0, 0, 255, 255}, Rgba{0, 0, 255, 255}}};
    // The target is 3 × 2 like the source, but its first column falls off the surface and its
    // second row lies below the drawable. Only source pixels 1 and 2 of the first row remain, at x
    // 0 and 1, so no blue may appear.
    const Rect changed = drawImageScaled(m_surface, Rect{0, 0, 40, 4}, imageFrom(source), Rect{-1, 3, 2, 5});
    EXPECT_EQ(changed, (Rect{0, 3, 2, 4})) << "cut at the surface's left edge and the drawable's bottom";
    EXPECT_EQ(hex(m_surface.pixel(0, 3)), hex(Background)) << "the clear pixel";
    const Pixel half = premultipliedPixel({255, 255, 255, 128});
    const uint32_t blended = (half & 0xFF) + (0x80 * (255 - 128) + 127) / 255;
    EXPECT_EQ(hex(m_surface.pixel(1, 3)), hex(0xFF000000 | blended << 16 | blended << 8 | blended));
    EXPECT_TRUE(untouchedOutside(changed));

    // This image has hasAlpha false, unlike the one above, so the copy of purely opaque rows is
    // covered as well.
    const Image32 opaqueRows = imageFrom({2, 1, {Rgba{1, 2, 3, 255}, Rgba{4, 5, 6, 255}}});
    drawImageScaled(m_surface, m_surface.bounds(), opaqueRows, Rect{20, 20, 22, 21});
    EXPECT_EQ(hex(m_surface.pixel(20, 20)), hex(opaque(1, 2, 3)));
    EXPECT_EQ(hex(m_surface.pixel(21, 20)), hex(opaque(4, 5, 6)));
}

// Every width around the vector steps, with runs of clear, opaque and
// half-covered pixels, placed across the surface's and the drawable's edges:
// each pixel is the premultiplied source over what was there.
TEST(ScaledDrawAtOwnSize, EveryPixelIsTheSourceOverTheSurface)
{
    // A fixed seed makes the generator repeat the same sequence on each run, so a reported trial
    // number can be reproduced.
    std::mt19937 random(11);
    int failures = 0;
    for (int trial = 0; trial < 2000 && failures < 5; ++trial) {
        // hasAlpha is set even when chance makes each pixel opaque, so the flag only says that
        // alpha may occur.
        Image32 image{1 + int32_t(random() % 13), 1 + int32_t(random() % 4), {}, true};
        for (int32_t i = 0; i < image.width * image.height; ++i) {
            const uint32_t kind = random() % 4;
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            // Scaling by `a` keeps each channel at or below alpha, as premultiplied pixels
            // require. Without it the sum in the expected value could exceed 255 and carry into
            // the next channel.
            auto channel = [&] { return uint32_t(random() % 256) * a / 255; };
            image.pixels.push_back(a << 24 | channel() << 16 | channel() << 8 | channel());
        }
        Surface surface(20, 6);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 20; ++x)
                surface.setPixel(x, y, 0xFF000000u | uint32_t(random() & 0xFFFFFF));
        // The expected blend needs the colours from before the draw, which overwrites them in
        // `surface`.
        const Surface before = surface;
        // Only the corner of this rectangle is used. It ranges over x -4 to 19 and y -1 to 4, so
        // images up to 13 wide cross the left, right, top and bottom edges.
        const Rect target = Rect{int32_t(random() % 24) - 4, int32_t(random() % 6) - 1, 0, 0};
        // Exactly the image's size, since a different size would make this a scaled draw.
        const Rect placed{target.left, target.top, target.left + image.width, target.top + image.height};
        const Rect drawable{int32_t(random() % 3), 0, 20 - int32_t(random() % 3), 6};
        drawImageScaled(surface, drawable, image, placed);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                Pixel want = before.pixel(x, y);
                if (PtInRect(placed, {x, y}) && PtInRect(drawable, {x, y})) {
                    const Pixel p = image.pixels[size_t((y - placed.top) * image.width + (x - placed.left))];
                    // With alpha 100, keep is 155 and an old channel of 128 contributes (128 × 155
                    // + 127) / 255 = 78. The old alpha of 255 contributes exactly 155, so the
                    // result stays opaque.
                    const uint32_t keep = 255 - (p >> 24);
                    Pixel over = 0;
                    for (const int shift : {24, 16, 8, 0})
                        over |= (((p >> shift) & 0xFF) + (((want >> shift) & 0xFF) * keep + 127) / 255) << shift;
                    want = p == 0 ? want : over;
                }
                // The count rises for each wrong pixel but only the first five are printed, and
                // the outer loop starts no further trial after that.
                if (surface.pixel(x, y) != want && ++failures <= 5)
                    ADD_FAILURE() << "trial " << trial << " width " << image.width << " at " << x << "," << y << ": "
                                  << hex(surface.pixel(x, y)) << " not " << hex(want);
            }
    }
}

TEST_F(ScaledDraw, EmptyTargetsAndImagesDrawNothing)
{
    const Image32 red = imageFrom({2, 2, std::vector<Rgba>(4, Rgba{255, 0, 0, 255})});
    // In turn: no width, no height, right and bottom before left and top, and a proper rectangle
    // wholly off the 40 × 30 surface.
    for (const Rect& target : {Rect{5, 5, 5, 9}, Rect{5, 5, 9, 5}, Rect{9, 9, 5, 5}, Rect{50, 50, 60, 60}}) {
        EXPECT_EQ(drawImageScaled(m_surface, m_surface.bounds(), red, target), Rect{})
            << target.left << "," << target.top << "," << target.right << "," << target.bottom;
    }
    EXPECT_EQ(drawImageScaled(m_surface, m_surface.bounds(), Image32{}, Rect{0, 0, 8, 8}), Rect{});
    EXPECT_TRUE(m_damage.empty());
    // An empty rectangle contains no point, so this checks the entire surface.
    EXPECT_TRUE(untouchedOutside(Rect{}));
}

} // namespace
} // namespace stacklet::picturetest

namespace stacklet::picturetest {
namespace {

// Opaque pixels with detail in every channel, so a wrong tap or weight shows.
Image32 detailedImage(int32_t width, int32_t height)
{
    Image32 image{width, height, {}, false};
    for (int32_t y = 0; y < height; ++y) {
        // The casts wrap modulo 256, which keeps neighbours far apart: red rises by 37 a column
        // and goes from 222 at x 6 to 3 at x 7 in the first row.
        for (int32_t x = 0; x < width; ++x)
            image.pixels.push_back(opaque(uint8_t(x * 37 + y * 11), uint8_t(x * y + 5), uint8_t((x ^ y) * 13)));
    }
    return image;
}

// The exact box average of channel `shift` over destination pixel (dx, dy).
double boxAverage(const Image32& image, int32_t width, int32_t height, int32_t dx, int32_t dy, int shift)
{
    // Source pixels per destination pixel. Going from 37 to 10 columns gives 3.7, so destination
    // column 1 spans 3.7 to 7.4 and takes columns 3 to 7 with weights 0.3, 1, 1, 1 and 0.4. On an
    // enlarged axis the factor is below 1 and the span can lie inside a single source pixel.
    const double sx = double(image.width) / width;
    const double sy = double(image.height) / height;
    double sum = 0;
    for (int32_t y = int32_t(dy * sy); y < image.height && y < (dy + 1) * sy; ++y) {
        const double wy = std::min(y + 1.0, (dy + 1) * sy) - std::max(double(y), dy * sy);
        for (int32_t x = int32_t(dx * sx); x < image.width && x < (dx + 1) * sx; ++x) {
            const double wx = std::min(x + 1.0, (dx + 1) * sx) - std::max(double(x), dx * sx);
            sum += wx * wy * double((image.pixels[size_t(y * image.width + x)] >> shift) & 0xFF);
        }
    }
    return sum / (sx * sy);
}

TEST(ScaledDrawReductions, EveryPixelIsTheBoxAverageOfItsArea)
{
    struct Case {
        int32_t sourceWidth, sourceHeight, width, height;
        const char* what;
    };
    const Case cases[] = {
        {48, 48, 32, 32, "weights of 2/3 and 1/3"},
        {256, 256, 32, 32, "eight equal taps on each axis"},
        {64, 64, 16, 16, "four equal taps"},
        {128, 8, 8, 16, "sixteen equal column taps over rows that are enlarged, one row a pixel"},
        {256, 256, 16, 16, "16 x 16 equal taps, as many as 16-bit sums of both axes take"},
        {512, 128, 16, 8, "32 x 16 equal taps, more than 16-bit sums of both axes take"},
        {37, 23, 10, 7, "columns beyond the last group of four, odd tap counts"},
        {600, 6, 4, 2, "150 equal taps, more than 16-bit sums take"},
        {7, 200, 7, 3, "a reduction on one axis only"},
    };
    for (const Case& c : cases) {
        const Image32 image = detailedImage(c.sourceWidth, c.sourceHeight);
        Surface surface(c.width, c.height, Background);
        drawImageScaled(surface, surface.bounds(), image, surface.bounds());
        // Keeps the largest error over the whole image, so a failing case gives one message
        // instead of one for each pixel.
        double worst = 0;
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                for (const int shift : {0, 8, 16}) {
                    const double want = boxAverage(image, c.width, c.height, x, y, shift);
                    worst = std::max(worst, std::abs(double((surface.pixel(x, y) >> shift) & 0xFF) - want));
                }
            }
        }
        EXPECT_LE(worst, 1.0) << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width << "x" << c.height
                              << ": " << c.what;
    }
}

// Every vector path draws exactly what the plain one does: random sizes (the
// 3 : 2 and 8 : 1 reductions among them, odd widths, one axis enlarged),
// alpha, clips and offsets, over random destinations.
class ScaledDrawPaths : public ::testing::Test {
protected:
    // The limit is set apart from the draw and stays in force after it, so it is put back to the
    // widest setting for the tests that follow, also when an assertion ends the test early.
    void TearDown() override { picture::limitVectorWidth(picture::VectorWidth::Avx512); }

    // Starts from a fresh copy of `under` each time, so that the paths compared blend over
    // identical pixels and none sees another's result.
    static Surface drawn(picture::VectorWidth widest, const Surface& under, const Rect& drawable, const Image32& image,
                         const Rect& target)
    {
        picture::limitVectorWidth(widest);
        Surface surface = under;
        drawImageScaled(surface, drawable, image, target);
        return surface;
    }
};

TEST_F(ScaledDrawPaths, VectorPathsDrawThePlainPixels)
{
    std::mt19937 random(20240611);
    auto between = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    // 256 → 8 and 128 → 8 are boxes of 32 and 16 rows, the most the 16-bit box sums take.
    const int32_t ratios[][2] = {{48, 32}, {256, 32}, {128, 16}, {24, 16}, {40, 32},
                                 {64, 8},  {16, 32},  {37, 10},  {256, 8}, {128, 8}};
    for (int i = 0; i < 1500; ++i) {
        const auto& across = ratios[size_t(between(0, 9))];
        const auto& down = ratios[size_t(between(0, 9))];
        // About half the cases use the listed ratios, with the destination one pixel smaller,
        // equal or one larger, so 48 also goes to 31 and 33. The axes are picked independently,
        // which lets one shrink while the other grows.
        const bool listed = between(0, 1) == 0;
        const int32_t width = listed ? across[1] + between(-1, 1) : between(1, 70);
        const int32_t height = listed ? down[1] + between(-1, 1) : between(1, 70);
        Image32 image{listed ? across[0] : between(1, 300), listed ? down[0] : between(1, 300), {}, true};
        // One kind for the whole image: all opaque, only clear or opaque, or any alpha. Deciding
        // per pixel would almost never produce a fully opaque image.
        const uint32_t alphaKind = uint32_t(between(0, 2));
        for (int32_t p = 0; p < image.width * image.height; ++p) {
            const uint32_t a = alphaKind == 0 ? 255 : alphaKind == 1 ? uint32_t(between(0, 1)) * 255 : uint32_t(between(0, 255));
            const auto channel = [&] { return uint32_t(between(0, int32_t(a))); };
            image.pixels.push_back(a << 24 | channel() << 16 | channel() << 8 | channel());
        }
        Surface under(between(1, 80), between(1, 80), 0xFF000000u | uint32_t(random()));
        // The target may hang over the left and top by half its size, or start right at the far
        // edge and miss the surface altogether.
        const Rect target = Rect::fromSize(between(-width / 2, under.width()), between(-height / 2, under.height()),
                                           width, height);
        // On a small surface the drawable can come out empty or inverted, so the paths must also
        // agree on drawing nothing.
        const Rect drawable{between(0, 10), between(0, 10), under.width() - between(0, 10), under.height() - between(0, 10)};
        const Surface plain = drawn(picture::VectorWidth::Plain, under, drawable, image, target);
        for (const picture::VectorWidth widest :
             {picture::VectorWidth::Sse2, picture::VectorWidth::Avx2, picture::VectorWidth::Avx512}) {
            const Surface vector = drawn(widest, under, drawable, image, target);
            for (int32_t y = 0; y < under.height(); ++y) {
                for (int32_t x = 0; x < under.width(); ++x) {
                    ASSERT_EQ(hex(vector.pixel(x, y)), hex(plain.pixel(x, y)))
                        << "case " << i << ": " << image.width << "x" << image.height << " -> " << width << "x" << height
                        << " at (" << target.left << ", " << target.top << "), widest path " << int(widest)
                        << ", pixel (" << x << ", " << y << ")";
                }
            }
        }
    }
}

} // namespace
} // namespace stacklet::picturetest
