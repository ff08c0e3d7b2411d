// The white rounded card of an on-map legend.
#include "framework/LegendCard.h"

#include <QBrush>
#include <QColor>
#include <QRectF>

LegendCard::LegendCard(int width, int height)
    : m_Picture(2 * width, 2 * height)
{
    // The transparent fill keeps the corners outside the rounded card clear.
    m_Picture.fill(QColor(255, 255, 255, 0));
    m_Painter.begin(&m_Picture);
    m_Painter.setWindow(0, 0, 2 * width, 2 * height);
    m_Painter.setPen(Qt::NoPen);
    m_Painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    // The card is inset by one pixel with corners of radius 8 pixels; for width 100 it spans x 1
    // to 199 of 200.
    m_Painter.drawRoundedRect(QRectF(1, 1, 2 * (width - 1), 2 * (height - 1)), 8, 8, Qt::AbsoluteSize);
}

QImage LegendCard::finish()
{
    m_Painter.end();
    return m_Picture.toImage();
}
