#pragma once

#include "layers/wellcharts/WellReportForm.h"
#include "ui_XWellEfficiencyReportDialog.h"

// "Export Well Efficiency Data": the pump-efficiency tests of the exported wells
// within the reporting period.
class XWellEfficiencyReportDialog : public WellReportForm<Ui::XWellEfficiencyReportDialog>
{
    Q_OBJECT
public:
    XWellEfficiencyReportDialog(QWidget* parent, Qt::WindowFlags flags);
};
