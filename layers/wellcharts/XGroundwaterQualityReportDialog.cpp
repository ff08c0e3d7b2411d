// The quality export of a well collection: the "Wells" sheet and the wells' quality sheets (the
// layer's picked well among them), the choices kept in the collection's quality-export record.
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"

#include "charts/chartOptions.h"
#include "layers/wells/GroundwaterQualitySheet.h"
#include "layers/wells/WellExportBook.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

template class SiteQualityReportDialog<XStationItem, ZStationData, WellReportData, chartOptions>;

namespace {

const XGroundwaterQualityReportDialog::Kind wellQualityExport = {
    &ZStationData::m_QualityReportOptions, &ZStationData::m_QualityChartOptions,
    &WellReportData::m_SetFlag, &WellReportData::m_ViewFile, &WellReportData::m_SelectedAnalytesOnly,
    &WellReportData::m_AnalyteGroup, &WellReportData::m_AnalyteIDs,
    &WellReportData::m_FromDate, &WellReportData::m_ToDate,
    [](const XStationItem& item) {
        return WellExportBook::exportedWellIDs(*item.m_CollectionData, item.pickedWellOfThisLayer());
    },
    &WellExportBook::writeWellsSheet,
    &WellExportBook::wellSheetNames,
    &WellExportBook::addWellSheet,
    &GroundwaterQualitySheet::write,
};

} // namespace

XGroundwaterQualityReportDialog::XGroundwaterQualityReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : SiteQualityReportDialog(parent, flags, tr("Export Groundwater Data"), MaxAnalytes, wellQualityExport)
{
}
