// The export dialogs that a well collection opens from its report entries.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wellcharts/XWellConstructionReportDialog.h"
#include "layers/wellcharts/XWellEfficiencyReportDialog.h"

namespace {

constexpr Qt::WindowFlags ReportDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;

// Runs the export dialog modally over the main window for the collection, then logs the slot's use
// whatever the outcome.
template <typename Dialog>
void runReportDialog(XStationItem* item, const QString& slotName)
{
    Dialog dialog(GAppData::dialogParent(), ReportDialogFlags);
    dialog.m_StationItem = item;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::") + slotName);
}

} // namespace

void XStationItem::GroundwaterLevelReport()
{
    runReportDialog<XGroundwaterLevelReportDialog>(this, QStringLiteral("GroundwaterLevelReport"));
}

void XStationItem::GroundwaterProductionReport()
{
    runReportDialog<XGWProductionReportDialog>(this, QStringLiteral("GroundwaterProductionReport"));
}

void XStationItem::GroundwaterQualityReport()
{
    runReportDialog<XGroundwaterQualityReportDialog>(this, QStringLiteral("GroundwaterQualityReport"));
}

void XStationItem::WellEfficiencyReport()
{
    runReportDialog<XWellEfficiencyReportDialog>(this, QStringLiteral("WellEfficiencyReport"));
}

void XStationItem::WellConstructionReport()
{
    runReportDialog<XWellConstructionReportDialog>(this, QStringLiteral("WellConstructionReport"));
}
