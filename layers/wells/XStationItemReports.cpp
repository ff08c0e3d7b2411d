#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wellcharts/XWellConstructionReportDialog.h"
#include "shell/Mainform.h"

void XStationItem::WellConstructionReport()
{
    XWellConstructionReportDialog dialog(g_AppData ? g_AppData->m_MainForm : nullptr,
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_StationItem = this;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::WellConstructionReport"));
}
