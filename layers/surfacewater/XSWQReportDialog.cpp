// The quality export of a station collection: the "Stations" sheet and the stations' quality
// sheets, the choices kept in the collection's quality-export record.
#include "layers/surfacewater/XSWQReportDialog.h"

#include "charts/chartOptions.h"
#include "layers/surfacewater/SWQualitySheet.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetBook.h"

// The dialog template is instantiated once here; the header's extern declaration keeps every other
// file that includes it from instantiating it again.
template class SiteQualityReportDialog<XSWStationItem, ZSWStationData, SurfaceWaterReportData, chartOptions>;

namespace {

using SWQReportRecord = SurfaceWaterReportData;

// Wires the generic dialog to surface water. It says where the quality-export record and the
// quality chart options sit in the collection, and which record fields hold the choices and the
// time range. The Stations sheet lists the ids the export book gives for the collection. Those ids
// pass unchanged as the stations to write. Each station gets a plain new sheet of the given name,
// filled by the quality sheet writer.
const XSWQReportDialog::Kind stationQualityExport = {
    &ZSWStationData::m_SWQReportData, &ZSWStationData::m_WaterParameterChartOptions,
    &SWQReportRecord::m_Initialized, &SWQReportRecord::m_OpenExportedFile, &SWQReportRecord::m_SelectedAnalytesOnly,
    &SWQReportRecord::m_AnalyteGroupGUID, &SWQReportRecord::m_SelectedAnalyteIDs,
    &SWQReportRecord::m_StartTime, &SWQReportRecord::m_EndTime,
    [](const XSWStationItem& item) { return SWStationExportBook::exportedStationIDs(*item.m_CollectionData); },
    &SWStationExportBook::writeStationsSheet,
    [](const QStringList& stationIDs) { return stationIDs; },
    [](SpreadsheetBook& book, const QString& name) { return book.addSheet(name); },
    &SWQualitySheet::write,
};

} // namespace

XSWQReportDialog::XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : SiteQualityReportDialog(parent, flags, tr("Export Surface Water Data"), MaxAnalytes, stationQualityExport)
{
    // Keeps the width the layout gives and only sets the height to 450.
    resize(width(), 450);
}
