// The data-map visual: the symbol textures, the lookup table of the classes, the sized and classed
// squares with their labels, the record of a picked cell, the selection cross and the hover label.
#include "layers/grids/VDM.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/XObjectItem.h"
#include "framework/labelQuads.h"
#include "layers/grids/ZDM.h"

#include <vtkFloatArray.h>
#include <vtkGeometryFilter.h>
#include <vtkLookupTable.h>
#include <vtkObject.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>

namespace {

// Depth grows downward with the layer number: layerDepth is m_Layer times this, so layer 3 lies at
// -60.
constexpr double DMHeightPerLayer = -20.0;
constexpr int DMMarkerLift = 50;            // layers above the symbols: 1000 map units
// The smallest width, in pixels, of the highlight square drawn by highlightFeature.
constexpr double DMMinimumMarkerPixels = 16.0;

// The size table entry of an index, held inside the table.
double dmSymbolPixels(const ClassificationParameters& classes, int index)
{
    // An index outside 0..9 reads the nearest end of the table: -1 reads entry 0 and 12 reads
    // entry 9.
    return classes.m_SymbolSizes[std::clamp(index, 0, 9)];
}

// The slope of the squared half-width over the value, and the lowest break.
struct DMSizeRamp
{
    double lowest = 0.0;
    double slope = 0.0;
    double start = 0.0;    // the value at the lowest break
};

// The squared half-width rises linearly from a at the lowest break to b at the highest. For
// example, lowest 0, highest 100, a 4 and b 404 give slope 4, so value 50 gets 204 and a
// half-width of about 14.3. When the highest break is not above the lowest, the slope is 0 and
// every value gets a.
DMSizeRamp dmRamp(const ClassificationParameters& classes, double a, double b)
{
    DMSizeRamp ramp;
    double highest = 0.0;
    classes.getRange(ramp.lowest, highest);
    ramp.slope = highest > ramp.lowest ? (b - a) / (highest - ramp.lowest) : 0.0;
    ramp.start = a;
    return ramp;
}

// The value as labels and the property table write it: rounded to 6 decimals, 6 significant
// digits, upper-case exponent.
QString dmValueText(double value)
{
    // The value is rounded to six decimals before formatting. For example, 1234567 gives
    // "1.23457E+06", and simplified trims the spaces around the text.
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, 6), 0, 'G', 6).simplified();
}

} // namespace

VDM::VDM(XObjectItem* item, ZDM* data)
    : VClassedLayer(item, data)
    , m_Data(data)
{
    // One texture per symbol code from 0 to SymbolCount-1. The visual owns them and the destructor
    // deletes them.
    for (int code = 0; code < SymbolCount; ++code)
        m_SymbolTextures[code] = XUtility::imageToTexture(ZDM::symbolImage(code));
}

VDM::~VDM()
{
    for (vtkTexture*& texture : m_SymbolTextures) {
        if (texture)
            texture->Delete();
        // Each slot is set to null after its texture is deleted, so no slot is left pointing at a
        // deleted texture.
        texture = nullptr;
    }
}

double VDM::layerDepth() const
{
    return m_Data->m_Layer * DMHeightPerLayer;
}

double VDM::markerDepth() const
{
    // The product is formed in float and then widened. For layer 3 it is (3-50)·-20 = 940, above
    // the symbols at -60.
    return double(float(m_Data->m_Layer - DMMarkerLift) * float(DMHeightPerLayer));
}

double VDM::unitsPerPixelAt(double z) const
{
    // Without a canvas, one map unit counts as one pixel.
    return g_AppData && g_AppData->m_Canvas ? g_AppData->m_Canvas->worldUnitsPerPixel(z) : 1.0;
}

double VDM::symbolHalfWidth(double value, double s) const
{
    const ClassificationParameters& classes = m_Data->currentClasses();
    // a and b are squared half-widths in map units, each at least 2.0. Taking the square root of
    // the ramp therefore gives a symbol area that is linear in the value.
    const double a = std::max(2.0, std::pow(dmSymbolPixels(classes, classes.m_MinSizeIndex) * s, 2));
    const double b = std::max(2.0, std::pow(dmSymbolPixels(classes, classes.m_MaxSizeIndex) * s, 2));
    const DMSizeRamp ramp = dmRamp(classes, a, b);
    // A value below the lowest break makes the ramp negative. The ramp is clamped to zero, so the
    // half-width is 0.
    return std::sqrt(std::max(0.0, (value - ramp.lowest) * ramp.slope + ramp.start));
}

bool VDM::showsInView()
{
    // The layer shows only while one pixel at its depth covers fewer map units than
    // HiddenUnitsPerPixel, that is, when the view is zoomed in far enough.
    return unitsPerPixelAt(layerDepth()) < HiddenUnitsPerPixel;
}

void VDM::drawLayer()
{
    // The table must be built first, because drawSymbols hands m_LookupTable to the squares'
    // actor.
    buildLookupTable();
    drawSymbols();
}

void VDM::buildLookupTable()
{
    if (m_LookupTable)
        m_LookupTable->Delete();
    m_LookupTable = vtkLookupTable::New();
    const QList<QColor> colours = m_Data->currentClasses().m_ClassColors.values();
    const int n = colours.size();
    // The table keeps at least one entry even when there are no classes.
    m_LookupTable->SetNumberOfTableValues(std::max(n, 1));
    for (int k = 0; k < n; ++k)
        m_LookupTable->SetTableValue(k, colours[k].redF(), colours[k].greenF(), colours[k].blueF(), 1.0);
    m_LookupTable->SetRange(0.0, std::max(n - 1, 0));
    m_LookupTable->Build();
}

void VDM::drawSymbols()
{
    const ClassificationParameters& classes = m_Data->currentClasses();
    // With fewer than two classes nothing is drawn, and the props Rebuild emptied stay empty.
    if (classes.m_ClassColors.size() < 2)
        return;
    double view[4] = {};
    // The view is read as xmin, ymin, xmax, ymax, the order the test on each record uses.
    if (g_AppData)
        g_AppData->GetViewExtent(&view[0], &view[1], &view[2], &view[3], true);
    const double z = layerDepth();
    double s = unitsPerPixelAt(z);
    const double minPixels = dmSymbolPixels(classes, classes.m_MinSizeIndex);
    const double maxPixels = dmSymbolPixels(classes, classes.m_MaxSizeIndex);
    double a = std::pow(minPixels * s, 2);
    double b = std::pow(maxPixels * s, 2);
    // When the smallest symbol would fall under the 2.0 floor, s is reset to 2/minPixels; for
    // example, 8 pixels give s = 0.25. If b is also floored, its reset wins. The new s sets the
    // label offset and the zoom test for labels.
    if (a < 2.0) {
        a = 2.0;
        s = 2.0 / minPixels;
    }
    if (b < 2.0) {
        b = 2.0;
        s = 2.0 / maxPixels;
    }
    const DMSizeRamp ramp = dmRamp(classes, a, b);
    // Label mode 2 always labels and mode 1 labels only when zoomed in below
    // ZoomedInUnitsPerPixel. Both require a label type above 0.
    const bool labelled = m_Data->m_LabelType > 0
        && (m_Data->m_LabelMode == 2 || (m_Data->m_LabelMode == 1 && s < ZoomedInUnitsPerPixel));

    const int warnings = vtkObject::GetGlobalWarningDisplay();
    // Global VTK warnings are turned off while the geometry is built, and the saved setting is
    // restored afterwards.
    vtkObject::GlobalWarningDisplayOff();
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    auto scalars = vtkSmartPointer<vtkFloatArray>::New();
    QStringList labels;
    QList<ZPoint3D> anchors;
    // The texture corners run top-left, top-right, bottom-right, bottom-left, the same order in
    // which each square's points are inserted.
    static const float corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    int drawn = 0;
    for (int i = 0; i < m_Data->m_Records.size(); ++i) {
        const double v = m_Data->recordValue(i);
        const int k = m_Data->classIndex(v);
        DataMappingRecord& record = m_Data->m_Records[i];
        const double x = record.m_X;
        const double y = record.m_Y;
        // The flags are written for every record, including skipped ones, because pickedFeatureId
        // counts the records with m_Drawn set.
        record.m_OutsideView = x > view[2] || y > view[3] || x < view[0] || y < view[1];
        record.m_InVisibleClass = k >= 0;
        // A negative class index means the value lies in no visible class.
        record.m_Drawn = !record.m_OutsideView && k >= 0;
        if (!record.m_Drawn)
            continue;
        const double r = std::sqrt(std::max(0.0, (v - ramp.lowest) * ramp.slope + ramp.start));
        points->InsertNextPoint(x - r, y + r, z);
        points->InsertNextPoint(x + r, y + r, z);
        points->InsertNextPoint(x + r, y - r, z);
        points->InsertNextPoint(x - r, y - r, z);
        for (const float* corner : corners) {
            coords->InsertNextTypedTuple(corner);
            // All four corners carry the class index, so the whole square takes lookup entry k.
            scalars->InsertNextValue(float(k));
        }
        if (labelled) {
            labels << labelText(i);
            // Each label is anchored at the square's right edge plus one pixel, level with its
            // centre.
            anchors << ZPoint3D(x + r + s, y, z);
        }
        ++drawn;
    }
    vtkObject::SetGlobalWarningDisplay(warnings);
    // When no record is drawn, no actor or labels are added.
    if (drawn == 0)
        return;

    if (!labels.isEmpty() && g_AppData) {
        double white[3] = { 1.0, 1.0, 1.0 };
        // Opacity is held as a percentage and is scaled to 0..1 for the labels.
        addTextLabels(m_FourthProps, labels, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, white,
            m_Data->m_Opacity / 100.0);
    }
    auto grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    grid->Allocate(drawn);
    for (int j = 0; j < drawn; ++j) {
        // Cell j uses points 4j to 4j+3 in the order they were inserted, so a cell id is the
        // record's position among the drawn records.
        const vtkIdType ids[4] = { 4 * j, 4 * j + 1, 4 * j + 2, 4 * j + 3 };
        grid->InsertNextCell(VTK_POLYGON, 4, ids);
    }
    grid->SetPoints(points);
    grid->GetPointData()->SetTCoords(coords);
    grid->GetPointData()->SetScalars(scalars);
    auto filter = vtkSmartPointer<vtkGeometryFilter>::New();
    filter->SetInputData(grid);
    filter->Update();
    auto data = vtkSmartPointer<vtkPolyData>::New();
    // The filter's output is shallow-copied into poly data that the actor keeps.
    data->ShallowCopy(filter->GetOutput());
    // The symbol type is clamped, so an out-of-range type takes the first or the last texture.
    vtkTexture* texture = m_SymbolTextures[std::clamp(classes.m_SymbolType, 0, SymbolCount - 1)];
    addRangedPolyDataActor(data, m_MainProps, m_LookupTable, m_Data->m_Opacity, 0.0, 0.0f, 0.0f, 1.0, 1.0, 1.0,
        texture, true, false);
}

QString VDM::labelText(int index) const
{
    if (index < 0 || index >= m_Data->m_Records.size())
        return QString();
    const DataMappingRecord& record = m_Data->m_Records[index];
    // Types 1 to 4 label with the ID, the average, the minimum or the maximum; any other type
    // gives no label.
    switch (m_Data->m_LabelType) {
    case 1: return QString::number(record.m_ID);
    case 2: return dmValueText(record.m_Average);
    case 3: return dmValueText(record.m_MinValue);
    case 4: return dmValueText(record.m_MaxValue);
    default: return QString();
    }
}

QString VDM::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    Q_UNUSED(prop);
    // The cell id is matched by counting drawn records in order. For example, if record 0 is
    // drawn, record 1 is not and record 2 is, cell 1 returns "2". The flags come from the last
    // drawSymbols.
    vtkIdType drawn = 0;
    for (int i = 0; i < m_Data->m_Records.size(); ++i) {
        if (!m_Data->m_Records[i].m_Drawn)
            continue;
        if (drawn == cellId)
            return QString::number(i);
        ++drawn;
    }
    return QString();
}

void VDM::refreshActors()
{
    // The shared point-layer actor refresh is used as it stands.
    refreshPointLayerActors();
}

void VDM::highlightFeature(const QString& featureId, bool render)
{
    bool ok = false;
    // The id is parsed as a decimal record index; text that does not parse, or an index out of
    // range, draws no highlight.
    const int i = featureId.toInt(&ok, 10);
    if (!ok || i < 0 || i >= m_Data->m_Records.size() || !g_AppData || !g_AppData->m_Canvas)
        return;
    const double v = m_Data->recordValue(i);
    // A record in a hidden class is not highlighted.
    if (m_Data->classIndex(v) < 0)
        return;
    const double z = markerDepth();
    const double s = unitsPerPixelAt(z);
    double h = 2.0 * symbolHalfWidth(v, s);
    // The highlight is at least 16 pixels wide. For example, s 2 and h 20 give 10 pixels, so h is
    // raised to 32.
    if (h / s < DMMinimumMarkerPixels)
        h = DMMinimumMarkerPixels * s;
    const DataMappingRecord& record = m_Data->m_Records[i];
    double centre[3] = { record.m_X, record.m_Y, z };
    SiteMarks::highlight(centre, h, render);
}

bool VDM::onFeaturePicked(const QString& featureId)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return false;
    SiteMarks::clearHoverLabel();
    // The hover label is cleared first, so label mode 3 leaves none shown.
    if (m_Data->m_LabelMode == 3)
        return false;
    bool ok = false;
    const int i = featureId.toInt(&ok, 10);
    QString text;
    double anchor[3] = { 0.0, 0.0, 0.0 };
    double w = 1.0;
    if (ok && i >= 0 && i < m_Data->m_Records.size()) {
        const ClassificationParameters& classes = m_Data->currentClasses();
        const double z = markerDepth();
        const double s = unitsPerPixelAt(z);
        const double rmin = s * dmSymbolPixels(classes, classes.m_MinSizeIndex);
        const double rmax = s * dmSymbolPixels(classes, classes.m_MaxSizeIndex);
        // Unlike drawSymbols, the ramp is fed unsquared widths, so this offset is linear in the
        // value and is at least 2.0.
        const DMSizeRamp ramp = dmRamp(classes, rmin, rmax);
        // Linear in the value, unlike the symbols.
        const double r = std::max(2.0, (m_Data->recordValue(i) - ramp.lowest) * ramp.slope + rmin);
        // w is one pixel in map units, at least 0.1. The label sits r + w to the right of the
        // point and 10w above it.
        w = std::max(0.1, s);
        const DataMappingRecord& record = m_Data->m_Records[i];
        anchor[0] = record.m_X + r + w;
        anchor[1] = record.m_Y + 10.0 * w;
        anchor[2] = z;
        text = labelText(i);
    }
    // An id that cannot be used still calls showHoverLabel, with empty text at the origin.
    return SiteMarks::showHoverLabel(text, anchor, w, m_Data->m_Opacity / 100.0);
}
