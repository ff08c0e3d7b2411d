#pragma once

#include "framework/XDialog.h"
#include "ui_ReportDialog.h"

#include <QString>
#include <QStringList>

class QCloseEvent;
class ReportData;
class ReportSetting;
class XFolder;

// "Reports" for groundwater: the project's report definitions of type 1, the parameter values a
// chosen report needs (time span, analyte ids, well collection, selected wells only, kind of well
// identifier), the output format and the delivery. "&Create Report" turns the choices into the
// ";"-joined parameter names and values of the report request and accepts; the Report menu then
// starts the request. The choices are remembered per report in GAppData::m_ReportSettings, the
// geometry, splitter, hint preference and last report in the settings file.
// The surface-water dialog is the same flow over stations; it overrides the protected hooks.
class GWReportDialog : public XDialog, public Ui::ReportDialog
{
    Q_OBJECT
public:
    explicit GWReportDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Fetches the report list again and fills the lists; the remembered report becomes current.
    virtual void initialize();

    // Copies the shown report's choices into its entry of GAppData::m_ReportSettings (only once
    // initialised, and only into an entry the report list made).
    void storeReportSetting();
    void readSettings();
    void writeSettings();

    QString m_CurrentReportGUID;
    QString m_ReportPath;
    QString m_ReportName;
    QString m_AnalyteGroupGUID = QStringLiteral("-1");
    QString m_ParameterNames;
    QString m_ParameterValues;
    bool m_ShowSelectedAnalytes = false;
    bool m_ShowHint = true;
    bool m_Initialized = false;

public slots:
    void OKClicked();
    void CancelClicked();
    void ReportChanged(int row);
    void pbAnalyteIDClicked();
    // Selects the identifier kind in which the well collection shows its wells.
    void CollectionChanged(const QString& collection);
    void deliveryMethodChanged(int index);

protected:
    // The settings group (after the version) names the dialog's class.
    GWReportDialog(QWidget* parent, Qt::WindowFlags flags, const QString& settingsName);

    void closeEvent(QCloseEvent* event) override;

    // The choices of a report setting that belong to the kind of site.
    struct SiteFields
    {
        QString* collection;
        QString* identifierKind;
        int* selectedOnly;
        int* showSelectedAnalytes;
        QString* analyteGroupGUID;
    };

    // Fills the lists and the dates; the last steps of initialize are each dialog's own.
    void prepare(const QString& collectionLabel);
    virtual int reportType() const;
    virtual XFolder* collectionFolder() const;
    virtual bool needsSites(const ReportData& report) const;
    virtual bool needsAnalytes(const ReportData& report) const;
    virtual QString selectedOnlyText() const;
    virtual SiteFields siteFields(ReportSetting& setting) const;
    // Appends the site elements (and the identifier kind); false, after telling the user, when no
    // site qualifies.
    virtual bool appendSiteParameters(const ReportData& report, QStringList& names, QStringList& values);
    virtual QString analyteParameterName() const;
    // Elements that close the lists.
    virtual void appendClosingParameters(QStringList& names, QStringList& values);

    // The first report of this dialog's type with the name; null when none.
    const ReportData* reportNamed(const QString& name) const;
    const ReportData* reportWithGUID(const QString& guid) const;

private:
    // Checks what reaches the service from the text fields; false after telling the user.
    bool inputsAcceptable();
    QString m_SettingsName;
};
