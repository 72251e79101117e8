/*
 * Converts the control's measures, colours, fonts and pictures to Qt values, and a pixmap back to
 * a picture. The functions keep no state between calls. An image that cannot be decoded or encoded
 * comes back as an empty value, so callers are not told the reason.
 */
#include "host/qt/QtConversions.h"

#include "stacklet/platform/ScaleMode.h"

#include <QBuffer>

#include <cmath>

namespace stacklet {

int twipsToPixels(int32_t twips)
{
    // 22 twips make 1 pixel, 23 make 2.
    return int(std::lround(double(twips) / double(TwipsPerPixel)));
}

QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Each value is rounded by itself, so the far edge can differ from the rounded sum: left 7 and
    // width 7 give 0 and 0, though 14 twips round to 1.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QColor toQColor(OleColor color)
{
    return QColor::fromRgb(SystemColors::classic().resolve(color));
}

QFont toQFont(const FormFont& font)
{
    QFont qfont;
    if (font.name == "MS Sans Serif") {
        // fontconfig resolves the generic name to the machine's default sans-serif face.
        qfont.setFamily(QStringLiteral("sans-serif"));
        qfont.setStyleHint(QFont::SansSerif);
    } else {
        qfont.setFamily(toQString(font.name));
    }
    qfont.setPointSizeF(double(font.points));
    qfont.setBold(font.bold);
    return qfont;
}

QImage toQImage(const Picture& picture)
{
    if (!picture.hasImage())
        return {};
    const Result<Image32> decoded = picture.object()->decodedImage();
    if (!decoded)
        return {};
    const Image32& image = decoded.value();
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                      qsizetype(image.width) * qsizetype(sizeof(Pixel)), QImage::Format_ARGB32_Premultiplied);
    // The view borrows the picture's pixels; the copy owns its own.
    return view.copy();
}

Picture toPicture(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return Picture();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, "PNG"))
        return Picture();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The span only borrows `bytes`, which lives until this function returns.
    Result<Picture> picture = loadPictureFromBytes(std::span<const uint8_t>(data, size_t(bytes.size())), "pixmap");
    return picture ? std::move(picture).value() : Picture();
}

} // namespace stacklet
