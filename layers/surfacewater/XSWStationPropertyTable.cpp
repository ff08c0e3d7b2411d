// The property table of a station collection: the values of the picked station.
#include "layers/surfacewater/XSWStationPropertyTable.h"

#include "app/GAppData.h"
#include "framework/CoordinateText.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QHeaderView>
#include <QPixmap>

namespace {

// The labels are indexed by row. Entry 0 is the section heading, and entries 1 to 7 name the value
// rows in the same order as the values array built in showFeature.
const char* const SWPropertyLabels[XSWStationPropertyTable::RowCount] = { "Station Data", "ID", "Station Name",
    "Latitude", "Longitude", "Station Group", "Station Type", "County" };

// The name of an id in a lookup list; empty for an id below 1 and for one the list does not know.
QString swLookupName(const DBGetMappedList& list, int id)
{
    return id >= 1 ? list.m_IDToName.value(QString::number(id)) : QString();
}

} // namespace

XSWStationPropertyTable::XSWStationPropertyTable(XSWStationItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_pSWStationItem(item)
{
    setColumns(tr("Property"), tr("Value"));
    setRowCount(RowCount);
    setSectionItem(SectionRow, tr(SWPropertyLabels[SectionRow]), sectionOpen());
    // The section row's value cell is enabled but neither selectable nor editable, so it only
    // fills the row beside the heading.
    auto* value = new QTableWidgetItem;
    value->setFlags(Qt::ItemIsEnabled);
    value->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItem(SectionRow, 1, value);
    // The same empty indicator pixmap is handed to every label row below the heading.
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int row = SectionRow + 1; row < RowCount; ++row)
        setReadOnlyItem(row, 0, tr(SWPropertyLabels[row]), true, &nothing);
    // Hides or shows the value rows according to the stored flag, before any station is shown.
    applySection();
    connect(this, &QTableWidget::cellClicked, this, &XSWStationPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

bool XSWStationPropertyTable::sectionOpen() const
{
    const ZSWStationData* data = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    // With no collection the section counts as open. Flag index 1 is also the one the setting
    // table maps to its General section, so both tables open and close together.
    return !data || data->m_SectionExpanded[1];
}

void XSWStationPropertyTable::applySection()
{
    const bool open = sectionOpen();
    setSectionIndicator(SectionRow, open);
    for (int row = SectionRow + 1; row < RowCount; ++row)
        setRowHidden(row, !open);
}

void XSWStationPropertyTable::CellClicked(int row, int column)
{
    ZSWStationData* data = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    // Only a click on the heading's label cell toggles, and only when a collection exists to hold
    // the flag.
    if (row != SectionRow || column != 0 || !data)
        return;
    // The flag lives in the collection, not in the table, so the new state outlives this widget.
    data->m_SectionExpanded[1] = !data->m_SectionExpanded[1];
    applySection();
}

void XSWStationPropertyTable::showFeature(const QString& featureId)
{
    m_FeatureId = featureId;
    const ZSWStationData* data = m_pSWStationItem ? m_pSWStationItem->m_CollectionData : nullptr;
    const bool open = sectionOpen();
    // The default iterator is never compared on its own: when data is null the condition below
    // returns before the comparison.
    const auto found = data ? data->m_Stations.constFind(featureId) : QMap<QString, SWStationData>::const_iterator();
    // Any missing piece blanks the value cells but keeps each row's visibility matching the
    // section state.
    if (!data || !g_AppData || found == data->m_Stations.constEnd()) {
        for (int row = SectionRow + 1; row < RowCount; ++row)
            setReadOnlyItem(row, 1, QString(), open);
        return;
    }
    const SWStationData& station = found.value();
    // values[i] goes to row i + 1, so this order must match SWPropertyLabels from "ID" to
    // "County".
    const QString values[RowCount - 1] = { QString::number(station.SWStationID), station.Name,
        CoordinateText::degrees(station.Latitude), CoordinateText::degrees(station.Longitude),
        swLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID),
        swLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID),
        swLookupName(g_AppData->m_DBCountyList, station.CountyID) };
    for (int row = SectionRow + 1; row < RowCount; ++row)
        setReadOnlyItem(row, 1, values[row - 1], open);
}
