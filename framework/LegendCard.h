#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>

// The card an on-map legend is painted on: a transparent picture at twice the legend's size, so
// that it stays sharp when the legend widget scales it, filled by a white rounded rectangle. The
// painter works in the picture's pixels.
class LegendCard
{
public:
    LegendCard(int width, int height);

    QPainter& painter() { return m_Painter; }
    // Ends the painting; the legend's picture.
    QImage finish();

private:
    QPixmap m_Picture;
    QPainter m_Painter;
};
