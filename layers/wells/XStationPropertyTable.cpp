/*
 * Shows the attributes of one well in a fixed two-column table of 24 rows, where row 0 heads the
 * well group and row 15 the site group. A click in column 0 of a group header flips that group's
 * expanded flag in the collection data, and applyGroups then resets both header icons and hides or
 * shows the rows under each header. showFeature fills column 1 from the well found by id,
 * converting lengths with the well's own unit factor and naming codes through the application's
 * lookup lists. With no collection data both groups count as open.
 */
#include "layers/wells/XStationPropertyTable.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Indexed by row: "Well Data" is row 0 and "Well Site" row 15, so the second "ID" at row 16 is the
// well-site id.
const char* const RowLabels[24] = { "Well Data", "ID", "Alias ID", "Name", "Access Mode", "Status", "Latitude",
    "Longitude", "WL Frequency", "Owner", "GS Elevation", "RP Elevation", "Well Depth", "Min Perforated Depth",
    "Max Perforated Depth", "Well Site", "ID", "XYMethod", "Management Zone", "County", "Use", "Type",
    "Bedrock Encountered", "BOA Elevation" };

// The name of a code in a lookup list; an unknown code is entered with the
// empty name, as the lists expect.
QString codeName(DBGetMappedList& list, int code)
{
    const QString key = QString::number(code);
    if (!list.m_IDToName.contains(key))
        list.m_IDToName.insert(key, QString());
    return list.m_IDToName.value(key);
}

} // namespace

XStationPropertyTable::XStationPropertyTable(XStationItem* owner, QWidget* dock)
    : XPropertyTableWidget(dock)
    , m_Owner(owner)
{
    setColumnCount(2);
    setRowCount(24);
    setHorizontalHeaderLabels({ tr("Property"), tr("Value") });
    for (int column = 0; column < 2; ++column)
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 130);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int row = 0; row < 24; ++row) {
        // Both header cells are only enabled, so they are neither selectable nor editable, get a
        // grey background and are spanned across both columns.
        if (row == WellGroupRow || row == SiteGroupRow) {
            auto* group = new QTableWidgetItem(tr(RowLabels[row]));
            group->setFlags(Qt::ItemIsEnabled);
            group->setBackground(QBrush(QColor(240, 240, 240)));
            setItem(row, 0, group);
            auto* value = new QTableWidgetItem;
            value->setFlags(Qt::ItemIsEnabled);
            value->setBackground(QBrush(QColor(240, 240, 240)));
            setItem(row, 1, value);
            setSpan(row, 0, 1, 2);
        } else {
            setReadOnlyItem(row, 0, tr(RowLabels[row]), true, &nothing);
        }
    }
    // Runs before the click connection so the collection's saved open states show from the start.
    applyGroups();
    connect(this, &QTableWidget::cellClicked, this, &XStationPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

void XStationPropertyTable::applyGroups()
{
    const ZStationData* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    const bool wellOpen = !data || data->m_WellDataGroupExpanded;
    const bool siteOpen = !data || data->m_WellSiteGroupExpanded;
    const QString open = QStringLiteral(":/images/IndicatorOpen.png");
    const QString closed = QStringLiteral(":/images/IndicatorClose.png");
    item(WellGroupRow, 0)->setIcon(QIcon(wellOpen ? open : closed));
    item(SiteGroupRow, 0)->setIcon(QIcon(siteOpen ? open : closed));
    // Rows 1 to 14 belong to the well group and rows 16 to 23 to the site group.
    for (int row = WellGroupRow + 1; row < SiteGroupRow; ++row)
        setRowHidden(row, !wellOpen);
    for (int row = SiteGroupRow + 1; row < rowCount(); ++row)
        setRowHidden(row, !siteOpen);
}

void XStationPropertyTable::CellClicked(int row, int column)
{
    ZStationData* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    // Only a column-0 click on one of the two header rows changes anything; any other click
    // returns before the groups are redrawn.
    if (column != 0 || !data)
        return;
    if (row == WellGroupRow)
        data->m_WellDataGroupExpanded = !data->m_WellDataGroupExpanded;
    else if (row == SiteGroupRow)
        data->m_WellSiteGroupExpanded = !data->m_WellSiteGroupExpanded;
    else
        return;
    applyGroups();
}

void XStationPropertyTable::showFeature(const QString& featureId)
{
    // The id is kept even when the collection does not hold it.
    m_FeatureId = featureId;
    ZStationData* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    const bool wellOpen = !data || data->m_WellDataGroupExpanded;
    const bool siteOpen = !data || data->m_WellSiteGroupExpanded;
    // Each value cell gets the open state of its group: rows before 15 the well group's, the rest
    // the site group's.
    auto put = [&](int row, const QString& text) {
        setReadOnlyItem(row, 1, text, row < SiteGroupRow ? wellOpen : siteOpen);
    };
    const auto found = data ? data->m_Wells.constFind(featureId) : QMap<QString, WellData>::const_iterator();
    // A missing collection, well or application data empties rows 1 to 23, leaving the site header
    // row as it is.
    if (!data || found == data->m_Wells.constEnd() || !g_AppData) {
        for (int row = 1; row < rowCount(); ++row) {
            if (row != SiteGroupRow)
                put(row, QString());
        }
        return;
    }
    const WellData& well = found.value();
    // A unit system of 2 gives " [m]"; any other value, or no current user, gives " [ft]".
    const int system = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
    const QString suffix = system == 2 ? QStringLiteral(" [m]") : QStringLiteral(" [ft]");
    const std::optional<double> factor = UnitFactor::length(well.LengthUnitID);
    auto length = [factor, &suffix](double value) {
        // The no-value marker reads "n/a", while an unconvertible unit gives an empty cell, so the
        // two cases stay apart.
        if (value == ZStationData::NoValue)
            return QStringLiteral("n/a");
        // A unit the conversion table cannot convert shows no length.
        if (!factor)
            return QString();
        // Two fixed decimals, e.g. 10.0 with a factor of 0.5 reads "5.00" followed by the suffix.
        return QString::number(value * *factor, 'f', 2) + suffix;
    };
    const QString key = QString::number(well.WellID);
    // As in codeName, an unknown well id is entered into the alias list with an empty alias before
    // it is read.
    if (!data->m_AliasList.m_IDToName.contains(key))
        data->m_AliasList.m_IDToName.insert(key, QString());

    put(1, key);
    put(2, data->m_AliasList.m_IDToName.value(key).simplified());
    put(3, well.WellName);
    put(4, codeName(g_AppData->m_DBAccessModeListX, well.AccessModeID));
    put(5, ZStationData::attributeName(well.WellStatusID, 0));
    // Rounded to six decimals, then printed with six fixed decimals, e.g. 35.1234567 shows as
    // "35.123457".
    put(6, QStringLiteral("%1").arg(XUtility::roundToDecimals(well.Latitude, 6), 0, 'f', 6));
    put(7, QStringLiteral("%1").arg(XUtility::roundToDecimals(well.Longitude, 6), 0, 'f', 6));
    put(8, ZStationData::attributeName(well.FrequencyID, 1));
    put(9, well.Owner);
    put(10, length(well.GSElevation));
    put(11, length(well.RPElevation));
    put(12, length(well.WellDepth));
    put(13, length(well.MinPerforatedDepth));
    put(14, length(well.MaxPerforatedDepth));
    // Row 15 is skipped because it is the site group's header.
    put(16, QString::number(well.WellSiteID));
    put(17, codeName(g_AppData->m_DBXYMethodList, well.XYMethodID));
    put(18, codeName(g_AppData->m_DBManagementZoneList, well.ManagementZoneID));
    put(19, codeName(g_AppData->m_DBCountyList, well.CountyID));
    put(20, codeName(g_AppData->m_DBWellSiteUseList, well.WellSiteUseID));
    put(21, codeName(g_AppData->m_DBWellSiteTypeList, well.WellSiteTypeID));
    // 0 reads "no", 2 reads "yes", and any other value, 1 included, reads "unknown".
    put(22, well.BedrockEncountered == 0 ? QStringLiteral("no")
            : well.BedrockEncountered == 2 ? QStringLiteral("yes") : QStringLiteral("unknown"));
    put(23, length(well.BOAElevation));
}
