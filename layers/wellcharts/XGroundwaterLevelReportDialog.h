#pragma once

#include "layers/wellcharts/WellReportForm.h"
#include "ui_XGroundwaterLevelReportDialog.h"

// "Export Groundwater Level Data": the groundwater levels of the exported wells
// within the reporting period, one sheet per well, after the sheet "Wells".
class XGroundwaterLevelReportDialog : public WellReportForm<Ui::XGroundwaterLevelReportDialog>
{
    Q_OBJECT
public:
    XGroundwaterLevelReportDialog(QWidget* parent, Qt::WindowFlags flags);
};
