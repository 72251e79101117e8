// Draws the example icons (32 × 32 PNGs with alpha) from simple shapes:
//
//   make_icons FOLDER
//
// Each pixel is the coverage of 4 × 4 samples, so the edges come out smooth.
// The icons are kept in examples/icons/; run this again after changing a
// drawing there.

#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PngWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using stacklet::Image32;
using stacklet::Pixel;

// Pixels per side. Shapes use the same units, with y growing downwards.
constexpr int Size = 32;
constexpr int Samples = 4; // per side of a pixel

struct P {
    float x;
    float y;
};

// Channels are not premultiplied; Canvas::blend() multiplies alpha (0 to 1) in.
struct Colour {
    uint8_t r, g, b;
    float alpha{1};
};

using Shape = std::function<bool(P)>;

// dx and dy tell how far the point lies beyond the rectangle shrunk by `radius`; they are 0 along
// the straight sides, so only corners are cut. With left 2, top 7 and radius 2, the point (2.5,
// 7.5) gives 1.5 and 1.5: 4.5 is more than 4, so it is outside.
Shape roundedRect(float left, float top, float right, float bottom, float radius)
{
    return [=](P p) {
        const float dx = std::max({left + radius - p.x, 0.0f, p.x - (right - radius)});
        const float dy = std::max({top + radius - p.y, 0.0f, p.y - (bottom - radius)});
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom && dx * dx + dy * dy <= radius * radius;
    };
}

Shape circle(P centre, float radius)
{
    return [=](P p) {
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        return dx * dx + dy * dy <= radius * radius;
    };
}

// A stroke of `width` along the segment a–b with round ends.
Shape segment(P a, P b, float width)
{
    return [=](P p) {
        const float vx = b.x - a.x;
        const float vy = b.y - a.y;
        const float length2 = vx * vx + vy * vy;
        // The position of the nearest point on the line, 0 at a and 1 at b. Clamping it makes the
        // round ends: from (16, 16) to (16, 7.5), the point (16, 20) gives about -0.47, so its
        // distance is measured from a. When a equals b, the guard avoids a division by zero and
        // the stroke is a dot.
        float t = length2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const float dx = p.x - (a.x + t * vx);
        const float dy = p.y - (a.y + t * vy);
        return dx * dx + dy * dy <= width * width / 4;
    };
}

// Even-odd rule.
Shape polygon(std::vector<P> points)
{
    // Counts the edges that cross the point's height to its right; an odd count means inside. j
    // trails i and starts at the last point, which closes the outline. With no points the loop
    // does not run and nothing is covered.
    return [points = std::move(points)](P p) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const P& a = points[i];
            const P& b = points[j];
            // The first test skips horizontal edges, so the division never has a zero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

class Canvas {
public:
    Canvas()
    {
        m_image.width = Size;
        m_image.height = Size;
        m_image.pixels.assign(Size * Size, 0);
    }

    // Blends `colour` over the canvas where the shape covers it.
    void fill(const Shape& shape, Colour colour)
    {
        // Tests 16 points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 each way. Later
        // fills lie over earlier ones, so the order of calls in a drawing matters.
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                int covered = 0;
                for (int j = 0; j < Samples; ++j)
                    for (int i = 0; i < Samples; ++i)
                        covered += shape(P{x + (i + 0.5f) / Samples, y + (j + 0.5f) / Samples});
                // Coverage scales the colour's alpha: 8 of 16 samples at alpha 0.18 blend with
                // 0.09.
                if (covered > 0)
                    blend(m_image.pixels[size_t(y * Size + x)], colour, colour.alpha * covered / (Samples * Samples));
            }
        }
    }

    // Fills `outer` in the outline colour and, inside it, `inner` in the fill colour.
    void outlined(const Shape& outer, const Shape& inner, Colour outline, Colour inside)
    {
        // The outer shape is filled whole; the outline is what the inner one leaves uncovered, so
        // this order must stay.
        fill(outer, outline);
        fill(inner, inside);
    }

    [[nodiscard]] Image32 image() const
    {
        // The flag is worked out on a copy, and one pixel that is not fully opaque is enough to
        // set it.
        Image32 image = m_image;
        for (Pixel pixel : image.pixels)
            image.hasAlpha = image.hasAlpha || (pixel >> 24) != 0xFF;
        return image;
    }

private:
    // Premultiplied "over".
    static void blend(Pixel& pixel, Colour colour, float alpha)
    {
        // What is below is already premultiplied, so only the new value is multiplied by alpha.
        // White at alpha 0.5 over an empty pixel gives 127.5, rounded to 128, in all four
        // channels: 0x80808080. With alpha from 0 to 1, each result fits its 8 bits.
        const auto channel = [&](int shift, uint8_t value) {
            const float below = float((pixel >> shift) & 0xFF);
            return uint32_t(std::lround(value * alpha + below * (1 - alpha))) << shift;
        };
        const uint32_t a = uint32_t(std::lround(255 * alpha + float(pixel >> 24) * (1 - alpha))) << 24;
        pixel = a | channel(16, colour.r) | channel(8, colour.g) | channel(0, colour.b);
    }

    // Premultiplied 0xAARRGGBB pixels, row after row, starting fully transparent.
    Image32 m_image;
};

const Colour Ink{0x3A, 0x46, 0x57};
const Colour Paper{0xFB, 0xF8, 0xF0};
const Colour Blue{0x2F, 0x7E, 0xD8};
const Colour LightBlue{0x9C, 0xC8, 0xF4};
const Colour Red{0xD9, 0x45, 0x3B};
const Colour Green{0x2E, 0xA0, 0x4F};
const Colour Orange{0xF0, 0x93, 0x2B};
const Colour Yellow{0xFF, 0xE0, 0x7A};
const Colour Grey{0xA7, 0xAF, 0xBA};
const Colour White{0xFF, 0xFF, 0xFF};
// Each drawing fills this first, so it shows only where the figure leaves it uncovered. Full
// coverage on the empty canvas gives alpha 46 of 255.
const Colour Shadow{0, 0, 0, 0.18f};

void envelope(Canvas& c)
{
    c.fill(roundedRect(3, 9, 31, 28, 2), Shadow);
    c.outlined(roundedRect(2, 7, 30, 26, 2), roundedRect(3.5f, 8.5f, 28.5f, 24.5f, 1), Ink, Paper);
    c.fill(polygon({{3.5f, 8.5f}, {28.5f, 8.5f}, {16, 18}}), LightBlue);
    // The two strokes come after the flap to cover its slanted edges, and meet at one point.
    c.fill(segment({3.5f, 9}, {16, 18.5f}, 1.6f), Ink);
    c.fill(segment({28.5f, 9}, {16, 18.5f}, 1.6f), Ink);
}

void paperPlane(Canvas& c)
{
    c.fill(polygon({{3, 15}, {30, 4}, {22, 29}, {15, 20}}), Shadow);
    c.fill(polygon({{2, 14}, {29, 3}, {21, 27}, {14, 19}}), Blue);
    // Shares the edge from (14, 19) to (29, 3) with the blue shape; the ink stroke below covers
    // that seam.
    c.fill(polygon({{14, 19}, {29, 3}, {16, 27}}), LightBlue);
    c.fill(segment({14, 19}, {29, 3}, 1.2f), Ink);
}

void calendar(Canvas& c)
{
    c.fill(roundedRect(4, 6, 30, 31, 3), Shadow);
    c.outlined(roundedRect(3, 5, 29, 29, 3), roundedRect(4.5f, 11, 27.5f, 27.5f, 2), Ink, Paper);
    // Ends at 11, where the paper begins, so the header and the page meet without a gap.
    c.fill(roundedRect(4.5f, 6.5f, 27.5f, 11, 2), Red);
    for (float x : {9.0f, 23.0f})
        c.fill(roundedRect(x - 1.2f, 2, x + 1.2f, 9, 1.2f), Ink);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Columns start at 6.5, 12, 17.5 and 23, so the last cell ends at 26.5, inside the
            // paper's edge at 27.5. The last row ends at 25.9, also inside.
            const float left = 6.5f + col * 5.5f;
            const float top = 13.5f + row * 4.7f;
            c.fill(roundedRect(left, top, left + 3.5f, top + 3, 0.6f), row == 1 && col == 2 ? Red : Grey);
        }
}

void clock(Canvas& c)
{
    c.fill(circle({17, 17.5f}, 13.5f), Shadow);
    c.outlined(circle({16, 16}, 13.5f), circle({16, 16}, 11.5f), Ink, Paper);
    for (int hour = 0; hour < 12; hour += 3) {
        // Angle 0 points up and grows clockwise, hence sine for x and minus cosine for y. Hour 3
        // gives a quarter turn and a dot at (25.2, 16).
        const float angle = float(hour) * 3.14159265f / 6;
        c.fill(circle({16 + 9.2f * std::sin(angle), 16 - 9.2f * std::cos(angle)}, 1.1f), Grey);
    }
    c.fill(segment({16, 16}, {16, 7.5f}, 2.2f), Ink);
    c.fill(segment({16, 16}, {22, 19}, 2.2f), Ink);
    // Drawn last to cover the place where the hands meet.
    c.fill(circle({16, 16}, 2), Red);
}

// A head and shoulders, outlined, `scale` times the size of a full icon's
// figure, with the head centred at `head`; the shoulders run off the bottom.
void person(Canvas& c, P head, float scale, Colour colour)
{
    const float r = 6.5f * scale;
    const float halfWidth = 11 * scale;
    const float top = head.y + 8 * scale;
    // Not scaled, so figures of different sizes have equally thick outlines.
    const float line = 1.3f;
    c.fill(circle(head, r), Ink);
    c.fill(circle(head, r - line), colour);
    // The bottom lies at 40, past the canvas, so no outline closes the figure there. The inner
    // radius is smaller by `line`, which keeps both curves around the same centre.
    c.fill(roundedRect(head.x - halfWidth, top, head.x + halfWidth, Size + 8, 9 * scale), Ink);
    c.fill(roundedRect(head.x - halfWidth + line, top + line, head.x + halfWidth - line, Size + 8, 9 * scale - line),
           colour);
}

void onePerson(Canvas& c)
{
    c.fill(circle({17, 31}, 12), Shadow);
    person(c, {16, 10}, 1, Blue);
}

void twoPeople(Canvas& c)
{
    c.fill(circle({18, 32}, 13), Shadow);
    person(c, {10, 10}, 0.8f, Orange);
    // Drawn second, so this figure stands in front of the other.
    person(c, {20, 13}, 0.9f, Blue);
}

void checkMark(Canvas& c)
{
    c.fill(roundedRect(4, 4, 31, 31, 6), Shadow);
    c.outlined(roundedRect(3, 3, 29, 29, 6), roundedRect(4.3f, 4.3f, 27.7f, 27.7f, 5), Ink, Green);
    // Both strokes use the point (14, 21.5); their round ends make a smooth joint.
    c.fill(segment({9, 16.5f}, {14, 21.5f}, 3.6f), White);
    c.fill(segment({14, 21.5f}, {23.5f, 10}, 3.6f), White);
}

void note(Canvas& c)
{
    const std::vector<P> page{{6, 3}, {21, 3}, {27, 9}, {27, 29}, {6, 29}};
    c.fill(polygon({{7, 4}, {22, 4}, {28, 10}, {28, 30}, {7, 30}}), Shadow);
    c.fill(polygon(page), Ink);
    c.fill(polygon({{7.3f, 4.3f}, {20.5f, 4.3f}, {25.7f, 9.5f}, {25.7f, 27.7f}, {7.3f, 27.7f}}), Yellow);
    // The folded corner: its long side lies on the page's cut edge.
    c.fill(polygon({{20.5f, 4.3f}, {25.7f, 9.5f}, {20.5f, 9.5f}}), Orange);
    for (float y : {13.0f, 17.0f, 21.0f, 25.0f})
        c.fill(segment({10, y}, {y == 25.0f ? 17.0f : 23.0f, y}, 1.3f), Grey);
}

// `name` becomes the file name, without its extension.
struct Icon {
    const char* name;
    void (*draw)(Canvas&);
};

const Icon Icons[] = {
    {"inbox", envelope}, {"sent", paperPlane}, {"calendar", calendar}, {"clock", clock},
    {"person", onePerson}, {"people", twoPeople}, {"check", checkMark},  {"note", note},
};

// A failed open or write leaves the stream in a failed state, so the one test after the flush
// covers every step. The folder must exist already; opening a file does not create it.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    // Each icon starts on an empty canvas. The first failure ends the run with 1, and icons
    // written before it stay in the folder.
    for (const Icon& icon : Icons) {
        Canvas canvas;
        icon.draw(canvas);
        const std::string path = std::string(argv[1]) + "/" + icon.name + ".png";
        auto png = stacklet::encodePng(canvas.image());
        if (!png) {
            std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), png.error().c_str());
            return 1;
        }
        if (!writeFile(path, png.value())) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
