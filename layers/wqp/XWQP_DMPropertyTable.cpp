// The property table of a Water Quality Portal data map: the picked
// record's rows.
#include "layers/wqp/XWQP_DMPropertyTable.h"

#include "app/XUtility.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/ZWQP_DM.h"

XWQP_DMPropertyTable::XWQP_DMPropertyTable(XWQP_DMItem* item, QWidget* parent)
    : DataMapPropertyTable(item, parent)
    , m_Item(item)
{
    // The table has two columns: the property name and its value, shown as text.
    setColumnCount(2);
    setColumns(tr("Property"), tr("Value"));
}

void XWQP_DMPropertyTable::showRecord(int index)
{
    const ZWQP_DM* d = m_Item ? m_Item->m_WQPData : nullptr;
    // A missing item or data object, or an index outside the record list (negative, or at or past
    // its size), returns before anything is drawn, so the rows already shown stay.
    if (!d || index < 0 || index >= d->m_MapRecords.size())
        return;
    const DataMappingRecord& record = d->m_MapRecords.at(index);
    // Measured values are rounded to 6 decimals, then written with 'G' and 6 significant digits,
    // so a large value such as 1234567 becomes "1.23457E+06".
    const auto value = [](double v) {
        return QStringLiteral("%1").arg(XUtility::roundToDecimals(v, 6), 0, 'G', 6);
    };
    // Coordinates always get exactly 6 fixed decimals, so 45.5 shows as "45.500000".
    const auto degrees = [](double v) { return QString::number(XUtility::roundToDecimals(v, 6), 'f', 6); };
    QList<DataRow> rows = {
        { tr("Site ID"), record.m_IDText, {} },
        { tr("Site Name"), record.m_SiteName, {} },
        { tr("Analyte"), d->m_Analyte, {} },
        { tr("Average Value"), value(record.m_Average), {} },
        { tr("Min Value"), value(record.m_MinValue), {} },
        { tr("Max Value"), value(record.m_MaxValue), {} },
    };
    // A record with a count of zero gets no count row, so Latitude follows Max Value directly.
    if (record.m_ValueCount >= 1)
        rows.append({ tr("Number of Values"), QString::number(record.m_ValueCount), {} });
    rows.append({ tr("Latitude"), degrees(record.m_Latitude), {} });
    rows.append({ tr("Longitude"), degrees(record.m_Longitude), {} });
    showDataRows(rows);
}
