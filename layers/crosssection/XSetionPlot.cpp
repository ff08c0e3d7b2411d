// The cross-section plot widget: baseline selection, the on-screen paint,
// the pixel frame of the data area, the world transform and the layout step
// that completes the ground profile and raises the axis top for the labels.

#include "layers/crosssection/XSetionPlot.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// The label fit converges geometrically; it stops after this many passes
// even when the labels' space leaves almost no data height.
const int kSectionLabelFitPasses = 100;

} // namespace

XSetionPlot::XSetionPlot(QWidget* parent, XStationItem* item)
    : QWidget(parent)
    , m_Item(item)
{
}

XSetionPlot::~XSetionPlot() = default;

void XSetionPlot::setBaseline(const QString& baselineId)
{
    // The scale returns to 1 and the baseline is found by a linear search of the collection. It
    // stays null when no id matches, and then nothing is loaded.
    m_BaselineId = baselineId;
    m_Scale = 1.0;
    m_Baseline = nullptr;
    if (m_Item && m_Item->m_CollectionData) {
        for (CrossSectionBaseline* baseline : m_Item->m_CollectionData->m_Baselines) {
            if (baseline && baseline->m_id == baselineId) {
                m_Baseline = baseline;
                break;
            }
        }
    }
    if (hasVisibleBaseline()) {
        bool waiting = XUtility::setWaitCursor();
        m_Baseline->LoadData();
        update();
        XUtility::restoreCursor(waiting);
    } else {
        update();
    }
}

CrossSectionOption* XSetionPlot::options() const
{
    // Null without an item or a collection; hasVisibleBaseline treats that as having nothing to
    // draw.
    return m_Item && m_Item->m_CollectionData ? &m_Item->m_CollectionData->m_CrossSectionOptions : nullptr;
}

bool XSetionPlot::hasVisibleBaseline() const
{
    return m_Baseline && m_Baseline->m_Visible && options();
}

void XSetionPlot::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_Baseline)
        return;
    // The scale is forced to 1 so the screen always draws in widget pixels. The section is painted
    // into a white pixmap, then copied to the widget in one step.
    m_Scale = 1.0;
    QPixmap picture(size());
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        drawSection(painter, size(), true);
    }
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, picture);
}

void XSetionPlot::drawSection(QPainter& painter, QSize size, bool withProbe)
{
    // Legend entries are built first because computeLayout sizes the legend band from
    // m_LegendCodes. Axes and wells are drawn only when the layout succeeds; the legend always is.
    buildLegendEntries();
    if (computeLayout(painter, size)) {
        drawAxes(painter, size);
        drawWells(painter, size);
        if (withProbe && m_MouseDown == 1)
            drawProbe(painter);
    }
    drawLegend(painter, size);
}

XSetionPlot::Frame XSetionPlot::frame(QSize size) const
{
    const CrossSectionOption* o = options();
    Frame f;
    f.W = size.width();
    f.H = size.height();
    // The legend band uses m_LegendHeight from the last layout. For example, an 800 by 600 size at
    // scale 1, with legend height 45 and the caption shown, gives T 40, Dw 740, Dh 600-35-40-45 =
    // 480 and Y1 520.
    f.L = o && o->m_ShowLegend ? px(m_LegendHeight) : 0;
    f.T = o && o->m_ShowCaption ? px(m_TopMargin + 30) : px(m_TopMargin);
    f.B = px(m_BottomMargin);
    f.X0 = px(m_LeftMargin);
    f.X1 = f.W - px(m_RightMargin);
    f.Dw = f.W - px(m_LeftMargin) - px(m_RightMargin);
    f.Dh = f.H - f.B - f.T - f.L;
    f.Y1 = f.H - f.B - f.L;
    return f;
}

XSetionPlot::Bounds XSetionPlot::bounds() const
{
    Bounds b;
    // It reads the selected baseline unchecked, so callers need one. In "Defined below" mode (1),
    // the options' range replaces the baseline's elevations.
    b.xMin = m_Baseline->m_XMin;
    b.xMax = m_Baseline->m_XMax;
    b.yMin = m_Baseline->m_YMin;
    b.yMax = m_Baseline->m_YMax;
    b.yA = m_Baseline->m_YMinPadded;
    const CrossSectionOption* o = options();
    if (o && o->m_YRangeMode == 1) {
        b.yMin = o->m_YRangeMin;
        b.yMax = o->m_YRangeMax;
        b.yA = b.yMin;
    }
    return b;
}

bool XSetionPlot::drawable(const Bounds& b, const Frame& f)
{
    // Both spans must be positive, because the transform and the tick steps divide by them.
    return b.yMax - b.yMin > 0.0 && b.xMax - b.xMin > 0.0 && f.Dh > 0 && f.Dw > 0;
}

QTransform XSetionPlot::worldTransform(QSize size, double xMin, double yMin, double xMax, double yMax) const
{
    const Frame f = frame(size);
    // A pixel is X0 + sx·distance, so distance 0, not xMin, lands on the left edge. The y axis is
    // flipped, which puts yMax at T and yMin at T + Dh. For example, Dw 740 over a span of 1480
    // gives sx 0.5, so distance 200 sits 100 pixels right of X0.
    const double sx = f.Dw / (xMax - xMin);
    const double sy = f.Dh / (yMax - yMin);
    QTransform transform;
    transform.translate(f.X0, f.T + sy * yMax);
    transform.scale(sx, -sy);
    return transform;
}

int XSetionPlot::topMargin() const
{
    const CrossSectionOption* o = options();
    return o && o->m_ShowCaption ? px(40) : px(10);
}

void XSetionPlot::drawRotatedText(QPainter& painter, int x, int y, double angle, const QString& text)
{
    // Save and restore keep the rotation from reaching later drawing. The text's baseline starts
    // at the point.
    painter.save();
    painter.translate(x, y);
    painter.rotate(angle);
    painter.drawText(0, 0, text);
    painter.restore();
}

double XSetionPlot::wellGround(int wellID, double distance) const
{
    // The well's own elevation wins; the exact comparison with -999 relies on that value being
    // stored unchanged.
    const double own = m_Baseline->m_WellGSElevation.value(wellID, CrossSectionBaseline::NoValue);
    if (own != CrossSectionBaseline::NoValue)
        return own;
    for (const ZPoint2D& point : m_Baseline->m_GroundProfile) {
        if (std::abs(point.x - distance) < 0.1)
            return point.y;
    }
    return CrossSectionBaseline::NoValue;
}

bool XSetionPlot::computeLayout(QPainter& painter, QSize size)
{
    if (!hasVisibleBaseline())
        return false;
    const CrossSectionOption* o = options();

    // The legend's columns are (width − 15 px) / 125 px, at least 1. Lithology adds ceil(codes /
    // columns) rows. For example, width 800 gives 6 columns, 14 codes add 3 rows, and the height
    // is 20·4 + 5 = 85 at scale 1.
    const int columns = std::max(1, (size.width() - px(15)) / std::max(1, px(125)));
    int rows = 1;
    if (o->m_ShowLithologyLog)
        rows += (m_LegendCodes.size() + columns - 1) / columns;
    m_LegendHeight = 20 * rows + 5;

    const Frame f = frame(size);
    if (f.Dh <= 0)
        return false;

    // The font is set only to measure the labels; the painter's state is restored before
    // returning.
    painter.save();
    painter.resetTransform();
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setPixelSize(std::max(1, px(m_LabelPixelSize)));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();

    // The wells' own ground elevations complete the profile at the wells.
    for (auto well = m_Baseline->m_WellDistance.cbegin(); well != m_Baseline->m_WellDistance.cend(); ++well) {
        const double g = m_Baseline->m_WellGSElevation.value(well.key(), CrossSectionBaseline::NoValue);
        if (g == CrossSectionBaseline::NoValue)
            continue;
        // Only the first point within 0.1 of the well's distance is overwritten, and the change
        // stays in the baseline's profile.
        for (ZPoint2D& point : m_Baseline->m_GroundProfile) {
            if (std::abs(point.x - well.value()) < 0.1) {
                point.y = g;
                break;
            }
        }
    }

    // Label fit: raise the axis top until the rotated labels fit above the
    // wells. The ids are measured when no labels are shown, so the top does
    // not jump when they are switched on.
    const ZStationData* data = m_Item->m_CollectionData;
    const bool labelled = o->m_ShowLabel && data->m_LabelField > 0;
    const double yHigh = m_Baseline->m_YMaxPadded;
    const double yB = std::floor(m_Baseline->m_YMinPadded);
    double estimate = yHigh;
    double needed = -1e20;
    // Each pass turns a label's pixel space into elevation at (estimate − yB) / Dh units a pixel.
    // It stops when the top moves by at most 10, when a label's space reaches the data height, or
    // after the pass limit. For example, yB 0, estimate 100, Dh 400, ground 90 and space 80 give
    // 110, a change of 10, so it stops.
    for (int pass = 0; pass < kSectionLabelFitPasses; ++pass) {
        needed = -1e20;
        bool spaceExhausted = false;
        for (auto well = m_Baseline->m_WellDistance.cbegin(); well != m_Baseline->m_WellDistance.cend(); ++well) {
            const double g = wellGround(well.key(), well.value());
            if (g == CrossSectionBaseline::NoValue)
                continue;
            // The number of the well key looks up the record; an empty label text falls back to
            // that id.
            const QString id = QString::number(well.key());
            QString text;
            if (labelled) {
                const auto record = data->m_Wells.constFind(id);
                if (record != data->m_Wells.cend())
                    text = data->labelText(*record);
            }
            if (text.isEmpty())
                text = id;
            const double space = f.T + metrics.horizontalAdvance(text) + 3.0 * m_Scale;
            spaceExhausted = spaceExhausted || space >= f.Dh;
            needed = std::max(needed, g + space * (estimate - yB) / f.Dh);
        }
        if (std::abs(needed - estimate) <= 10.0 || spaceExhausted)
            break;
        estimate = needed;
    }
    // Without any well of known ground, needed stays at -1e20 and the top is the padded maximum.
    // bounds reads m_YMax, so this layout must run before the axes.
    m_Baseline->m_YMax = std::ceil(std::max(needed, yHigh));
    painter.restore();
    return true;
}
