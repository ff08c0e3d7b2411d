// The mouse probe of the cross-section plot: while a button is held, a box
// at the pointer tells the lithology block, screen or water level under it,
// or the elevation there; a right release after a well was shown opens the
// well's attribute dialog for a user with the right to edit it.

#include "layers/crosssection/XSetionPlot.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/XStationItem.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Prints up to six significant digits, for example 123.4567 as "123.457".
QString probeNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// All four edges count as inside.
bool probeHits(double left, double top, double width, double height, int x, int y)
{
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

} // namespace

void XSetionPlot::mousePressEvent(QMouseEvent* event)
{
    // The held-button flag gates mouseMoveEvent. The hover id is cleared so that a right release
    // edits only a well found by a probe shown during this press.
    m_MouseDown = 1;
    m_HoverWellId.clear();
    m_MouseX = event->x();
    m_MouseY = event->y();
    if (m_Baseline)
        update();
}

void XSetionPlot::mouseMoveEvent(QMouseEvent* event)
{
    // Moves with no button held are ignored.
    if (m_MouseDown != 1)
        return;
    m_MouseX = event->x();
    m_MouseY = event->y();
    if (m_Baseline)
        update();
}

void XSetionPlot::mouseReleaseEvent(QMouseEvent* event)
{
    m_MouseDown = 0;
    // The probe state is cleared before the edit dialog opens, so the next repaint shows no box.
    m_ProbeLines.clear();
    m_ProbeBox = QRect();
    if (event->button() == Qt::RightButton && !m_HoverWellId.isEmpty())
        editHoverWell();
    if (m_Baseline)
        update();
}

void XSetionPlot::editHoverWell()
{
    // m_Item may be null, in which case the release does nothing more.
    if (m_Item)
        m_Item->editAttributes(m_HoverWellId);
}

// Turns the pointer's y into an elevation. It then tests lithology blocks, screens and water-level
// markers in that order; the first hit gets a blue outline and a text box and sets m_HoverWellId.
// When nothing is hit, only the elevation is shown.
void XSetionPlot::drawProbe(QPainter& painter)
{
    // These are cleared on every call, so a box from an earlier paint does not linger when this
    // one draws none.
    m_ProbeLines.clear();
    m_ProbeBox = QRect();
    if (!hasVisibleBaseline())
        return;
    const CrossSectionOption* o = options();
    const Frame f = frame(size());
    const Bounds b = bounds();
    if (!drawable(b, f))
        return;
    const double sx = f.Dw / (b.xMax - b.xMin);
    const double sy = f.Dh / (b.yMax - b.yMin);
    // ux is distance units per pixel, the inverse of sx; it turns the pixel widths wc and ws into
    // distance units.
    const double ux = (b.xMax - b.xMin) / f.Dw;
    // For example, Y1 = 500, Dh = 400 and yMin..yMax = 100..300 give sy = 2; a pointer at y 300
    // gives e = 100 + 200 / 2 = 200.
    const double e = b.yMin + (f.Y1 - m_MouseY) / sy;
    // A pointer above or below the plotted elevation range shows no probe at all.
    if (e < b.yMin || e > b.yMax)
        return;
    // Metres only for unit system 2; feet otherwise, including when there is no current user.
    const QString u = g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2 ? QStringLiteral(" [m]  ")
                                                                          : QStringLiteral(" [ft]  ");
    const int wc = lithologyWidth();
    const int ws = screenWidth();
    QPen marker(Qt::blue, 2);

    if (o->m_ShowLithologyLog) {
        const QList<ZLithology>& intervals = m_Baseline->m_Lithology;
        for (const LithologyBlock& block : lithologyBlocks()) {
            // The block's last interval supplies the distance, code, description, ground elevation
            // and well id.
            const ZLithology& interval = intervals[block.last];
            const int left = int(f.X0 + (interval.m_Distance - wc / 2.0 * ux) * sx);
            const double yT = f.Y1 - (block.top - b.yMin) * sy;
            const double height = std::abs(block.top - block.bottom) * sy;
            if (!probeHits(left, yT, wc, height, m_MouseX, m_MouseY))
                continue;
            painter.save();
            painter.setPen(marker);
            painter.drawRect(left + 1, int(yT + 1), wc, int(height));
            painter.restore();
            const QString code = interval.m_Code;
            const double g = interval.m_GSElevation;
            QStringList lines;
            // The "UNKNOWN" test ignores case, and such a code is left out of the text.
            if (code.isEmpty() || code.toUpper() == QLatin1String("UNKNOWN"))
                lines << QStringLiteral("  ") + interval.m_Description;
            else
                lines << QStringLiteral("  ") + interval.m_Description + QStringLiteral(" [") + code
                        + QStringLiteral("]  ");
            // Depths are the last interval's ground elevation minus the block's top and bottom
            // elevations.
            lines << QStringLiteral("  Depth below GS = ") + probeNumber(g - block.top) + QStringLiteral(" to ")
                    + probeNumber(g - block.bottom) + u;
            lines << QStringLiteral("  Elevation = ") + probeNumber(block.top) + QStringLiteral(" to ")
                    + probeNumber(block.bottom) + u;
            lines << QStringLiteral("  Length = ") + probeNumber(block.top - block.bottom) + u;
            drawProbeBox(painter, lines, 5);
            m_HoverWellId = interval.m_WellID;
            return;
        }
    }

    if (o->m_ShowWellScreen) {
        const double offset = o->m_ShowLithologyLog ? wc / 2.0 * ux + 5.0 * ux : 0.0;
        for (const ZPerforation& screen : m_Baseline->m_Perforations) {
            // The screen bar's right edge lies offset to the left of the well distance, clear of
            // the lithology column when that column is shown.
            const int left = int(f.X0 + (screen.m_Distance - offset - ws * ux) * sx);
            const double top = f.Y1 - (screen.m_GSElevation - screen.m_DepthTop - b.yMin) * sy;
            const double height = std::abs(screen.m_DepthBottom - screen.m_DepthTop) * sy;
            if (!probeHits(left, top, ws, height, m_MouseX, m_MouseY))
                continue;
            painter.save();
            painter.setPen(marker);
            painter.drawRect(QRectF(left, top, ws, height));
            painter.restore();
            const double g = screen.m_GSElevation;
            QStringList lines;
            lines << QStringLiteral("  Perforated Interval");
            lines << QStringLiteral("  WellID = ") + QString::number(screen.m_WellID) + QStringLiteral("  ");
            lines << QStringLiteral("  Depth below GS = ") + probeNumber(screen.m_DepthTop) + QStringLiteral(" to ")
                    + probeNumber(screen.m_DepthBottom) + u;
            lines << QStringLiteral("  Elevation = ") + probeNumber(g - screen.m_DepthTop) + QStringLiteral(" to ")
                    + probeNumber(g - screen.m_DepthBottom) + u;
            lines << QStringLiteral("  Section Length = ") + probeNumber(screen.m_DepthBottom - screen.m_DepthTop)
                    + QStringLiteral(" %1  ").arg(u);
            drawProbeBox(painter, lines, 5);
            m_HoverWellId = QString::number(screen.m_WellID);
            return;
        }
    }

    if (o->m_ShowWaterLevel) {
        for (auto well = m_Baseline->m_WellDistance.cbegin(); well != m_Baseline->m_WellDistance.cend(); ++well) {
            // Wells with no level for the current period have no marker to probe.
            const double level = periodLevel(well.key());
            if (level == CrossSectionBaseline::NoValue)
                continue;
            const double x = levelMarkerEnd(well.value(), ux);
            // The marker is a 16 px square. Its right edge is 5 px left of levelMarkerEnd, and its
            // top is 7 px above the level.
            const int right = int(f.X0 + x * sx - 5);
            const double yW = f.Y1 - (level - b.yMin) * sy - 7;
            if (!probeHits(right - 16, yW, 16, 16, m_MouseX, m_MouseY))
                continue;
            painter.save();
            painter.setPen(marker);
            painter.drawRect(QRectF(right - 16, yW, 16, 16));
            painter.restore();
            drawProbeBox(painter,
                { QStringLiteral("  GWL = ") + probeNumber(XUtility::roundToDecimals(level, 2)) + u }, 3);
            m_HoverWellId = QString::number(well.key());
            return;
        }
    }

    // Nothing was under the pointer, so only the elevation under it is shown.
    drawProbeBox(painter, { QStringLiteral("  Elevation = ") + probeNumber(XUtility::roundToDecimals(e, 2)) + u }, 3);
}

// Sizes the box to its widest line, puts its bottom just above the pointer, and records the lines
// and the rectangle in m_ProbeLines and m_ProbeBox.
void XSetionPlot::drawProbeBox(QPainter& painter, const QStringList& lines, int radius)
{
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, metrics.horizontalAdvance(line));
    const int fh = metrics.height();
    const int n = lines.size();
    int ax = m_MouseX;
    const int ay = m_MouseY - 3;
    // The box flips to the pointer's left when it would pass the right edge: width 800, mouse x
    // 700 and w 200 give ax = 500.
    if (ax + w > width())
        ax -= w;
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    m_ProbeLines = lines;
    m_ProbeBox = QRect(ax, ay - n * fh - 2, w, n * fh + 6);
    painter.drawRoundedRect(m_ProbeBox, radius, radius);
    for (int k = 1; k <= n; ++k) {
        // The last line sits at ay - 2, and each earlier line sits one font height higher.
        const int baseline = k < n ? ay - (n - k) * fh - 3 : ay - 2;
        painter.drawText(ax, baseline, lines[k - 1]);
    }
    painter.restore();
}
