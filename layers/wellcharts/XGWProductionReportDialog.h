#pragma once

#include "layers/wellcharts/XWellReportDialog.h"
#include "ui_XGWProductionReportDialog.h"

// "Export Groundwater Production Data": the production periods of the exported
// wells that start or end within the reporting period, with their daily rates.
class XGWProductionReportDialog : public XWellReportDialog, public Ui::XGWProductionReportDialog
{
    Q_OBJECT
public:
    XGWProductionReportDialog(QWidget* parent, Qt::WindowFlags flags);

public slots:
    void languageChange() override;

protected:
    const chartOptions& defaultPeriodChart(const ZStationData& data) const override;
    WellReportWorkbook::DateFormat dateFormat() const override;
    void writeWellSheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                        const WellData& well) override;
};
