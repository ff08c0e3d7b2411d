// The property table of a data map: the picked site's figures in the layout of the map's data type.
#include "layers/grids/XDMPropertyTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XObjectList.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/ZDM.h"

namespace {

QString dmMeasured(double value, const QString& unit)
{
    // The value is rounded to 6 decimals before 6 significant digits are taken, so small values
    // lose digits. For example, 0.0000123456 becomes 0.000012 and shows as "1.2E-05 [mg/L]"; 'G'
    // writes an upper-case E. The unit comes in already bracketed.
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, 6), 0, 'G', 6) + QStringLiteral(" ") + unit;
}

QString dmDegrees(double value)
{
    // Always six fixed decimals: 35.1 shows as "35.100000".
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

QString dmPerforation(double depth, const QString& unit)
{
    // The no-data value is compared exactly. Any other depth gets three fixed decimals, so 12.5
    // shows as "12.500 [ft]".
    if (depth == DataMappingRecord::NoData)
        return QStringLiteral("N/A");
    return QStringLiteral("%1 %2").arg(QString::number(XUtility::roundToDecimals(depth, 3), 'f', 3), unit);
}

} // namespace

XDMPropertyTable::XDMPropertyTable(XDMItem* item, QWidget* parent)
    : DataMapPropertyTable(item, parent)
    , m_Item(item)
{
    // A new table starts empty, with only the two header columns.
    clearRecord();
}

void XDMPropertyTable::clearRecord()
{
    // Columns and headers are set again on each clear.
    clearContents();
    setRowCount(0);
    setColumnCount(2);
    setColumns(tr("Property"), tr("Value"));
}

void XDMPropertyTable::showRecord(int index)
{
    ZDM* d = m_Item ? m_Item->m_DMData : nullptr;
    // While the map or an ancestor is unchecked, the table keeps whatever it showed.
    if (!d || !m_Item->isCheckedUpToRoot())
        return;
    // -1 is resolved through m_Key to the first record with that id, so the site is found again
    // even when a new download reordered the records.
    if (index < 0 && !d->m_Records.isEmpty()) {
        for (int i = 0; i < d->m_Records.size() && index < 0; ++i) {
            if (d->m_Records[i].m_IDText == m_Key)
                index = i;
        }
    }
    // No match, or an index out of range, empties the table. m_Key is kept, so a later download
    // can still find the site.
    if (index < 0 || index >= d->m_Records.size()) {
        clearRecord();
        return;
    }
    const DataMappingRecord& record = d->m_Records[index];
    m_Key = record.m_IDText;
    XObjectList* tree = g_AppData ? g_AppData->m_ObjectList : nullptr;
    // The application's pick and the highlight follow the shown record only while this map is the
    // tree's selected item. The record's index, as text, serves as the feature id.
    if (tree && tree->selectedXItem() == m_Item) {
        g_AppData->m_SelectedFeatureID = QString::number(index);
        if (m_Item->m_DMVisual)
            m_Item->m_DMVisual->highlightFeature(QString::number(index), false);
    }

    const QString unit = QStringLiteral("[") + d->unitText() + QStringLiteral("]");
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    // Dates are written as month/day/four-digit year, joined by " - ".
    const QString span = d->displayStartDate().toString(dateForm) + QStringLiteral(" - ")
        + d->displayEndDate().toString(dateForm);
    const QString spanTip = tr("This is the time frame for which the measured values\nare aggregated and displayed");
    const QString averageTip = tr("The average measured value within the time span.");
    const QString minTip = tr("The minimum measured value within the time span.");
    const QString maxTip = tr("The maximum measured value within the time span.");
    QList<DataRow> rows;
    // The "Number of Values" row appears only for a positive count.
    const bool counted = record.m_ValueCount > 0;
    const QString count = QString::number(record.m_ValueCount);
    // Production shows one volume row taken from m_Average, with 12 significant digits, and no min
    // or max rows.
    if (d->m_DataType == ZDM::Production) {
        rows = { { tr("Well ID"), record.m_IDText, {} }, { tr("Well Name"), record.m_SiteName, {} },
            { tr("Property"), d->dataName(), {} }, { tr("Time Span"), span, spanTip + QStringLiteral(".") },
            { tr("Volume"),
                QStringLiteral("%1").arg(XUtility::roundToDecimals(record.m_Average, 12), 0, 'G', 12)
                    + QStringLiteral(" ") + unit,
                tr("The production volume within the time span.") } };
    } else if (d->m_DataType == ZDM::LevelElevation || d->m_DataType == ZDM::LevelDepth) {
        // The level rows append a period to the span tooltip; the quality branch below uses it
        // without one.
        rows = { { tr("Well ID"), record.m_IDText, {} }, { tr("Well Name"), record.m_SiteName, {} },
            { tr("Property"), d->dataName(), {} }, { tr("Time Span"), span, spanTip + QStringLiteral(".") },
            { tr("Average Value"), dmMeasured(record.m_Average, unit), averageTip },
            { tr("Min Value"), dmMeasured(record.m_MinValue, unit), minTip },
            { tr("Max Value"), dmMeasured(record.m_MaxValue, unit), maxTip } };
        if (counted)
            rows.append({ tr("Number of Values"), count, {} });
    } else {
        rows = { { tr("Well/Station ID"), record.m_IDText, {} }, { tr("Well/Station Name"), record.m_SiteName, {} },
            { tr("Analyte"), d->dataName(), {} } };
        // The method row appears only for a non-negative method id, with the name looked up by the
        // id written as text.
        if (record.m_MeasurementMethod >= 0 && g_AppData) {
            rows.append({ tr("Measurement Method"),
                g_AppData->m_MeasurementMethodList.m_IDToName.value(QString::number(record.m_MeasurementMethod)),
                {} });
        }
        rows.append({ tr("Time Span"), span, spanTip });
        rows.append({ tr("Average Value"), dmMeasured(record.m_Average, unit), averageTip });
        rows.append({ tr("Min Value"), dmMeasured(record.m_MinValue, unit), minTip });
        rows.append({ tr("Max Value"), dmMeasured(record.m_MaxValue, unit), maxTip });
        if (counted)
            rows.append({ tr("Number of Values"), count, {} });
    }
    // Every data type ends with the position, at six decimals.
    rows.append({ tr("Latitude"), dmDegrees(record.m_Latitude), {} });
    rows.append({ tr("Longitude"), dmDegrees(record.m_Longitude), {} });
    // Perforation depths are shown only for level maps, in the map's unit.
    if (d->m_DataType == ZDM::LevelElevation || d->m_DataType == ZDM::LevelDepth) {
        rows.append({ tr("Min. Perforation Depth"), dmPerforation(record.m_MinPerforation, unit), {} });
        rows.append({ tr("Max. Perforation Depth"), dmPerforation(record.m_MaxPerforation, unit), {} });
    }
    showDataRows(rows);
}
