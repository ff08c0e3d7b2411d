// The Water Quality Portal data-map visual: the class lookup table, the
// sized and classed squares with their labels, the record of a picked
// cell, the selection cross and the hover label.
#include "layers/wqp/VWQP_DM.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/labelQuads.h"
#include "layers/wqp/NWQMCGlyphs.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/ZWQP_DM.h"

#include <vtkLookupTable.h>
#include <vtkObject.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkTexture.h>

#include <algorithm>

namespace {

// Each layer level lies 20 map units lower.
constexpr double WqpHeightPerLayer = -20.0;
constexpr int WqpMarkerLift = 50;               // layers above the symbols: 1000 map units
// Smallest highlight square, in screen pixels.
constexpr double WqpMinimumMarkerPixels = 16.0;

double wqpSymbolPixels(const ClassificationParameters& classes, int index)
{
    // The index is clamped to 0..9, so an out-of-range size index takes the nearest end entry.
    return classes.m_SymbolSizes[std::clamp(index, 0, 9)];
}

QString wqpValueText(double value)
{
    // Rounded to 6 decimals, then 6 significant digits: 3.14159265 gives "3.14159" and 1234567.8
    // gives "1.23457E+06".
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, 6), 0, 'G', 6);
}

} // namespace

VWQP_DM::VWQP_DM(XWQP_DMItem* item, ZWQP_DM* data)
    : VObject(data)
    , m_Item(item)
    , m_Data(data)
{
    // The owner item is also kept in the base class member.
    m_OwnerItem = item;
    // One texture per symbol type is made once here. rebuildGlyphs picks one by the clamped class
    // symbol type.
    for (int type = 0; type < SymbolCount; ++type)
        m_SymbolTextures[type] = NWQMCGlyphs::imageTexture(ZWQP_DM::symbolImage(type));
}

VWQP_DM::~VWQP_DM() = default;

bool VWQP_DM::Build()
{
    // Builds without rendering.
    return Rebuild(false, true);
}

double VWQP_DM::layerDepth() const
{
    // Layer level 3 gives -60.
    return WqpHeightPerLayer * m_Data->m_LayerLevel;
}

double VWQP_DM::markerDepth() const
{
    // Level 3 gives -20 × (3 - 50) = 940, above the symbols at -60.
    return WqpHeightPerLayer * (m_Data->m_LayerLevel - WqpMarkerLift);
}

double VWQP_DM::unitsPerPixelAt(double z) const
{
    // Without an application or canvas, one map unit per pixel is assumed.
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(z) : 1.0;
}

double VWQP_DM::mappedValue(int index) const
{
    const DataMappingRecord& record = m_Data->m_MapRecords.at(index);
    // The statistic of the record that the data map shows. Any other kind maps to 0.0.
    switch (m_Data->m_ValueKind) {
    case ZWQP_DM::AverageValue: return record.m_Average;
    case ZWQP_DM::MinimumValue: return record.m_MinValue;
    case ZWQP_DM::MaximumValue: return record.m_MaxValue;
    default: return 0.0;
    }
}

QString VWQP_DM::labelText(int index) const
{
    if (index < 0 || index >= m_Data->m_MapRecords.size())
        return QString();
    const DataMappingRecord& record = m_Data->m_MapRecords.at(index);
    switch (m_Data->m_LabelKind) {
    // Kind 1 is the record id, kinds 2..4 the average, minimum and maximum. Any other kind gives
    // no text.
    case 1: return QString::number(record.m_ID);
    case 2: return wqpValueText(record.m_Average).simplified();
    case 3: return wqpValueText(record.m_MinValue).simplified();
    case 4: return wqpValueText(record.m_MaxValue).simplified();
    default: return QString();
    }
}

// The result is linear in the value between the minimum and maximum class sizes, each converted to
// map units and raised to at least floor. With sizes 4 and 20 pixels, px 10 and range 0..100: hMin
// = 40, hMax = 200, slope 1.6, so value 50 gives 120. Values outside the range extrapolate. An
// empty range gives hMin for every value.
double VWQP_DM::halfWidth(double value, double px, double floor) const
{
    const ClassificationParameters& classes = m_Data->m_Classification;
    const double hMin = std::max(floor, px * wqpSymbolPixels(classes, classes.m_MinSizeIndex));
    const double hMax = std::max(floor, px * wqpSymbolPixels(classes, classes.m_MaxSizeIndex));
    double vmin = 0.0, vmax = 0.0;
    classes.getRange(vmin, vmax);
    const double slope = vmax > vmin ? (hMax - hMin) / (vmax - vmin) : 0.0;
    return (value - vmin) * slope + hMin;
}

bool VWQP_DM::Rebuild(bool render, bool unused)
{
    Q_UNUSED(unused);
    // When SiteMarks::beginRebuild declines for the current scale and HiddenUnitsPerPixel, nothing
    // is rebuilt, yet the call still reports true.
    if (!SiteMarks::beginRebuild(this, unitsPerPixelAt(layerDepth()), HiddenUnitsPerPixel, render))
        return true;
    const bool wait = SiteMarks::beginWait();
    // The table comes first because the squares' scalars index into it.
    buildLookupTable();
    rebuildGlyphs();
    XUtility::clearHighlight(render);
    SiteMarks::endWait(wait);
    return true;
}

void VWQP_DM::buildLookupTable()
{
    // The colours come in values() order. The table has at least one entry, white when there are
    // no colours.
    const QList<QColor> colours = m_Data->m_Classification.m_ClassColors.values();
    const int count = std::max(1, int(colours.size()));
    m_LookupTable = vtkSmartPointer<vtkLookupTable>::New();
    m_LookupTable->SetNumberOfTableValues(count);
    for (int i = 0; i < count; ++i) {
        const QColor c = colours.value(i, Qt::white);
        m_LookupTable->SetTableValue(i, c.redF(), c.greenF(), c.blueF(), 1.0);
    }
    // The range 0..count-1 makes scalar k select the k-th colour exactly; with 5 colours, 3.0
    // picks the fourth.
    m_LookupTable->SetRange(0.0, count - 1);
    m_LookupTable->Build();
}

void VWQP_DM::rebuildGlyphs()
{
    // Warnings stay off: a degenerate label quad would otherwise report on every pan.
    vtkObject::GlobalWarningDisplayOff();
    const ClassificationParameters& classes = m_Data->m_Classification;
    // With fewer than two class colours, no squares or labels are drawn.
    if (classes.m_ClassColors.size() < 2)
        return;
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    if (g_AppData)
        g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    const double z = layerDepth();
    const double px = unitsPerPixelAt(z);
    const int display = m_Data->m_LabelDisplay;
    // Labels show when a kind is chosen and display is 2, or display is 1 and the view is zoomed
    // in below ZoomedInUnitsPerPixel.
    const bool labelled = m_Data->m_LabelKind > 0
        && (display == 2 || (display == 1 && px < ZoomedInUnitsPerPixel));

    QVector<double> centres;
    QVector<float> scalars;
    QVector<double> halves;
    QStringList labels;
    QList<ZPoint3D> anchors;
    for (int i = 0; i < m_Data->m_MapRecords.size(); ++i) {
        DataMappingRecord& record = m_Data->m_MapRecords[i];
        const double x = record.m_X, y = record.m_Y;
        const double value = mappedValue(i);
        // A negative class index means the value falls in no class; the record is then not drawn.
        const int k = m_Data->classIndexOf(value);
        record.m_OutsideView = x > xmax || y > ymax || x < xmin || y < ymin;
        // m_Drawn marks exactly the records that become cells, in index order; pickedFeatureId
        // relies on this.
        record.m_Drawn = !record.m_OutsideView && k >= 0;
        if (!record.m_Drawn)
            continue;
        const double h = halfWidth(value, px, MinimumHalfWidth);
        centres << x << y;
        scalars << float(k);
        halves << h;
        if (labelled) {
            labels << labelText(i);
            // The label starts one pixel right of the square's edge.
            anchors << ZPoint3D(x + h + px, y, z);
        }
    }
    if (scalars.isEmpty())
        return;
    // Opacity is a percentage: 80 becomes 0.8 for the labels.
    if (!labels.isEmpty() && g_AppData) {
        double white[3] = { 1.0, 1.0, 1.0 };
        addTextLabels(m_FourthProps, labels, anchors, px, g_AppData->m_Font, g_AppData->m_FontTexture, white,
            m_Data->m_Opacity / 100.0);
    }
    // Each square gets its own half width, so size follows the mapped value.
    vtkSmartPointer<vtkPolyData> squares = NWQMCGlyphs::squares(centres, scalars, halves, z);
    vtkTexture* texture = m_SymbolTextures[std::clamp(classes.m_SymbolType, 0, SymbolCount - 1)];
    addRangedPolyDataActor(squares, m_MainProps, m_LookupTable, m_Data->m_Opacity, 0.0, 0.0f, 0.0f, 1.0, 1.0,
        1.0, texture, true, false);
}

QString VWQP_DM::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    // Drawn records were made into cells in index order, so the cellId-th drawn record is the
    // picked one. Its index is returned as text. The prop is not checked.
    vtkIdType drawn = 0;
    for (int i = 0; i < m_Data->m_MapRecords.size(); ++i) {
        if (!m_Data->m_MapRecords.at(i).m_Drawn)
            continue;
        if (drawn == cellId)
            return QString::number(i);
        ++drawn;
    }
    return QString();
}

void VWQP_DM::refreshActors()
{
    refreshPointLayerActors();
}

void VWQP_DM::highlightFeature(const QString& featureId, bool render)
{
    bool ok = false;
    const int i = featureId.toInt(&ok, 10);
    // Text that is not a decimal index, or one out of range, highlights nothing.
    if (!ok || i < 0 || i >= m_Data->m_MapRecords.size())
        return;
    const double z = markerDepth();
    const double px = unitsPerPixelAt(z);
    // The marker covers the square's full width and is at least 16 pixels. With px 10 and half
    // width 50, s is 100, only 10 pixels, and is raised to 160.
    double s = 2.0 * halfWidth(mappedValue(i), px, MinimumHalfWidth);
    if (s / px < WqpMinimumMarkerPixels)
        s = WqpMinimumMarkerPixels * px;
    const DataMappingRecord& record = m_Data->m_MapRecords.at(i);
    double centre[3] = { record.m_X, record.m_Y, z };
    SiteMarks::highlight(centre, s, render);
}

bool VWQP_DM::onFeaturePicked(const QString& featureId)
{
    SiteMarks::clearHoverLabel();
    // Display mode 3 shows no hover label. The previous hover label is cleared in every case.
    if (m_Data->m_LabelDisplay == 3)
        return false;
    bool ok = false;
    const int i = featureId.toInt(&ok, 10);
    QString text;
    double anchor[3] = { 0.0, 0.0, 0.0 };
    double p = 1.0;
    if (ok && i >= 0 && i < m_Data->m_MapRecords.size()) {
        const double z = markerDepth();
        const double px = unitsPerPixelAt(z);
        // Unlike the drawn squares, the floor applies to the result, not to each end of the size
        // range.
        const double h = std::max(MinimumHalfWidth, halfWidth(mappedValue(i), px, 0.0));
        // p is at least half a map unit, so both offsets stay visible when zoomed far in.
        p = std::max(0.5, px);
        const DataMappingRecord& record = m_Data->m_MapRecords.at(i);
        anchor[0] = record.m_X + h + p;
        // The label sits 10 pixels above the site.
        anchor[1] = record.m_Y + 10.0 * p;
        anchor[2] = z;
        text = labelText(i);
    }
    static const double white[3] = { 1.0, 1.0, 1.0 };
    // For an id that names no record, the call still goes out, with empty text, anchor 0,0,0 and p
    // = 1.
    return SiteMarks::showHoverLabel(text, anchor, p, m_Data->m_Opacity / 100.0, white);
}
