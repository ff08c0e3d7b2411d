#pragma once

#include "layers/wellcharts/WellReportForm.h"
#include "ui_XGWProductionReportDialog.h"

// "Export Groundwater Production Data": the production periods of the exported
// wells that start or end within the reporting period, with their daily rates.
class XGWProductionReportDialog : public WellReportForm<Ui::XGWProductionReportDialog>
{
    Q_OBJECT
public:
    XGWProductionReportDialog(QWidget* parent, Qt::WindowFlags flags);
};
