#pragma once

#include "layers/wellcharts/XWellReportDialog.h"
#include "ui_XGroundwaterLevelReportDialog.h"

// "Export Groundwater Level Data": the groundwater levels of the exported wells
// within the reporting period, one sheet per well, after the sheet "Wells".
class XGroundwaterLevelReportDialog : public XWellReportDialog, public Ui::XGroundwaterLevelReportDialog
{
    Q_OBJECT
public:
    XGroundwaterLevelReportDialog(QWidget* parent, Qt::WindowFlags flags);

public slots:
    void languageChange() override;

protected:
    const chartOptions& defaultPeriodChart(const ZStationData& data) const override;
    WellReportWorkbook::DateFormat dateFormat() const override;
    void writeWellSheet(WellReportWorkbook& book, SpreadsheetSheet* sheet, const QString& wellID,
                        const WellData& well) override;
};
