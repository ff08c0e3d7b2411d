// The axes of the cross-section plot: tick steps, grid lines or frame
// ticks, the ground line, tick labels, axis titles, the caption and the
// frame of the data area.

#include "layers/crosssection/XSetionPlot.h"

#include "app/UserData.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"

#include <QLineF>
#include <QPainter>

#include <cmath>

namespace {

// A tick step of about a sixth of the span, doubled until at most maxTicks
// ticks cover count units.
double sectionTickStep(double span, double count, int maxTicks)
{
    // The step is half a power of ten near a sixth of the span, then doubled while the tick count
    // is too high. For example, span and count 1200 with at most 12 ticks: 200 gives step 50 and
    // 25 ticks, then 12 ticks at step 100.
    double step = 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(span) / 6.0) + 0.5));
    int k = int(count / step) + 1;
    while (k > maxTicks) {
        k /= 2;
        step *= 2.0;
    }
    return step;
}

QFont sectionAxisFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

} // namespace

void XSetionPlot::drawAxes(QPainter& painter, QSize size)
{
    if (!hasVisibleBaseline())
        return;
    CrossSectionOption* o = options();
    // The options are given the current user's unit system before anything is drawn.
    if (g_CurrentUser)
        o->setUnitSystem(g_CurrentUser->m_UnitSystemID);

    const Frame f = frame(size);
    const Bounds b = bounds();
    if (!drawable(b, f))
        return;
    const double s = m_Scale;
    // ux and uy are world units per pixel; they turn pixel widths and tick lengths into world
    // sizes under the transform.
    const double ux = (b.xMax - b.xMin) / f.Dw;
    const double uy = (b.yMax - b.yMin) / f.Dh;
    painter.save();
    painter.setTransform(worldTransform(size, b.xMin, b.yMin, b.xMax, b.yMax));

    // Distance ticks start at 0 and stay below xMax. Elevation ticks start at the first multiple
    // of dy at or above yMin.
    const double dx = sectionTickStep(b.xMax - b.xMin, b.xMax, 12);
    const double dy = sectionTickStep(b.yMax - b.yMin, b.yMax - b.yMin, 10);
    const double firstElevation = std::ceil(b.yMin / dy) * dy;

    painter.save();
    // Pen widths are in world units, so each line ends up m_GridlineWidth scaled pixels wide.
    // Vertical and horizontal lines need separate pens because the x and y units differ.
    QPen vertical(o->m_GridlineColor, o->m_GridlineWidth * s * ux, Qt::SolidLine, Qt::FlatCap);
    QPen horizontal(o->m_GridlineColor, o->m_GridlineWidth * s * uy, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(vertical);
    for (double d = 0.0; d < b.xMax; d += dx) {
        if (o->m_ShowGridlines) {
            painter.drawLine(QLineF(d, b.yMin, d, b.yMax));
        } else {
            // Without gridlines, only 5-pixel ticks are drawn inward: at the bottom from yA and at
            // the top from yMax.
            painter.drawLine(QLineF(d, b.yMin, d, b.yA + 5.0 * uy));
            painter.drawLine(QLineF(d, b.yMax, d, b.yMax - 5.0 * uy));
        }
    }
    painter.setPen(horizontal);
    for (double e = firstElevation; e < b.yMax; e += dy) {
        if (o->m_ShowGridlines) {
            painter.drawLine(QLineF(b.xMin, e, b.xMax, e));
        } else {
            painter.drawLine(QLineF(b.xMax, e, b.xMax - 5.0 * ux, e));
            painter.drawLine(QLineF(b.xMin, e, b.xMin + 5.0 * ux, e));
        }
    }
    painter.restore();

    // The ground line bridges profile points without an elevation.
    painter.setPen(QPen(Qt::black, 0));
    const QList<ZPoint2D>& profile = m_Baseline->m_GroundProfile;
    // Each valued point joins the next valued one, and i = j − 1 lets the loop resume at j.
    // Trailing points without a value end the line.
    for (int i = 0; i + 1 < profile.size(); ++i) {
        if (profile[i].y == CrossSectionBaseline::NoValue)
            continue;
        int j = i + 1;
        while (j < profile.size() && profile[j].y == CrossSectionBaseline::NoValue)
            ++j;
        if (j == profile.size())
            break;
        painter.drawLine(QLineF(profile[i].x, profile[i].y, profile[j].x, profile[j].y));
        i = j - 1;
    }

    // Labels are placed in pixels after the reset, with the same distance-to-pixel mapping as the
    // transform, and centred on their ticks.
    painter.resetTransform();
    painter.setFont(sectionAxisFont(px(8)));
    for (double d = 0.0; d < b.xMax; d += dx) {
        const QString text = QString::number(d, 'g', 6);
        const double x = f.X0 + d * f.Dw / (b.xMax - b.xMin) - painter.fontMetrics().horizontalAdvance(text) / 2.0;
        painter.drawText(QPointF(x, f.Y1 + 11.0 * s), text);
    }

    painter.setFont(sectionAxisFont(px(14)));
    painter.drawText(QPointF(f.X0 + f.Dw / 2.0 - painter.fontMetrics().horizontalAdvance(o->m_XTitle) / 2.0,
                         f.H - f.L - 5.0 * s),
        o->m_XTitle);

    painter.setFont(sectionAxisFont(px(8)));
    for (double e = firstElevation; e < b.yMax; e += dy) {
        // Elevation labels sit 3 scaled pixels right of the data area's right edge, shifted 4 down
        // to centre on their ticks.
        painter.drawText(QPointF(f.W - px(45) + 3.0 * s, f.Y1 - (e - b.yMin) * f.Dh / (b.yMax - b.yMin) + 4.0 * s),
            QString::number(e, 'g', 6));
    }

    painter.setFont(sectionAxisFont(px(14)));
    const int titleWidth = painter.fontMetrics().horizontalAdvance(o->m_YTitle);
    // Rotated by −90 degrees, the title reads bottom-up, centred on half the data height.
    drawRotatedText(painter, int(f.W - px(45) + 30.0 * s),
        f.Dh / 2 + titleWidth / 2 + painter.fontMetrics().height() / 2, -90.0, o->m_YTitle);

    if (o->m_ShowCaption) {
        painter.setFont(sectionAxisFont(px(18), true));
        const QString& name = m_Baseline->m_Name;
        painter.drawText(QPointF(f.X0 + f.Dw / 2.0 - painter.fontMetrics().horizontalAdvance(name) / 2.0,
                             topMargin() - 10.0 * s),
            name);
    }
    painter.restore();

    painter.save();
    // The frame is drawn last in pixels with a 1-pixel pen, over the grid's ends.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(f.X0, f.T, f.X1, f.T);
    painter.drawLine(f.X0, f.Y1, f.X1, f.Y1);
    painter.drawLine(f.X0, f.T, f.X0, f.Y1);
    painter.drawLine(f.X1, f.T, f.X1, f.Y1);
    painter.restore();
}
