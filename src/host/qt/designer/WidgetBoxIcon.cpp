#include "host/qt/designer/WidgetBoxIcon.h"

#include <QPainter>
#include <QPixmap>

namespace stacklet {

namespace {

// The classic colours the control draws with.
const QColor Face(0xC0, 0xC0, 0xC0);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor Highlight(0xFF, 0xFF, 0xFF);
const QColor DarkShadow(0x00, 0x00, 0x00);

// A raised header: highlight above and to the left, dark below and to the right.
void header(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Face);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), Highlight);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), Highlight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), DarkShadow);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), DarkShadow);
}

// Two headers stacked at the top, one item's page and caption between them,
// one header at the bottom: the control at `side` pixels.
QPixmap drawn(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Shadow);
    QPainter painter(&pixmap);
    const int bar = std::max(3, side / 6);
    header(painter, QRect(0, 0, side, bar));
    header(painter, QRect(0, bar, side, bar));
    header(painter, QRect(0, side - bar, side, bar));
    const int page = std::max(4, side / 3);
    const QRect icon((side - page) / 2, 2 * bar + std::max(1, side / 16), page, page);
    painter.fillRect(icon, Highlight);
    painter.fillRect(QRect(icon.left(), icon.bottom() + std::max(1, side / 16) + 1, icon.width(), std::max(1, side / 16)),
                     Highlight);
    return pixmap;
}

} // namespace

QIcon widgetBoxIcon()
{
    QIcon icon;
    for (int side : {16, 22, 32, 48})
        icon.addPixmap(drawn(side));
    return icon;
}

} // namespace stacklet
