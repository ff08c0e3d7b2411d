// The collection's workbook exports, opened from its menus.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wellcharts/XWellConstructionReportDialog.h"
#include "shell/Mainform.h"

namespace {

// Title bar, system menu and close button only (0x8003000).
const Qt::WindowFlags ExportDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

void XStationItem::WellConstructionReport()
{
    XWellConstructionReportDialog dialog(g_AppData ? g_AppData->m_MainForm : nullptr, ExportDialogFlags);
    dialog.m_StationItem = this;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::WellConstructionReport"));
}

void XStationItem::GroundwaterQualityReport()
{
    XGroundwaterQualityReportDialog dialog(g_AppData ? g_AppData->m_MainForm : nullptr, ExportDialogFlags);
    dialog.m_StationItem = this;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::GroundwaterQualityReport"));
}
