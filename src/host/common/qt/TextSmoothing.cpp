#include "host/common/qt/TextSmoothing.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace stacklet {

bool qtSmoothsText(const QFont& font)
{
    if (font.styleStrategy() & QFont::NoAntialias)
        return false;
    // Black text on white: two-level glyphs leave only those two colours,
    // smooth ones grey edges. Diagonals and curves have edges at any size.
    QImage probe(64, 32, QImage::Format_RGB32);
    probe.fill(Qt::white);
    {
        QPainter painter(&probe);
        QFont drawn = font;
        drawn.setPixelSize(20);
        painter.setFont(drawn);
        painter.setPen(Qt::black);
        painter.drawText(probe.rect(), Qt::AlignCenter, QStringLiteral("AVo"));
    }
    for (int y = 0; y < probe.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x) {
            const int grey = qGray(row[x]);
            if (grey > 0 && grey < 255)
                return true;
        }
    }
    return false;
}

} // namespace stacklet
