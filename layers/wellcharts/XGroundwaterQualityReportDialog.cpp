// The quality export of a well collection: its saved choices, the "Wells" sheet and the wells'
// quality sheets on the shared analyte-export dialog.
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"

#include "layers/wellcharts/GroundwaterQualitySheet.h"
#include "layers/wellcharts/WellExportBook.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

XGroundwaterQualityReportDialog::XGroundwaterQualityReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : AnalyteExportDialog(parent, flags, tr("Export Groundwater Data"), MaxAnalytes)
{
}

ZStationData* XGroundwaterQualityReportDialog::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

bool XGroundwaterQualityReportDialog::hasCollection() const
{
    return stationData() != nullptr;
}

AnalyteExportDialog::SavedChoices XGroundwaterQualityReportDialog::savedChoices() const
{
    const WellReportData& saved = stationData()->m_QualityReportOptions;
    SavedChoices choices;
    choices.stored = saved.m_SetFlag != 0;
    choices.openFile = saved.m_ViewFile;
    choices.selectedOnly = saved.m_SelectedAnalytesOnly;
    choices.groupGUID = saved.m_AnalyteGroup;
    choices.analyteNames = saved.m_AnalyteIDs;
    choices.from = saved.m_FromDate;
    choices.to = saved.m_ToDate;
    return choices;
}

void XGroundwaterQualityReportDialog::storeChoices(const SavedChoices& choices)
{
    WellReportData& saved = stationData()->m_QualityReportOptions;
    saved.m_AnalyteIDs = choices.analyteNames;
    saved.m_AnalyteGroup = choices.groupGUID;
    saved.m_FromDate = choices.from;
    saved.m_ToDate = choices.to;
    saved.m_ViewFile = choices.openFile;
    saved.m_SetFlag = choices.stored ? 1 : 0;
    saved.m_SelectedAnalytesOnly = choices.selectedOnly;
}

QString XGroundwaterQualityReportDialog::chartMethodID() const
{
    return stationData()->m_QualityChartOptions.m_ParameterID;
}

double XGroundwaterQualityReportDialog::chartStart() const
{
    return stationData()->m_QualityChartOptions.m_X0;
}

double XGroundwaterQualityReportDialog::chartEnd() const
{
    return stationData()->m_QualityChartOptions.m_X1;
}

QStringList XGroundwaterQualityReportDialog::exportedSiteIDs() const
{
    return WellExportBook::exportedWellIDs(*stationData(), m_StationItem->pickedWellOfThisLayer());
}

void XGroundwaterQualityReportDialog::writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                                                      const ExportWorkbook::Formats& formats)
{
    WellExportBook::writeWellsSheet(book, *stationData(), siteIDs, formats);
}

QStringList XGroundwaterQualityReportDialog::siteSheetNames(const QStringList& siteIDs) const
{
    return WellExportBook::wellSheetNames(siteIDs);
}

SpreadsheetSheet* XGroundwaterQualityReportDialog::addSiteSheet(SpreadsheetBook& book, const QString& name)
{
    return WellExportBook::addWellSheet(book, name);
}

void XGroundwaterQualityReportDialog::writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID,
                                                     const AnalyteExportChoice& choice,
                                                     const ExportWorkbook::Formats& formats)
{
    GroundwaterQualitySheet::write(sheet, *stationData(), siteID, choice, formats);
}
