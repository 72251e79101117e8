// Item icons at device scales 2 and 3 in StackletWidget: a 32 × 32 picture
// is enlarged smoothly, as Qt enlarges its own icons, and an icon file that
// holds an image of the device size is drawn from that image.

#include "QtTesting.h"

#include "support/PictureBuilders.h"

#include <QBuffer>

#include <algorithm>
#include <cstdlib>

namespace stacklet::qttest {
namespace {

// 32 × 32, opaque, with detail in every direction.
QImage patterned()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x ^ y) * 29) % 256));
    return image;
}

// Item 1's icon in the surface's device pixels.
QImage iconOf(StackletWidget& widget, Stacklet& control, int scale)
{
    const MenuItem& item = *privateOf(control).shownMenus().Item(1)->MenuItemItem(1);
    return widget.surfaceImage().copy(item.Left() * scale, item.Top() * scale, 32 * scale, 32 * scale);
}

// The largest difference of one channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

class WidgetIconScale : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        configure({2}, 1);
        control().setMenuItemCur(1);
    }
};

TEST_F(WidgetIconScale, A32PixelIconIsSmoothedAsQtSmoothsItsIcons)
{
    const QImage source = patterned();
    widget.setMenuItemIcon(QPixmap::fromImage(source));
    for (const int scale : {2, 3}) {
        widget.setDeviceScaleOverride(scale);
        settle();
        const QImage shown = iconOf(widget, control(), scale);
        const QSize device(32 * scale, 32 * scale);
        const QImage qtSmooth = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage repeated = source.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_LE(largestDifference(shown, qtSmooth), 3) << "at " << scale << "x, Qt's smooth scaling";
        EXPECT_GT(largestDifference(shown, repeated), 20) << "at " << scale << "x, not the repeated pixels";
    }
}

TEST_F(WidgetIconScale, AnIconFileWithAnImageOfTheDeviceSizeIsDrawnFromIt)
{
    using namespace picturetest;
    const auto solid = [](int32_t side, Rgba colour) {
        TestImage image{side, side, std::vector<Rgba>(size_t(side * side), colour)};
        return IconImage{side, side, 32, iconDib32(image, std::vector<bool>(size_t(side * side), false))};
    };
    const Bytes file = icoFile({solid(32, Rgba{200, 0, 0, 255}), solid(64, Rgba{0, 0, 200, 255})});
    Result<Picture> picture = loadPictureFromBytes(file, "two.ico");
    ASSERT_TRUE(picture) << picture.error();
    control().setMenuItemIcon(picture.value());
    widget.setDeviceScaleOverride(2);
    settle();
    const QImage shown = iconOf(widget, control(), 2);
    EXPECT_EQ(shown.pixel(5, 5) & 0xFFFFFFu, 0x0000C8u) << "the 64 × 64 image: " << hex(shown.pixel(5, 5));
    EXPECT_EQ(shown.pixel(60, 60) & 0xFFFFFFu, 0x0000C8u);
}

} // namespace
} // namespace stacklet::qttest
