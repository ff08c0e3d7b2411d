// The attribute table and the cross-section baselines of a well collection.
#include "layers/wells/ZStationData.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"

#include <cmath>
#include <limits>

namespace {

// Rounds first, then formats with exactly that many decimals: 3.14159 with 2 decimals gives
// "3.14".
QString fixed(double value, int decimals)
{
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, decimals), 0, 'f', decimals, QLatin1Char(' '));
}

} // namespace

// Rebuilds the column lists from empty. Lengths are labelled in metres only for unit system 2, and
// in feet otherwise, including when no user is signed in. The alias column's header is the name of
// the filter's alias source, or empty without application data.
void ZStationData::FillAttributeTable(AttributeTableModel* model)
{
    model->m_HeaderTexts.clear();
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    model->m_HeaderToolTips.clear();

    const QString unit = g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2 ? QStringLiteral("[m]")
                                                                             : QStringLiteral("[ft]");
    const QString aliasSource = g_AppData
        ? g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(QString::number(m_FilterOptions.m_AliasSourceID))
        : QString();
    model->m_HeaderTexts = QStringList { QStringLiteral("Well ID"), aliasSource, QStringLiteral("Well Name"),
        QStringLiteral("Longitude"), QStringLiteral("Latitude"), QStringLiteral("WL Measurement\nFrequency"),
        QStringLiteral("Owner"), QStringLiteral("Ground Surface\nElevation ") + unit,
        QStringLiteral("Reference Point\nElevation ") + unit, QStringLiteral("Well\nDepth ") + unit,
        QStringLiteral("Min Perforated\nDepth ") + unit, QStringLiteral("Max Perforated\nDepth ") + unit };
    // Every column starts as kind 5 and width 70; the lines after widen columns 5, 2, 7, 8, 10 and
    // 11, so column 9 keeps 70.
    for (int column = 0; column < model->m_HeaderTexts.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(70);
        model->m_HeaderToolTips.append(QStringLiteral("Click header to sort\nDrag header to move column"));
    }
    model->m_ColumnWidths[5] = 120;
    model->m_ColumnWidths[2] = 150;
    for (int column : { 7, 8, 10, 11 })
        model->m_ColumnWidths[column] = 100;
    model->m_LatitudeColumn = 4;
    model->m_LongitudeColumn = 3;
    model->m_IdColumn = 0;
    // Column 1 is left out of the numeric columns and is not sorted as a number.
    model->m_NumericColumns = QList<int> { 4, 3, 7, 8, 9, 10, 11 };

    model->m_Cells.clear();
    // Only displayed wells get rows. Each appends 13 values: a 0 ahead of its twelve column
    // values.
    for (const WellData& well : qAsConst(m_Wells)) {
        if (!well.Displayed)
            continue;
        // Missing lengths, and lengths whose unit cannot be converted, stay empty.
        const std::optional<double> factor = UnitFactor::length(well.LengthUnitID);
        auto length = [factor](double value) {
            // A length of 100 with a factor of 0.3048 shows as "30.48".
            return value == NoValue || !factor ? QString() : fixed(value * *factor, 2);
        };
        model->m_Cells << 0 << well.WellID << m_AliasList.m_IDToName.value(QString::number(well.WellID))
                       << well.WellName << fixed(well.Longitude, 6) << fixed(well.Latitude, 6)
                       << attributeName(well.FrequencyID, 1) << well.Owner << length(well.GSElevation)
                       << length(well.RPElevation) << length(well.WellDepth) << length(well.MinPerforatedDepth)
                       << length(well.MaxPerforatedDepth);
    }
}

// Needs at least one displayed well and warns otherwise. The new baseline is horizontal, runs
// through an anchor well and spans the view width divided by 1.1, centred on the view.
bool ZStationData::createCrossSectionBaseline()
{
    if (DisplayedSiteCount() == 0) {
        XPrompt::warning(GAppData::dialogParent(),
            g_AppData ? g_AppData->m_ApplicationName : QString(),
            QStringLiteral("At least one well is required for a cross section."), QMessageBox::Ok);
        return false;
    }
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    if (g_AppData)
        g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    const double cx = (xmin + xmax) / 2.0;
    const double cy = (ymin + ymax) / 2.0;
    // For a view from x 0 to 110, half is 50, so the line runs from x 5 to x 105.
    const double half = (xmax - xmin) / 1.1 / 2.0;
    const double x1 = cx - half;
    const double x2 = cx + half;

    // The anchor is the picked well when that well is displayed; otherwise it is the displayed
    // well nearest the view centre, compared by squared distance.
    const WellData* anchor = nullptr;
    if (const auto* item = qobject_cast<const XStationItem*>(m_Item)) {
        const WellData* picked = findWell(item->m_PickedWellID);
        if (picked && picked->Displayed)
            anchor = picked;
    }
    if (!anchor) {
        double nearest = std::numeric_limits<double>::max();
        for (const WellData& well : qAsConst(m_Wells)) {
            if (!well.Displayed)
                continue;
            const double dx = well.MapX - cx;
            const double dy = well.MapY - cy;
            if (dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                anchor = &well;
            }
        }
    }

    auto* baseline = new CrossSectionBaseline;
    baseline->m_Owner = this;
    const double xw = anchor->MapX;
    const double yw = anchor->MapY;
    QList<ZVertex2D>& vertices = baseline->m_Vertices;
    // A single displayed well gives three vertices: both ends and the well.
    if (DisplayedSiteCount() == 1) {
        vertices << ZVertex2D(0, x1, yw) << ZVertex2D(anchor->WellID, xw, yw) << ZVertex2D(0, x2, yw);
    } else {
        // The outer pair on each side is added unless the anchor lies within 0.1 of both that
        // end's x and the view's y bound on that side; each pair adds a midpoint and the end.
        if (std::fabs(xw - x1) > 0.1 || std::fabs(yw - ymin) > 0.1)
            vertices << ZVertex2D(0, x1, yw) << ZVertex2D(0, (xw + x1) / 2.0, yw);
        vertices << ZVertex2D(anchor->WellID, xw, yw);
        if (std::fabs(xw - x2) > 0.1 || std::fabs(yw - ymax) > 0.1)
            vertices << ZVertex2D(0, (xw + x2) / 2.0, yw) << ZVertex2D(0, x2, yw);
    }
    // Only the anchor well is recorded among the baseline's wells.
    baseline->m_WellIDs.append(anchor->WellID);
    m_Baselines.append(baseline);
    computeBaselineExtent();
    updateBaselines();
    return true;
}

// Returns the first baseline with that id, or null.
CrossSectionBaseline* ZStationData::findBaseline(const QString& id) const
{
    for (CrossSectionBaseline* baseline : m_Baselines) {
        if (baseline->m_id == id)
            return baseline;
    }
    return nullptr;
}

// Counts vertices across visible baselines in list order. With a visible baseline A of 3 vertices,
// a hidden B and a visible C of 4, indexes 0 to 2 give A, 3 to 6 give C, and 7 gives an empty id.
QString ZStationData::baselineIdAtVertex(int index) const
{
    if (index < 0)
        return QString();
    int first = 0;
    for (const CrossSectionBaseline* baseline : m_Baselines) {
        if (!baseline->m_Visible)
            continue;
        const int count = baseline->m_Vertices.size();
        if (index < first + count)
            return baseline->m_id;
        first += count;
    }
    return QString();
}

void ZStationData::updateBaselines()
{
    for (CrossSectionBaseline* baseline : qAsConst(m_Baselines))
        baseline->UpdateGeometry();
}

// Only visible baselines with at least two vertices count. When none does, m_Extents keeps its
// previous values.
void ZStationData::computeBaselineExtent()
{
    bool found = false;
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    for (const CrossSectionBaseline* baseline : qAsConst(m_Baselines)) {
        if (!baseline->m_Visible || baseline->m_Vertices.size() < 2)
            continue;
        for (const ZVertex2D& vertex : baseline->m_Vertices) {
            // The first vertex seeds all four bounds, so the bounds are not pulled towards 0.
            if (!found) {
                xmin = xmax = vertex.m_X;
                ymin = ymax = vertex.m_Y;
                found = true;
            }
            xmin = qMin(xmin, vertex.m_X);
            xmax = qMax(xmax, vertex.m_X);
            ymin = qMin(ymin, vertex.m_Y);
            ymax = qMax(ymax, vertex.m_Y);
        }
    }
    if (!found)
        return;
    m_Extents[0] = xmin;
    m_Extents[1] = ymin;
    m_Extents[2] = xmax;
    m_Extents[3] = ymax;
}
