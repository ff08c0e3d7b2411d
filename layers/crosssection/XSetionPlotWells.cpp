// What the cross-section plot draws at each well: the rotated label, the
// lithology column tiled with the material symbols, the screen bars, the
// water level of the current period and the geophysical log curve.

#include "layers/crosssection/XSetionPlot.h"

#include "app/GAppData.h"
#include "app/ZLithologySymbol.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

// The column width in pixels is (option width + 1) units, so width option 0 still gives one unit.
// The unit width is rewritten by each drawWells call.
int XSetionPlot::lithologyWidth() const
{
    const CrossSectionOption* o = options();
    return (o->m_LithologyLogWidth + 1) * o->m_LithologyUnitWidth;
}

// The screen width is in pixels, scaled by m_Scale and truncated to an int.
int XSetionPlot::screenWidth() const
{
    const CrossSectionOption* o = options();
    return int(o->m_WellScreenUnitWidth * m_Scale * (o->m_WellScreenWidth + 1));
}

// Gives the distance where the water-level marker's right edge begins. It moves left by half the
// lithology column and by the full screen width, for whichever of them are shown.
double XSetionPlot::levelMarkerEnd(double distance, double ux) const
{
    const CrossSectionOption* o = options();
    double x = distance;
    if (o->m_ShowLithologyLog)
        x -= lithologyWidth() / 2.0 * ux;
    if (o->m_ShowWellScreen)
        x -= screenWidth() * ux;
    return x;
}

int XSetionPlot::logWidth() const
{
    const CrossSectionOption* o = options();
    return int(o->m_GeophysicalLogUnitWidth * m_Scale * (o->m_GeophysicalLogWidth + 1));
}

QList<XSetionPlot::LithologyBlock> XSetionPlot::lithologyBlocks() const
{
    QList<LithologyBlock> blocks;
    const QList<ZLithology>& intervals = m_Baseline->m_Lithology;
    // NoValue marks that no block is open.
    double top = CrossSectionBaseline::NoValue;
    int first = 0;
    for (int i = 0; i < intervals.size(); ++i) {
        const ZLithology& interval = intervals[i];
        if (top == CrossSectionBaseline::NoValue) {
            top = interval.m_GSElevation - interval.m_DepthFrom;
            first = i;
        }
        const bool continues = i + 1 < intervals.size() && intervals[i + 1].m_Code == interval.m_Code
            && intervals[i + 1].m_WellSiteID == interval.m_WellSiteID
            && std::abs(interval.m_DepthTo - intervals[i + 1].m_DepthFrom) <= 0.05;
        if (continues)
            continue;
        blocks.append({ first, i, top, interval.m_GSElevation - interval.m_DepthTo });
        top = CrossSectionBaseline::NoValue;
    }
    return blocks;
}

QImage XSetionPlot::lithologySymbol(const QString& code)
{
    if (g_AppData && g_AppData->m_LithologySymbols)
        return g_AppData->m_LithologySymbols->symbol(code);
    // Without a symbol table, a white 100x100 image keeps the tiling arithmetic working.
    QImage blank(100, 100, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    return blank;
}

// Returns false and leaves both outputs untouched when there are no samples; callers preset them
// to 0.
bool XSetionPlot::logValueRange(double* vmin, double* vmax) const
{
    const QList<ZGeophysics>& samples = m_Baseline->m_Geophysics;
    if (samples.isEmpty())
        return false;
    *vmin = *vmax = samples.first().m_Value;
    for (const ZGeophysics& sample : samples) {
        *vmin = std::min(*vmin, sample.m_Value);
        *vmax = std::max(*vmax, sample.m_Value);
    }
    return true;
}

double XSetionPlot::periodLevel(int wellID)
{
    if (!g_AppData)
        return CrossSectionBaseline::NoValue;
    // The first record for the well wins. It is a linear scan per call, and NoValue is returned
    // when the well has none.
    for (const GWLByTimePeriodRecord& record : g_AppData->m_DBGWLByTimePeriodData.m_Records) {
        if (record.WellID == wellID)
            return record.GWLElevation;
    }
    return CrossSectionBaseline::NoValue;
}

// Labels are drawn in pixels before the world transform is set. The lithology, screens, water
// levels and logs follow in distance/elevation units, each later one painting over the earlier
// ones. ux and uy turn pixel sizes into those units.
void XSetionPlot::drawWells(QPainter& painter, QSize size)
{
    if (!hasVisibleBaseline())
        return;
    CrossSectionOption* o = options();
    const Frame f = frame(size);
    const Bounds b = bounds();
    if (!drawable(b, f))
        return;
    painter.save();
    const double sx = f.Dw / (b.xMax - b.xMin);
    const double sy = f.Dh / (b.yMax - b.yMin);
    const double ux = (b.xMax - b.xMin) / f.Dw;
    const double uy = (b.yMax - b.yMin) / f.Dh;
    // This writes a quarter inch at the nominal DPI, times the scale, into the shared options; at
    // 96 DPI and scale 1 that is 24 px. lithologyWidth() everywhere then returns multiples of this
    // value.
    o->m_LithologyUnitWidth = int(m_NominalDpi * 0.25 * m_Scale);

    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(std::max(1, px(m_LabelPixelSize)));
    painter.setFont(font);
    const QTransform world = worldTransform(size, b.xMin, b.yMin, b.xMax, b.yMax);

    // Labels are drawn only when a label field has been chosen (a value above 0).
    if (o->m_ShowLabel && m_Item->m_CollectionData->m_LabelField > 0)
        drawWellLabels(painter, f, b, sx, sy);
    painter.setTransform(world);
    if (o->m_ShowLithologyLog)
        drawLithology(painter, ux, sy);
    if (o->m_ShowWellScreen)
        drawScreens(painter, ux);
    if (o->m_ShowWaterLevel)
        drawWaterLevels(painter, ux, uy);
    if (o->m_ShowGeophysicalLog)
        drawLogs(painter, ux, uy);
    painter.restore();
}

void XSetionPlot::drawWellLabels(QPainter& painter, const Frame& f, const Bounds& b, double sx, double sy)
{
    painter.save();
    // The transform is reset so the text and the 5 px tick are sized in pixels, not world units.
    painter.resetTransform();
    painter.setPen(Qt::black);
    const ZStationData* data = m_Item->m_CollectionData;
    // A third of the font height moves the upward-reading rotated text to the right of the tick.
    const int third = painter.fontMetrics().height() / 3;
    for (auto well = m_Baseline->m_WellDistance.cbegin(); well != m_Baseline->m_WellDistance.cend(); ++well) {
        const double g = wellGround(well.key(), well.value());
        if (g == CrossSectionBaseline::NoValue)
            continue;
        const auto record = data->m_Wells.constFind(QString::number(well.key()));
        const QString text = record != data->m_Wells.cend() ? data->labelText(*record) : QString();
        const int x = int(well.value() * sx + f.X0);
        const int y = int(f.Y1 - (g - b.yMin) * sy);
        drawRotatedText(painter, x + third, int(y - 8.0 * m_Scale), -90.0, text);
        painter.drawLine(x, y, x, y - 5);
    }
    painter.restore();
}

void XSetionPlot::drawLithology(QPainter& painter, double ux, double sy)
{
    painter.setPen(QPen(Qt::black, 0));
    const int wc = lithologyWidth();
    const QList<ZLithology>& intervals = m_Baseline->m_Lithology;
    for (const LithologyBlock& block : lithologyBlocks()) {
        const ZLithology& interval = intervals[block.last];
        const double left = interval.m_Distance - wc / 2.0 * ux;
        const QImage symbol = lithologySymbol(interval.m_Code);
        // A zero width would divide by zero in the row calculation below.
        if (wc <= 0)
            continue;
        const QImage flipped = symbol.mirrored(false, true);
        const double h = std::abs(block.top - block.bottom);
        // This is the number of source rows the block needs at the symbol's aspect. For example, h
        // 5 and sy 4 give 20 px; width 100 over wc 25 gives 4, so imageRows = 80. With a symbol
        // height of 50 that is one tile of 3.125 units and a rest of 1.875 units showing 30 rows.
        const double imageRows = h * sy * (double(symbol.width()) / wc);
        if (imageRows <= 0.0)
            continue;
        const int tiles = int(std::floor(imageRows / symbol.height()));
        const double tileHeight = h / (imageRows / symbol.height());
        // Tiles are laid from block.bottom upward in elevation, using the vertically mirrored
        // image.
        for (int k = 0; k < tiles; ++k)
            painter.drawImage(QRectF(left, block.bottom + k * tileHeight, wc * ux, tileHeight), flipped);
        const double rest = (block.top - block.bottom) - tiles * tileHeight;
        const int restRows = int(imageRows - tiles * symbol.height());
        if (imageRows > tiles * symbol.height() && rest > 0.0 && restRows > 0) {
            painter.drawImage(QRectF(left, block.bottom + tiles * tileHeight, wc * ux, std::abs(rest)), flipped,
                QRectF(0, 0, flipped.width(), restRows));
        }
    }
}

void XSetionPlot::drawScreens(QPainter& painter, double ux)
{
    const CrossSectionOption* o = options();
    painter.setPen(Qt::NoPen);
    painter.setBrush(o->m_WellScreenColor);
    // The bars sit left of the lithology column with a 5*scale px gap; without that column, their
    // right edge is the well distance.
    const double offset = o->m_ShowLithologyLog ? lithologyWidth() / 2.0 * ux + 5.0 * m_Scale * ux : 0.0;
    const double width = screenWidth() * ux;
    for (const ZPerforation& screen : m_Baseline->m_Perforations) {
        const double right = screen.m_Distance - offset;
        const double top = screen.m_GSElevation - screen.m_DepthTop;
        const double bottom = screen.m_GSElevation - screen.m_DepthBottom;
        // The rectangle runs from the bottom elevation up to the top, in world units.
        painter.drawRect(QRectF(right - width, bottom, width, top - bottom));
    }
    painter.setBrush(Qt::NoBrush);
}

void XSetionPlot::drawWaterLevels(QPainter& painter, double ux, double uy)
{
    painter.setPen(QPen(Qt::black, 0));
    const QImage picture = QImage(QStringLiteral(":/images/waterlevel.png")).mirrored(false, true);
    const double s = m_Scale;
    for (auto well = m_Baseline->m_WellDistance.cbegin(); well != m_Baseline->m_WellDistance.cend(); ++well) {
        const double level = periodLevel(well.key());
        if (level == CrossSectionBaseline::NoValue)
            continue;
        double x = levelMarkerEnd(well.value(), ux);
        const double sw = 16.0 * s * ux;
        const double sh = 16.0 * s * uy;
        // The 16*s px marker ends 5*s px left of levelMarkerEnd. Vertically it spans from 7*s px
        // below the level to 9*s px above it in elevation units.
        x -= 5.0 * s * ux + sw;
        painter.drawImage(QRectF(x, level - 7.0 * s * uy, sw, sh), picture);
    }
}

// Splits the samples into runs with the same consecutive well site and draws each run as one
// polyline. A run starts 3*scale px right of the lithology column. The shared vmin..vmax range of
// all wells maps onto the track width, and a run of a single sample is not drawn.
void XSetionPlot::drawLogs(QPainter& painter, double ux, double uy)
{
    const CrossSectionOption* o = options();
    const QList<ZGeophysics>& samples = m_Baseline->m_Geophysics;
    if (samples.isEmpty())
        return;
    painter.setPen(QPen(o->m_GeophysicalLogColor, 0));
    const double offset = o->m_ShowLithologyLog ? lithologyWidth() / 2.0 * ux + 3.0 * m_Scale * ux : 0.0;
    double vmin = 0.0;
    double vmax = 0.0;
    logValueRange(&vmin, &vmax);
    const int track = logWidth();
    // Equal values have no span to scale: the curve stands on the track's
    // left edge.
    const double perPixel = (vmax - vmin) / track;
    QPolygonF points;
    for (int i = 0; i < samples.size(); ++i) {
        const ZGeophysics& sample = samples[i];
        // For example, vmin 0, vmax 100 and track 50 give perPixel 2, so a value of 40 lands 20 px
        // (20*ux) into the track.
        const double x = perPixel > 0.0 ? (sample.m_Value - vmin) / perPixel * ux : 0.0;
        points << QPointF(sample.m_Distance + offset + x, sample.m_GSElevation - sample.m_Depth);
        const bool groupEnds = i + 1 == samples.size() || samples[i + 1].m_WellSiteID != sample.m_WellSiteID;
        if (!groupEnds)
            continue;
        if (points.size() > 1) {
            const double xL = sample.m_Distance + offset;
            const double xR = xL + track * ux;
            // The bracket above the ground elevation has two 10*s px ticks at the track edges and
            // a line between them at half height.
            const double tick = 10.0 * m_Scale * uy;
            const double g = sample.m_GSElevation;
            painter.drawLine(QLineF(xL, g, xL, g + tick));
            painter.drawLine(QLineF(xR, g, xR, g + tick));
            painter.drawLine(QLineF(xL + ux, g + tick / 2.0, xR, g + tick / 2.0));
            painter.drawPolyline(points);
        }
        points.clear();
    }
}
