// The colour swatch that the legend rows of classed layers show.
#include "framework/LegendSwatch.h"

#include <QPainter>
#include <QPolygon>

QPixmap LegendSwatch::square(const QColor& fill)
{
    QPixmap swatch(15, 15);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(fill);
    painter.drawPolygon(QPolygon({ QPoint(1, 1), QPoint(14, 1), QPoint(14, 14), QPoint(1, 14) }));
    return swatch;
}
