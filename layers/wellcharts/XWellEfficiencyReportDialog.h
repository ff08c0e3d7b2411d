#pragma once

#include "layers/wellcharts/XWellReportDialog.h"
#include "ui_XWellEfficiencyReportDialog.h"

// "Export Well Efficiency Data": the pump-efficiency tests of the exported wells
// within the reporting period.
class XWellEfficiencyReportDialog : public XWellReportDialog, public Ui::XWellEfficiencyReportDialog
{
    Q_OBJECT
public:
    XWellEfficiencyReportDialog(QWidget* parent, Qt::WindowFlags flags);

public slots:
    void languageChange() override;

protected:
    const chartOptions& defaultPeriodChart(const ZStationData& data) const override;
    WellReportWorkbook::DateFormat dateFormat() const override;
    void writeWellSheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                        const WellData& well) override;
};
