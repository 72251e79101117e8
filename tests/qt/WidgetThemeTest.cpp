// The widget's colours: derived from its palette, readable white captions on
// the item area, a palette change shown at once on the same control, and the
// tables an application installs; and when its captions are smooth.

#include "QtTesting.h"

#include "host/common/qt/PaletteColors.h"

#include <QStyle>

#include <set>

namespace stacklet::qttest {
namespace {

// Checks how a widget's palette turns into the control's table of system colours, and how that
// table and the text rendering mode show on screen. The first test calls colorsFromPalette
// directly and needs no widget. The fixture tests configure a menu, change a palette, table or
// font, then grab the widget and look at its pixels. The constants here are indexes into
// SystemColors, so each expected colour is read from a table rather than written out twice.
constexpr uint32_t ButtonFace = 15, ButtonShadow = 16, ButtonText = 18, ButtonHighlight = 20, DarkShadow3D = 21,
                   Light3D = 22;
constexpr Pixel WhiteText = opaque(0xFF, 0xFF, 0xFF);

// The QPalette constructor derives the remaining roles from the button colour; Mid and ButtonText
// are set afterwards so that the derived values do not replace them.
QPalette buttonPalette(QRgb button, QRgb mid, QRgb text)
{
    QPalette palette(QColor::fromRgb(button));
    palette.setColor(QPalette::Mid, QColor::fromRgb(mid));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(text));
    return palette;
}

TEST(PaletteColors, TakeTheButtonRolesAndKeepWhiteCaptionsReadable)
{
    // The pale mid, 0xE0E0E0, is close to white, so white captions cannot be read on it and the
    // item area has to come out darker than Mid. The dark palette covers the opposite end.
    const struct {
        const char* what;
        QPalette palette;
    } cases[] = {
        {"the style's standard palette", QApplication::style()->standardPalette()},
        {"a light palette with a pale mid", buttonPalette(0xF4F4F4, 0xE0E0E0, 0x101010)},
        {"a coloured light palette", buttonPalette(0xDDE8F5, 0x9FC0E8, 0x102030)},
        {"a dark palette", buttonPalette(0x303234, 0x202224, 0xEEEEEE)},
    };
    for (const auto& c : cases) {
        const SystemColors colors = colorsFromPalette(c.palette);
        // Reads the Active group and forces the alpha byte to 0xFF, giving opaque values like
        // those of the table.
        auto rgb = [&](QPalette::ColorRole role) { return c.palette.color(QPalette::Active, role).rgb() | 0xFF000000u; };
        EXPECT_EQ(hex(colors.color(ButtonFace)), hex(rgb(QPalette::Button))) << c.what;
        EXPECT_EQ(hex(colors.color(ButtonText)), hex(rgb(QPalette::ButtonText))) << c.what;
        EXPECT_EQ(hex(colors.color(ButtonHighlight)), hex(rgb(QPalette::Light))) << c.what;
        EXPECT_EQ(hex(colors.color(DarkShadow3D)), hex(rgb(QPalette::Dark))) << c.what;
        EXPECT_EQ(hex(colors.color(Light3D)), hex(rgb(QPalette::Midlight))) << c.what;
        const double ratio = contrastRatio(WhiteText, colors.color(ButtonShadow));
        std::printf("%-32s mid %s -> item area %s, white %.2f : 1\n", c.what, hex(rgb(QPalette::Mid)).c_str(),
                    hex(colors.color(ButtonShadow)).c_str(), ratio);
        EXPECT_GE(ratio, ReadableContrast) << c.what;
        // A mid that is dark enough is taken as it is.
        if (contrastRatio(WhiteText, rgb(QPalette::Mid)) >= ReadableContrast) {
            EXPECT_EQ(hex(colors.color(ButtonShadow)), hex(rgb(QPalette::Mid))) << c.what;
        }
    }
}

class WidgetTheme : public HostedWidget {
protected:
    // Grabs the widget anew on each call, so a check made after a change sees the current picture.
    // The alpha byte is masked off.
    QRgb shownAt(QPoint at) { return widget.grab().toImage().pixel(at) & 0xFFFFFFu; }
    QPoint headerFacePoint() { return QPoint(3, headerCentre(1).y()); }
    QPoint itemAreaPoint() { return QPoint(1, itemCentre(1).y()); }
};

TEST_F(WidgetTheme, APaletteChangeRepaintsTheSameControlInTheNewColours)
{
    configure({2, 2}, 1);
    // A palette change reaches the control only while the widget follows its palette; an installed
    // table stops that, as the next test shows.
    widget.followPalette();
    const Stacklet* before = widget.control();
    const QPalette palette = buttonPalette(0x2E4057, 0x1B2838, 0xF0F0F0);
    widget.setPalette(palette);
    EXPECT_EQ(widget.control(), before) << "the control is not recreated";
    const SystemColors expected = colorsFromPalette(palette);
    EXPECT_EQ(hex(shownAt(headerFacePoint())), hex(expected.color(ButtonFace)));
    EXPECT_EQ(hex(shownAt(itemAreaPoint())), hex(expected.color(ButtonShadow)));
    // The caption still reads in the palette's button text: some header pixel has it.
    const QImage shown = widget.grab().toImage();
    // Where the glyphs fall depends on the font, so the whole header rectangle is searched, with
    // right and bottom exclusive. One pixel of exactly the button text colour is enough.
    bool text = false;
    const Rect header = menus().Item(1)->HeaderRect();
    for (int y = header.top; y < header.bottom; ++y)
        for (int x = header.left; x < header.right; ++x)
            text = text || (shown.pixel(x, y) | 0xFF000000u) == expected.color(ButtonText);
    EXPECT_TRUE(text);
    EXPECT_EQ(imagesDiffer(shown, widget.surfaceImage()), "");
}

TEST_F(WidgetTheme, AnApplicationTableStaysThroughPaletteChanges)
{
    configure({2, 2}, 1);
    ASSERT_TRUE(widget.setColorTheme("dark"));
    const SystemColors& dark = *SystemColors::named("dark");
    EXPECT_EQ(hex(shownAt(itemAreaPoint())), hex(dark.color(ButtonShadow)));
    // If the palette were still followed, the header face would turn white here.
    widget.setPalette(buttonPalette(0xFFFFFF, 0x505050, 0x000000));
    EXPECT_EQ(hex(shownAt(headerFacePoint())), hex(dark.color(ButtonFace)));

    // Starts from a copy of the classic table and changes one entry, so the header face tells this
    // table from the dark one it replaces.
    SystemColors own = SystemColors::classic();
    own.setColor(ButtonFace, opaque(0x40, 0x80, 0x40));
    widget.setColors(own);
    EXPECT_EQ(hex(shownAt(headerFacePoint())), "#408040");
    // An unknown name returns false and leaves the installed table in place, so the header keeps
    // its green.
    EXPECT_FALSE(widget.setColorTheme("no such table"));
    EXPECT_EQ(hex(shownAt(headerFacePoint())), "#408040");
    EXPECT_FALSE(widget.followsPalette());
}

TEST_F(WidgetTheme, CaptionsAreSmoothWhereTheFontAsksForIt)
{
    configure({2, 2}, 1);
    // Counts the distinct colours across the full width of the first item's caption line.
    // Unsmoothed text gives two, caption and background; smoothing adds blends of them at the
    // glyph edges.
    auto greyLevels = [&] {
        std::set<QRgb> levels;
        const QImage shown = widget.grab().toImage();
        const MenuItem& item = *menus().Item(1)->MenuItemItem(1);
        for (int y = item.CaptionY(); y < item.CaptionY() + control().picMenu().Font().lineHeight(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                levels.insert(shown.pixel(x, y) & 0xFFFFFFu);
        return levels.size();
    };
    // Copying the widget's font keeps its family and size, so only the style strategy differs
    // between the measurements.
    QFont plain = widget.font();
    plain.setStyleStrategy(QFont::NoAntialias);
    widget.setFont(plain);
    EXPECT_EQ(widget.textRendering(), TextRendering::Monochrome);
    EXPECT_EQ(greyLevels(), 2u) << "white on the item area only";

    QFont smooth = widget.font();
    smooth.setStyleStrategy(QFont::PreferAntialias);
    widget.setFont(smooth);
    EXPECT_EQ(widget.textRendering(), TextRendering::Smooth);
    EXPECT_GT(greyLevels(), 4u);

    // The font still asks for antialiasing at this point, so a count of two shows that the
    // explicit setting outranks it.
    widget.setTextRendering(TextRendering::Monochrome);
    EXPECT_EQ(greyLevels(), 2u) << "the application's choice wins";
}

} // namespace
} // namespace stacklet::qttest
