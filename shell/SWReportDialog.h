#pragma once

#include "shell/GWReportDialog.h"

// "Reports" for surface water: the groundwater dialog's flow over the project's report
// definitions of type 2 and the surface-water station collections. The identifier-kind row stays
// hidden, so a request never names an identifier kind, and no unit system is sent.
class SWReportDialog : public GWReportDialog
{
    Q_OBJECT
public:
    explicit SWReportDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void initialize() override;

protected:
    int reportType() const override;
    XFolder* collectionFolder() const override;
    bool needsSites(const ReportData& report) const override;
    bool needsAnalytes(const ReportData& report) const override;
    QString selectedOnlyText() const override;
    SiteFields siteFields(ReportSetting& setting) const override;
    bool appendSiteParameters(const ReportData& report, QStringList& names, QStringList& values) override;
    QString analyteParameterName() const override;
    void appendClosingParameters(QStringList& names, QStringList& values) override;
};
