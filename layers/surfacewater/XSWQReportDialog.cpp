// The quality export of a station collection: its saved choices, the "Stations" sheet and the
// stations' quality sheets on the shared analyte-export dialog.
#include "layers/surfacewater/XSWQReportDialog.h"

#include "layers/surfacewater/SWQualitySheet.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetBook.h"

XSWQReportDialog::XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : AnalyteExportDialog(parent, flags, tr("Export Surface Water Data"), MaxAnalytes)
{
    resize(width(), 450);
}

ZSWStationData* XSWQReportDialog::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

bool XSWQReportDialog::hasCollection() const
{
    return stationData() != nullptr;
}

AnalyteExportDialog::SavedChoices XSWQReportDialog::savedChoices() const
{
    const SurfaceWaterReportData& saved = stationData()->m_SWQReportData;
    SavedChoices choices;
    choices.stored = saved.m_Initialized != 0;
    choices.openFile = saved.m_OpenExportedFile;
    choices.selectedOnly = saved.m_SelectedAnalytesOnly;
    choices.groupGUID = saved.m_AnalyteGroupGUID;
    choices.analyteNames = saved.m_SelectedAnalyteIDs;
    choices.from = saved.m_StartTime;
    choices.to = saved.m_EndTime;
    return choices;
}

void XSWQReportDialog::storeChoices(const SavedChoices& choices)
{
    SurfaceWaterReportData& saved = stationData()->m_SWQReportData;
    saved.m_SelectedAnalyteIDs = choices.analyteNames;
    saved.m_AnalyteGroupGUID = choices.groupGUID;
    saved.m_StartTime = choices.from;
    saved.m_EndTime = choices.to;
    saved.m_OpenExportedFile = choices.openFile;
    saved.m_Initialized = choices.stored ? 1 : 0;
    saved.m_SelectedAnalytesOnly = choices.selectedOnly;
}

QString XSWQReportDialog::chartMethodID() const
{
    return stationData()->m_WaterParameterChartOptions.m_ParameterID;
}

double XSWQReportDialog::chartStart() const
{
    return stationData()->m_WaterParameterChartOptions.m_X0;
}

double XSWQReportDialog::chartEnd() const
{
    return stationData()->m_WaterParameterChartOptions.m_X1;
}

QStringList XSWQReportDialog::exportedSiteIDs() const
{
    return SWStationExportBook::exportedStationIDs(*stationData());
}

void XSWQReportDialog::writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                                       const ExportWorkbook::Formats& formats)
{
    SWStationExportBook::writeStationsSheet(book, *stationData(), siteIDs, formats);
}

QStringList XSWQReportDialog::siteSheetNames(const QStringList& siteIDs) const
{
    return siteIDs;
}

SpreadsheetSheet* XSWQReportDialog::addSiteSheet(SpreadsheetBook& book, const QString& name)
{
    return book.addSheet(name);
}

void XSWQReportDialog::writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID,
                                      const AnalyteExportChoice& choice, const ExportWorkbook::Formats& formats)
{
    SWQualitySheet::write(sheet, *stationData(), siteID, choice, formats);
}
