// The collection's Excel exports, opened from its menus.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "shell/Mainform.h"

namespace {

// Title bar, system menu and close button only.
const Qt::WindowFlags ExportDialogFlags(0x8003000);

} // namespace

void XStationItem::GroundwaterQualityReport()
{
    XGroundwaterQualityReportDialog dialog(g_AppData ? g_AppData->m_MainForm : nullptr, ExportDialogFlags);
    dialog.m_StationItem = this;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::GroundwaterQualityReport"));
}
