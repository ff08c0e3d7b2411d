// The quality export dialog that wells and stations share: the period, the method, the analytes
// chosen one by one or as a group, the workbook frame and its progress, and the saved choices.
#include "charts/AnalyteExportDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SelectAnalytesDialog.h"
#include "platform/SpreadsheetBook.h"

namespace {

// The text shown under the group box whenever the table holds a custom list: when no groups exist,
// when the group is "-1" or unknown, and when "Custom" is picked.
QString customAnalytesDescription()
{
    return AnalyteExportDialog::tr("Customized list of analytes.");
}

// Turns stored seconds (the chart's period or a saved one) into the date the date edits show,
// dropping the time of day.
QDate exportDateOfSeconds(double seconds)
{
    return XUtility::secondsToDateTime(seconds).date();
}

// Stores a chosen date as the seconds of its midnight, so keepChoices saves each day's start.
double exportSecondsOfDate(const QDate& date)
{
    return XUtility::dateTimeToSeconds(QDateTime(date, QTime(0, 0)));
}

} // namespace

AnalyteExportDialog::AnalyteExportDialog(QWidget* parent, Qt::WindowFlags flags, const QString& title,
                                         int maxAnalytes)
    : QDialog(parent, flags)
    , m_Title(title)
    , m_MaxAnalytes(maxAnalytes)
{
    setupUi(this);
    setWindowTitle(m_Title);
    connect(buttonCancel, &QPushButton::clicked, this, &AnalyteExportDialog::Cancel_Clicked);
    connect(buttonSaveReport, &QPushButton::clicked, this, &AnalyteExportDialog::CreateReportClicked);
    // activated: the user's choices only, never the dialog's own changes of the current entry.
    connect(cbAnalyteGroup, &QComboBox::textActivated, this, &AnalyteExportDialog::analyteGroupChanged);
    connect(cbShowSelectedAnalytesOnly, &QCheckBox::clicked, this,
            &AnalyteExportDialog::cbShowSelectedAnalytesOnlyClicked);
    connect(pbSelectAll, &QPushButton::clicked, this, &AnalyteExportDialog::selectAllClicked);
    connect(pbClear, &QPushButton::clicked, this, &AnalyteExportDialog::clearClicked);

    // The combo lists the methods in the map's key order, with the method id as item data.
    // initialize finds an entry by that id, and CreateReportClicked reads it back. Without
    // g_AppData the combo stays empty, and the export then uses method id "0".
    if (g_AppData) {
        const QMap<QString, QString>& methods = g_AppData->m_MeasurementMethodList.m_IDToName;
        for (auto it = methods.cbegin(); it != methods.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
}

void AnalyteExportDialog::initialize()
{
    // The saved flags and group come with the chart's method. The empty id list makes the other
    // overload take the analytes from the saved names.
    if (!hasCollection())
        return;
    const SavedChoices saved = savedChoices();
    initialize(saved.openFile, saved.selectedOnly, QStringList(), chartMethodID(), saved.groupGUID);
}

void AnalyteExportDialog::initialize(int DisplayResult, int ShowSelectedAnalyteOnly, QStringList selectedAnalyteIDs,
                                     QString MeasurementMethodID, QString GUIDofAnalyteGroup)
{
    if (!hasCollection() || !g_AppData)
        return;
    // findData gives -1 for an id the combo lacks, so an unknown method falls back to the first
    // entry.
    const int method = cbMeasurementMethod->findData(MeasurementMethodID);
    cbMeasurementMethod->setCurrentIndex(method >= 0 ? method : 0);
    cbDisplayResult->setChecked(DisplayResult != 0);
    cbShowSelectedAnalytesOnly->setChecked(ShowSelectedAnalyteOnly != 0);
    m_AnalyteGroupGUID = GUIDofAnalyteGroup;

    const SavedChoices saved = savedChoices();
    // A collection that was never exported opens on its chart's period; after an export it opens
    // on the period last used.
    if (!saved.stored) {
        dateEdit1->setDate(exportDateOfSeconds(chartStart()));
        dateEdit2->setDate(exportDateOfSeconds(chartEnd()));
    } else {
        dateEdit1->setDate(exportDateOfSeconds(saved.from));
        dateEdit2->setDate(exportDateOfSeconds(saved.to));
    }

    // Saved names are mapped to ids only when the caller gave none. A name no longer in m_NameToID
    // maps to an empty id, which is appended as well.
    if (selectedAnalyteIDs.isEmpty()) {
        for (const QString& name : saved.analyteNames)
            selectedAnalyteIDs.append(g_AppData->m_DBAnalyteList.m_NameToID.value(name));
    }

    // The table is rebuilt before any filling. The groups are handled last because a known group
    // overrides the ids gathered above.
    setUpTable();

    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    QStringList names = groups.m_Names;
    names.sort(Qt::CaseSensitive);
    if (names.isEmpty()) {
        AnalyteGroupBox->hide();
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(customAnalytesDescription());
        return;
    }
    AnalyteGroupBox->show();
    cbAnalyteGroup->clear();
    cbAnalyteGroup->addItem(tr("Custom"));
    cbAnalyteGroup->addItems(names);
    // A "-1" GUID, or a group that no longer exists, falls back to "Custom" with the caller's or
    // saved ids.
    if (GUIDofAnalyteGroup == QLatin1String("-1") || !groups.m_Groups.contains(GUIDofAnalyteGroup)) {
        cbAnalyteGroup->setCurrentIndex(0);
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(customAnalytesDescription());
        return;
    }
    const AnalyteGroup group = groups.m_Groups.value(GUIDofAnalyteGroup);
    groupDescrption->setText(group.comments);
    cbAnalyteGroup->setCurrentIndex(XUtility::findComboText(cbAnalyteGroup, group.Name));
    // A known group fills the table with its own members, not with selectedAnalyteIDs, and the
    // combo is set by the group's name.
    populateTable(SelectAnalytesDialog::groupMembers(GUIDofAnalyteGroup));
}

void AnalyteExportDialog::setUpTable()
{
    // cellChanged is cut while the table is cleared and rebuilt, so the rebuild is not taken for a
    // user edit. Such an edit would mark the data modified and reset the group to "Custom".
    disconnectCells();
    pTableWidget->clear();
    pTableWidget->setRowCount(0);
    SelectAnalytesDialog::setUpAnalyteTable(pTableWidget);
    connectCells();
}

void AnalyteExportDialog::populateTable(const QStringList& analyteIDList)
{
    disconnectCells();
    pTableWidget->clearContents();
    SelectAnalytesDialog::fillAnalyteTable(pTableWidget, analyteIDList, cbShowSelectedAnalytesOnly->isChecked());
    connectCells();
    // Filling emits no ValueChanged because cellChanged is cut, so the export button is updated
    // here from the checks the fill produced.
    Analytes_SelectionChanged();
}

void AnalyteExportDialog::analyteGroupChanged(const QString& groupName)
{
    // Picking "Custom" keeps the table's checks as they are; only the group GUID and the
    // description change.
    if (groupName == tr("Custom")) {
        groupDescrption->setText(customAnalytesDescription());
        m_AnalyteGroupGUID = QStringLiteral("-1");
        return;
    }
    if (cbAnalyteGroup->currentIndex() <= 0 || !g_AppData)
        return;
    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    // The GUID is found by the group's displayed name, and the table is refilled with that group's
    // members.
    m_AnalyteGroupGUID = groups.m_GUIDByName.value(groupName);
    populateTable(SelectAnalytesDialog::groupMembers(m_AnalyteGroupGUID));
    groupDescrption->setText(groups.m_Groups.value(m_AnalyteGroupGUID).comments);
}

void AnalyteExportDialog::selectAllClicked()
{
    // All checks change with cellChanged cut, so there is one state change instead of one per row.
    // The export button follows it directly: enabled after "select all", disabled after "clear".
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 1);
    showCustomList();
    buttonSaveReport->setEnabled(true);
    connectCells();
}

void AnalyteExportDialog::clearClicked()
{
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 0);
    showCustomList();
    buttonSaveReport->setEnabled(false);
    connectCells();
}

void AnalyteExportDialog::cbShowSelectedAnalytesOnlyClicked()
{
    // Refilling from the ids checked now keeps every check while the new flag shows or hides the
    // unchecked rows.
    populateTable(SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1));
}

void AnalyteExportDialog::Cancel_Clicked()
{
    reject();
}

void AnalyteExportDialog::Date1Changed(const QDate& date)
{
    // Each date bounds the other, so the period's start cannot pass its end.
    dateEdit2->setMinimumDate(date);
}

void AnalyteExportDialog::Date2Changed(const QDate& date)
{
    dateEdit1->setMaximumDate(date);
}

void AnalyteExportDialog::ValueChanged(int row, int col)
{
    Q_UNUSED(row);
    Q_UNUSED(col);
    // Any user edit of a cell marks the application data modified.
    if (g_AppData)
        g_AppData->m_Modified = true;
    // When groups are shown, an edit turns the list into "Custom", since the checks may no longer
    // match the group.
    if (!AnalyteGroupBox->isHidden())
        showCustomList();
    Analytes_SelectionChanged();
}

void AnalyteExportDialog::showCustomList()
{
    // The list no longer is the group's: it is kept as the analytes themselves, not as the group.
    cbAnalyteGroup->setCurrentIndex(0);
    m_AnalyteGroupGUID = QStringLiteral("-1");
}

void AnalyteExportDialog::Analytes_SelectionChanged()
{
    // The export is possible exactly when at least one analyte is checked.
    buttonSaveReport->setEnabled(!SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1).isEmpty());
}

void AnalyteExportDialog::languageChange()
{
    // retranslateUi resets the window title to the form's own, so the title given at construction
    // is set again.
    retranslateUi(this);
    setWindowTitle(m_Title);
}

void AnalyteExportDialog::CreateReportClicked()
{
    const QVariant method = cbMeasurementMethod->currentData();
    // With no current method entry the id is "0".
    const QString methodID = method.isValid() ? method.toString() : QStringLiteral("0");
    const QStringList names = SelectAnalytesDialog::checkedAnalyteNames(pTableWidget, 1);
    const QStringList ids = SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1);
    // Example: with m_MaxAnalytes 20 and 21 analytes checked, a warning appears. The dialog stays
    // open, and nothing is written or kept.
    if (names.size() > m_MaxAnalytes) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(),
                         tr("The number of selected analytes may not exceed %1.").arg(m_MaxAnalytes), QMessageBox::Ok);
        return;
    }
    const QString fileName = ExportWorkbook::askFileName(this);
    // An empty file name skips the workbook but still keeps the choices and closes the dialog. A
    // failed export returns early, leaving the dialog open and the choices unsaved.
    if (!fileName.isEmpty() && !exportWorkbook(fileName, names, ids, methodID))
        return;
    keepChoices(names);
    accept();
}

bool AnalyteExportDialog::exportWorkbook(QString fileName, const QStringList& names, const QStringList& ids,
                                         const QString& methodID)
{
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    // These failures return before the wait cursor or the progress start, so there is nothing to
    // undo.
    if (!book || !hasCollection())
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    const QStringList siteIDs = exportedSiteIDs();
    // One step for the sites' sheet and one per exported site, the picked one included.
    ExportWorkbook::showProgress(siteIDs.size() + 1);
    // One set of formats is made and shared by every sheet of the book.
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book);
    writeSitesSheet(*book, siteIDs, formats);
    ExportWorkbook::stepProgress();

    // One choice is built for all sites, so every site sheet has the same analytes, method and
    // period.
    AnalyteExportChoice choice;
    choice.analyteNames = names;
    choice.analyteIDs = ids;
    choice.methodID = methodID;
    choice.methodName = cbMeasurementMethod->currentText();
    choice.start = dateEdit1->date();
    choice.end = dateEdit2->date();
    const QStringList sheetNames = siteSheetNames(siteIDs);
    for (int i = 0; i < siteIDs.size(); ++i) {
        // siteSheetNames must give one name per id, because it is indexed by position. A null
        // sheet skips that site's data, but its progress step still counts.
        if (SpreadsheetSheet* sheet = addSiteSheet(*book, sheetNames.at(i)))
            writeSiteSheet(sheet, siteIDs.at(i), choice, formats);
        ExportWorkbook::stepProgress();
    }

    // The cursor is restored before reportSave gets the save outcome and the "display result"
    // flag. The method returns true whether or not the save succeeded.
    const bool saved = ExportWorkbook::saveWorkbook(*book, fileName);
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, cbDisplayResult->isChecked(), this);
    return true;
}

void AnalyteExportDialog::keepChoices(const QStringList& names)
{
    if (!hasCollection())
        return;
    // Names are kept, not ids, and they are mapped back to ids on the next initialize. The group
    // is kept as its GUID, or "-1". The flags are kept as 0 or 1.
    SavedChoices saved;
    saved.stored = true;
    saved.analyteNames = names;
    saved.groupGUID = m_AnalyteGroupGUID;
    saved.from = exportSecondsOfDate(dateEdit1->date());
    saved.to = exportSecondsOfDate(dateEdit2->date());
    saved.openFile = cbDisplayResult->isChecked() ? 1 : 0;
    saved.selectedOnly = cbShowSelectedAnalytesOnly->isChecked() ? 1 : 0;
    storeChoices(saved);
}

void AnalyteExportDialog::connectCells()
{
    // UniqueConnection keeps a repeated connect from making ValueChanged run twice per edit.
    connect(pTableWidget, &QTableWidget::cellChanged, this, &AnalyteExportDialog::ValueChanged,
            Qt::UniqueConnection);
}

void AnalyteExportDialog::disconnectCells()
{
    // Every code change of the table is wrapped between this and connectCells.
    disconnect(pTableWidget, &QTableWidget::cellChanged, this, &AnalyteExportDialog::ValueChanged);
}
