/*
 * Lists the reports of one type from the report table, enables the inputs the current report
 * needs, and on OK builds two ";"-joined strings of parameter names and values, plus the report's
 * path and name, left in members for the caller. Each report's choices live in the application's
 * m_ReportSettings keyed by the report's GUID: ReportChanged first writes the form back for the
 * outgoing report through storeReportSetting, then loads the incoming one. Small methods such as
 * reportType, collectionFolder, needsSites and siteFields answer the well-specific parts. Splitter
 * sizes, the hint flag and the last report's GUID persist in the settings file under the settings
 * name.
 */
#include "shell/GWReportDialog.h"

#include "app/GAppData.h"
#include "app/ReportSetting.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SelectAnalytesDialog.h"
#include "charts/XMeessageDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/wells/ZStationData.h"
#include "service/ReportData.h"

#include <QCloseEvent>
#include <QRegularExpression>
#include <QSettings>

namespace {

// A date moves between the date edits and a stored setting only when it is later than this one.
const QDate UnsetDate(1755, 1, 1);

// Report dates go out with a two-digit month and day and a four-digit year.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

GWReportDialog::GWReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : GWReportDialog(parent, flags, QStringLiteral("ReportDialogGeometry"))
{
}

// The lambda passes the item's text because CollectionChanged matches collections by caption.
// readSettings comes last: it sizes the splitter from the group boxes' widths and loads the GUID
// that prepare selects.
GWReportDialog::GWReportDialog(QWidget* parent, Qt::WindowFlags flags, const QString& settingsName)
    : XDialog(parent, flags), m_SettingsName(settingsName)
{
    setupUi(this);
    connect(ReportListWidget, &QListWidget::currentRowChanged, this, &GWReportDialog::ReportChanged);
    connect(cbCollection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { CollectionChanged(cbCollection->itemText(index)); });
    connect(cbDeliveryMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GWReportDialog::deliveryMethodChanged);
    connect(pbAnalyteIDs, &QPushButton::clicked, this, &GWReportDialog::pbAnalyteIDClicked);
    connect(buttonOk, &QPushButton::clicked, this, &GWReportDialog::OKClicked);
    connect(buttonCancel, &QPushButton::clicked, this, &GWReportDialog::CancelClicked);
    // Nothing to create until a report is current.
    buttonOk->setEnabled(false);
    readSettings();
}

// prepare may select the saved report, and the currentRowChanged it emits runs ReportChanged while
// m_Initialized is still false, so storeReportSetting does not write the half-filled form.
// Recipients and the identifier kind are then set to follow the loaded delivery method and
// collection.
void GWReportDialog::initialize()
{
    prepare(tr("Well Collection: "));
    deliveryMethodChanged(cbDeliveryMethod->currentIndex());
    CollectionChanged(cbCollection->currentText());
    m_Initialized = true;
}

void GWReportDialog::prepare(const QString& collectionLabel)
{
    GAppData* app = g_AppData;
    // Runs first because the report names below and reportNamed read the refreshed records.
    app->m_DBReportTable.run();

    labelCollection->setText(collectionLabel);
    cbCollection->clear();
    if (XFolder* folder = collectionFolder())
        cbCollection->addItems(folder->childNames(true));

    LabelAliasID->setEnabled(true);
    cbAliasID->setEnabled(true);
    cbAliasID->clear();
    // Entry 0 is no alias source; appendSiteParameters sends "0" for it because it is not among
    // the source names.
    cbAliasID->addItem(tr("QVX ID"));
    cbAliasID->addItems(app->m_DBWellAliasSourceList_.m_Names);

    ReportListWidget->clear();
    ReportListWidget->addItems(app->m_DBReportTable.getReportNames(reportType()));

    // A project without a current time period opens on the current year up to today.
    if (const ZTimePeriod* period = app->m_DBTimePeriod.getTimePeriod(app->m_TimePeriodID)) {
        dateEdit1->setDate(period->m_StartDateTime.date());
        dateEdit2->setDate(period->m_EndDateTime.date());
    } else {
        const QDate today = QDate::currentDate();
        dateEdit1->setDate(QDate(today.year(), 1, 1));
        dateEdit2->setDate(today);
    }

    // Selecting the item emits currentRowChanged, which loads that report's stored choices and
    // enables OK. A GUID with no record, or a name not in the list, selects nothing.
    if (const ReportData* report = reportWithGUID(m_CurrentReportGUID)) {
        const QList<QListWidgetItem*> items = ReportListWidget->findItems(report->ReportName, Qt::MatchExactly);
        if (!items.isEmpty()) {
            ReportListWidget->setCurrentItem(items.first());
            items.first()->setSelected(true);
        }
    }
}

int GWReportDialog::reportType() const
{
    // Report records are listed and matched only when their ReportType equals this value.
    return 1;
}

XFolder* GWReportDialog::collectionFolder() const
{
    return g_AppData->m_WellFolder;
}

bool GWReportDialog::needsSites(const ReportData& report) const
{
    return report.NeedWells != 0;
}

bool GWReportDialog::needsAnalytes(const ReportData& report) const
{
    return report.NeedAnalyteIDsGW != 0;
}

QString GWReportDialog::selectedOnlyText() const
{
    return tr("Generate Report for Selected Wells Only.");
}

// The pointers point into the given setting, so storeReportSetting and ReportChanged read and
// write the site fields the same way; they are used only while that setting is at hand.
GWReportDialog::SiteFields GWReportDialog::siteFields(ReportSetting& setting) const
{
    return {&setting.m_WellCollection, &setting.m_WellAliasSource, &setting.m_SelectedOnly,
            &setting.m_WellAnalyteOption, &setting.m_AnalyteSelection};
}

QString GWReportDialog::analyteParameterName() const
{
    return QStringLiteral("AnalyteIDsGW");
}

// Names are matched within this dialog's report type; with two records of the same type and name
// the first in m_Records is returned.
const ReportData* GWReportDialog::reportNamed(const QString& name) const
{
    for (const ReportData* report : g_AppData->m_DBReportTable.m_Records) {
        if (report->ReportType == reportType() && report->ReportName == name)
            return report;
    }
    return nullptr;
}

// An empty GUID returns null without a scan; records of every type are searched.
const ReportData* GWReportDialog::reportWithGUID(const QString& guid) const
{
    if (guid.isEmpty())
        return nullptr;
    for (const ReportData* report : g_AppData->m_DBReportTable.m_Records) {
        if (report->GUID == guid)
            return report;
    }
    return nullptr;
}

// Only enabled controls are written, so a field the current report does not use keeps its stored
// value. Nothing is written before initialize finishes or for a report without a setting entry; no
// entry is created here.
void GWReportDialog::storeReportSetting()
{
    if (!m_Initialized || m_CurrentReportGUID.isEmpty())
        return;
    auto entry = g_AppData->m_ReportSettings.find(m_CurrentReportGUID);
    if (entry == g_AppData->m_ReportSettings.end())
        return;
    ReportSetting& setting = entry.value();
    const SiteFields site = siteFields(setting);
    setting.m_OutputFormat = cbOutputFormat->currentText();
    if (leAnalyteIDs->isEnabled())
        setting.m_AnalyteIDs = leAnalyteIDs->text();
    if (dateEdit1->isEnabled() && dateEdit1->date() > UnsetDate)
        setting.m_StartDate = dateEdit1->date();
    if (dateEdit2->isEnabled() && dateEdit2->date() > UnsetDate)
        setting.m_EndDate = dateEdit2->date();
    if (cbUseSelectedOnly->isEnabled())
        *site.selectedOnly = cbUseSelectedOnly->isChecked() ? 1 : 0;
    if (cbAliasID->isEnabled())
        *site.identifierKind = cbAliasID->currentText();
    if (cbCollection->isEnabled())
        *site.collection = cbCollection->currentText();
    *site.showSelectedAnalytes = m_ShowSelectedAnalytes ? 1 : 0;
    *site.analyteGroupGUID = m_AnalyteGroupGUID;
    setting.m_DeliveryMethod = cbDeliveryMethod->currentIndex();
    setting.m_Recipients = leRecipients->text();
}

// Runs storeReportSetting first, while m_CurrentReportGUID still names the outgoing report. Row -1
// or a name with no record disables OK and leaves the GUID unchanged.
void GWReportDialog::ReportChanged(int row)
{
    storeReportSetting();
    const QListWidgetItem* item = ReportListWidget->item(row);
    const ReportData* report = item ? reportNamed(item->text()) : nullptr;
    buttonOk->setEnabled(report != nullptr);
    if (!report)
        return;
    m_CurrentReportGUID = report->GUID;
    tbDescription->setText(report->comments);

    const bool dates = report->NeedDatetime != 0;
    for (QWidget* widget : {static_cast<QWidget*>(labelTimeSpan), static_cast<QWidget*>(LabelDate1),
                            static_cast<QWidget*>(dateEdit1), static_cast<QWidget*>(LabelDate2),
                            static_cast<QWidget*>(dateEdit2)})
        widget->setEnabled(dates);
    const bool analytes = needsAnalytes(*report);
    LabelAnalyteID->setEnabled(analytes);
    leAnalyteIDs->setEnabled(analytes);
    pbAnalyteIDs->setEnabled(analytes);
    const bool sites = needsSites(*report);
    labelCollection->setEnabled(sites);
    cbCollection->setEnabled(sites);
    cbUseSelectedOnly->setEnabled(sites);
    const bool identifier = report->NeedAliasSourceID != 0;
    cbAliasID->setEnabled(identifier);
    LabelAliasID->setEnabled(identifier);
    cbUseSelectedOnly->setText(selectedOnlyText());

    // Without a stored setting the controls keep what the previous report left in them.
    auto entry = g_AppData->m_ReportSettings.find(m_CurrentReportGUID);
    if (entry == g_AppData->m_ReportSettings.end())
        return;
    ReportSetting& setting = entry.value();
    const SiteFields site = siteFields(setting);
    cbOutputFormat->setCurrentIndex(XUtility::findComboText(cbOutputFormat, setting.m_OutputFormat));
    if (dateEdit1->isEnabled()) {
        if (setting.m_StartDate > UnsetDate)
            dateEdit1->setDate(setting.m_StartDate);
        if (setting.m_EndDate > UnsetDate)
            dateEdit2->setDate(setting.m_EndDate);
    }
    if (cbCollection->isEnabled())
        cbCollection->setCurrentIndex(XUtility::findComboText(cbCollection, *site.collection));
    if (cbAliasID->isEnabled())
        cbAliasID->setCurrentIndex(XUtility::findComboText(cbAliasID, *site.identifierKind));
    if (leAnalyteIDs->isEnabled())
        leAnalyteIDs->setText(setting.m_AnalyteIDs);
    // Emits currentIndexChanged, so the recipients field is enabled or disabled to match.
    cbDeliveryMethod->setCurrentIndex(setting.m_DeliveryMethod);
    leRecipients->setText(setting.m_Recipients);
    m_ShowSelectedAnalytes = *site.showSelectedAnalytes != 0;
    // The analyte group GUID is restored only for reports that use the site selection.
    if (cbUseSelectedOnly->isEnabled()) {
        cbUseSelectedOnly->setChecked(*site.selectedOnly != 0);
        m_AnalyteGroupGUID = *site.analyteGroupGUID;
    }
}

// The tree item is found through the data name at the caption's position, since items are looked
// up by data name. Only well-station data moves the combo, and only when its alias source id has a
// name that the combo lists.
void GWReportDialog::CollectionChanged(const QString& collection)
{
    // The identifier kind follows the kind in which the collection shows its wells.
    XFolder* folder = collectionFolder();
    if (cbAliasID->isHidden() || !folder)
        return;
    bool waitSet = XUtility::setWaitCursor();
    const QStringList captions = folder->childNames(true);
    const QStringList dataNames = folder->childDataNames(true);
    const int position = captions.indexOf(collection);
    XObjectItem* item = position >= 0 && position < dataNames.size()
        ? folder->findItemByDataName(dataNames.at(position))
        : nullptr;
    if (const auto* wells = item ? dynamic_cast<const ZStationData*>(item->m_Data) : nullptr) {
        const QString name = g_AppData->m_DBWellAliasSourceList_.m_IDToName.value(
            QString::number(wells->m_FilterOptions.m_AliasSourceID));
        const int index = name.isEmpty() ? -1 : cbAliasID->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            cbAliasID->setCurrentIndex(index);
    }
    XUtility::restoreCursor(waitSet);
}

void GWReportDialog::deliveryMethodChanged(int index)
{
    // Only method 1, which sends the report to recipients, needs the recipients field.
    labelRecipients->setEnabled(index == 1);
    leRecipients->setEnabled(index == 1);
}

// Modal; the analyte list, the show-selected flag and the group GUID change only when the
// selection dialog is accepted.
void GWReportDialog::pbAnalyteIDClicked()
{
    SelectAnalytesDialog dialog(parentWidget(),
                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.m_AnalyteIDList = leAnalyteIDs->text().simplified();
    dialog.cbShowSelectedAnalytesOnly->setChecked(m_ShowSelectedAnalytes);
    dialog.m_AnalyteGroupGUID = m_AnalyteGroupGUID;
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    leAnalyteIDs->setText(dialog.m_AnalyteIDList);
    m_ShowSelectedAnalytes = dialog.cbShowSelectedAnalytesOnly->isChecked();
    m_AnalyteGroupGUID = dialog.m_AnalyteGroupGUID;
}

bool GWReportDialog::inputsAcceptable()
{
    // The parameter lists are joined by ";" and their lists by ",": anything else in the analyte
    // field would shift the names against the values.
    static const QRegularExpression analyteIDs(QStringLiteral("^[0-9,\\s]*$"));
    // Digits, commas and whitespace only: "12, 7,3" passes, "12;7" fails; an empty field passes.
    if (leAnalyteIDs->isEnabled() && !analyteIDs.match(leAnalyteIDs->text()).hasMatch()) {
        XPrompt::warning(this, g_AppData->m_ApplicationName,
                         tr("Analyte IDs must be numbers separated by commas.\n\n"));
        return false;
    }
    if (cbDeliveryMethod->currentIndex() == 1) {
        static const QRegularExpression address(QStringLiteral("^[^@\\s,;\"<>]+@[^@\\s,;\"<>]+\\.[^@\\s,;\"<>]+$"));
        const QStringList recipients = leRecipients->text().split(QRegularExpression(QStringLiteral("[;,]")),
                                                                  Qt::SkipEmptyParts);
        bool valid = false;
        for (const QString& recipient : recipients) {
            if (recipient.trimmed().isEmpty())
                continue;
            valid = address.match(recipient.trimmed()).hasMatch();
            if (!valid)
                break;
        }
        if (!valid) {
            XPrompt::warning(this, g_AppData->m_ApplicationName,
                             tr("Please enter the e-mail addresses of the recipients, separated by semicolons.\n\n"));
            return false;
        }
    }
    return true;
}

void GWReportDialog::OKClicked()
{
    // The start-after-end check runs whenever both edits are shown, enabled or not, and before the
    // report and inputs are checked.
    if (!dateEdit1->isHidden() && !dateEdit2->isHidden() && dateEdit2->date() < dateEdit1->date()) {
        XPrompt::warning(this, g_AppData->m_ApplicationName,
                         tr("Reporting Period is incorrect. Start Date must be earlier than End Date.\n\n"));
        return;
    }
    const QListWidgetItem* item = ReportListWidget->currentItem();
    const ReportData* report = item ? reportNamed(item->text()) : nullptr;
    if (!report || !inputsAcceptable())
        return;

    bool waitSet = XUtility::setWaitCursor();
    m_ReportPath = report->ReportPath;
    m_ReportName = report->ReportName;
    // DatabaseName is always first and UnitSystemID last. For a report needing wells and dates the
    // names join to "DatabaseName;WellIDs;StartDate;EndDate;UnitSystemID"; "StartDate;EndDate" and
    // the two dates are each one entry that splits into two, while well ids joined by commas stay
    // one value.
    QStringList names = {QStringLiteral("DatabaseName")};
    QStringList values = {QString::fromStdString(g_AppData->m_DatabaseName)};
    if (needsSites(*report) && !appendSiteParameters(*report, names, values)) {
        // The wait cursor is restored on this early return too; the warning has already been
        // shown.
        XUtility::restoreCursor(waitSet);
        return;
    }
    const QString analytes = leAnalyteIDs->text().simplified();
    if (needsAnalytes(*report) && !analytes.isEmpty()) {
        names << analyteParameterName();
        values << analytes;
    }
    if (report->NeedDatetime) {
        names << QStringLiteral("StartDate;EndDate");
        values << dateEdit1->date().toString(DateFormat) + QLatin1Char(';') + dateEdit2->date().toString(DateFormat);
    }
    appendClosingParameters(names, values);
    m_ParameterNames = names.join(QLatin1Char(';'));
    m_ParameterValues = values.join(QLatin1Char(';'));
    XUtility::restoreCursor(waitSet);

    // Checking "do not show again" clears the flag, and writeSettings below keeps it.
    if (m_ShowHint) {
        XMeessageDialog hint(this);
        hint.message->setText(cbDeliveryMethod->currentIndex() == 1
                                  ? tr("The report will be generated and sent to the recipient(s).")
                                  : tr("The report will be generated in the background. You can continue using "
                                       "Quorvel\nand will be informed when the report is ready."));
        hint.exec();
        m_ShowHint = !hint.cbDoNotShowAgain->isChecked();
    }
    // Stored and written before accept, so the next opening restores this report and its choices.
    storeReportSetting();
    writeSettings();
    accept();
}

bool GWReportDialog::appendSiteParameters(const ReportData& report, QStringList& names, QStringList& values)
{
    // The collection is passed by caption, with the selected-only choice; an empty result stops
    // the report.
    const QStringList ids = XUtility::getCollectionWellIds(cbCollection->currentText(),
                                                           cbUseSelectedOnly->isChecked());
    if (ids.isEmpty()) {
        XPrompt::warning(this, g_AppData->m_ApplicationName,
                         tr("Could not find any wells that match the specified criteria. A report will not be "
                            "created. \n\n"));
        return false;
    }
    names << QStringLiteral("WellIDs");
    values << ids.join(QLatin1Char(','));
    if (report.NeedAliasSourceID) {
        const DBGetMappedList& sources = g_AppData->m_DBWellAliasSourceList_;
        const QString kind = cbAliasID->currentText();
        names << QStringLiteral("WellAliasSourceID");
        // "QVX ID" or any text not among the source names sends "0".
        values << (sources.m_Names.contains(kind) ? sources.m_NameToID.value(kind) : QStringLiteral("0"));
    }
    return true;
}

void GWReportDialog::appendClosingParameters(QStringList& names, QStringList& values)
{
    names << QStringLiteral("UnitSystemID");
    // 0 when there is no user data.
    values << QString::number(g_AppData->m_UserData ? g_AppData->m_UserData->m_UnitSystemID : 0);
}

void GWReportDialog::CancelClicked()
{
    // Cancel, OK and closing the window all write the settings, so the place, splitter and hint
    // flag persist however the dialog ends.
    writeSettings();
    reject();
}

void GWReportDialog::closeEvent(QCloseEvent* event)
{
    writeSettings();
    XDialog::closeEvent(event);
}

void GWReportDialog::readSettings()
{
    const QString group = XDialogSettings::versionGroup(m_SettingsName);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // Without saved values the splitter keeps the group boxes' current widths.
        const int left = settings.value(QStringLiteral("spv0"), gbReport->width()).toInt();
        const int right = settings.value(QStringLiteral("spv1"), gbReportDetails->width()).toInt();
        splitter->setSizes({left, right});
        m_ShowHint = settings.value(QStringLiteral("showHint"), true).toBool();
        m_CurrentReportGUID = settings.value(QStringLiteral("LatestReportGUID")).toString();
    }
    XDialogSettings::restorePosition(this, group);
}

void GWReportDialog::writeSettings()
{
    const QString group = XDialogSettings::versionGroup(m_SettingsName);
    XDialogSettings::savePosition(this, group);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("showHint"), m_ShowHint);
    settings.setValue(QStringLiteral("LatestReportGUID"), m_CurrentReportGUID);
    // A missing size reads as 0 through value().
    const QList<int> sizes = splitter->sizes();
    settings.setValue(QStringLiteral("spv0"), sizes.value(0));
    settings.setValue(QStringLiteral("spv1"), sizes.value(1));
}
