/*
 * Lists the current project's library files in a sortable table, filtered by the dialog's
 * controls, and downloads a chosen file to open it. The constructor fills the type list, restores
 * the saved settings, connects every filter control to filterChanged and runs the first query.
 * filterChanged re-queries only once m_Constructed is set and auto-apply is checked. Each query
 * replaces the model with a new LibraryModel built from the type, the SQL condition and the record
 * limit, and shows it through the same proxy. Applying with the button also saves the settings;
 * reset does not save them itself.
 */
#include "charts/LibraryDialog.h"

#include "app/GAppData.h"
#include "app/SavedFileOpening.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/LibraryModel.h"
#include "charts/XLibraryProxyModel.h"
#include "framework/XDialogSettings.h"
#include "service/fileDownloader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHeaderView>
#include <QSettings>

#include <exception>

LibraryDialog::LibraryDialog(QWidget* parent)
    : XDialog(parent)
{
    // The returned flag is handed back to restoreCursor at the end.
    bool wait = XUtility::setWaitCursor();
    setupUi(this);
    setWindowTitle(tr("Project Library"));

    // The data "0" converts to type ID 0, which the model reads as every type.
    cbFileType->addItem(tr("All"), QStringLiteral("0"));
    const DBGetMappedList& types = g_AppData->m_DBReferenceFileTypeList;
    // The loop stops at the shorter list, so a name without an ID, or an ID without a name, is
    // dropped.
    for (int i = 0; i < types.m_Names.size() && i < types.m_IDs.size(); ++i)
        cbFileType->addItem(types.m_Names.at(i), types.m_IDs.at(i));

    // Restoring runs before the connections exist, so setting the controls here starts no query.
    restoreSettings();

    m_Proxy = new XLibraryProxyModel(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->setFixedWidth(24);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);
    table->horizontalHeader()->setSectionsClickable(true);

    // The pointer to member picks the int overload of currentIndexChanged for the connections
    // below.
    void (QComboBox::*indexChanged)(int) = &QComboBox::currentIndexChanged;
    connect(cbFileType, indexChanged, this, &LibraryDialog::filterChanged);
    connect(cbMaxRecords, indexChanged, this, &LibraryDialog::filterChanged);
    for (QCheckBox* box : {cbAddedAfter, cbAddedBefore, cbMatchProvider, cbAutoApply})
        connect(box, &QCheckBox::stateChanged, this, &LibraryDialog::filterChanged);
    // These boxes use clicked, which only user clicks emit; the other boxes use stateChanged,
    // which setChecked emits too.
    for (QCheckBox* box : {cbMatchName, cbMatchComments})
        connect(box, &QCheckBox::clicked, this, &LibraryDialog::filterChanged);
    for (QLineEdit* edit : {leMatchProvider, leMatchName, leMatchComments})
        connect(edit, &QLineEdit::editingFinished, this, &LibraryDialog::filterChanged);
    for (QDateEdit* edit : {deAddedAfter, deAddedBefore})
        connect(edit, &QDateEdit::editingFinished, this, &LibraryDialog::filterChanged);
    connect(pbApplyFilters, &QPushButton::clicked, this, &LibraryDialog::ApplyFiltersClicked);
    connect(pbReset, &QPushButton::clicked, this, &LibraryDialog::ResetFilterClicked);
    connect(pbDownload, &QPushButton::clicked, this, &LibraryDialog::DownloadClicked);

    // This first query runs while m_Constructed is false, so applyFilters sets the column widths,
    // the sort and the hidden column only this once.
    applyFilters();
    m_Constructed = true;
    XUtility::restoreCursor(wait);
}

QString LibraryDialog::condition() const
{
    QString sql;
    // A pattern counts only when its box is checked and its trimmed text is not empty; each clause
    // begins with " and " so it can be appended to the service's query.
    if (cbMatchName->isChecked() && !leMatchName->text().trimmed().isEmpty())
        sql += QStringLiteral(" and rf.FileName like ") + XUtility::sqlString(leMatchName->text().trimmed())
            + QLatin1Char(' ');
    if (cbMatchComments->isChecked() && !leMatchComments->text().trimmed().isEmpty())
        sql += QStringLiteral(" and rf.Description like ") + XUtility::sqlString(leMatchComments->text().trimmed())
            + QLatin1Char(' ');
    if (cbMatchProvider->isChecked() && !leMatchProvider->text().trimmed().isEmpty())
        sql += QStringLiteral(" and rf.FileProviderID in (select OrganizationID from organization where [Name] like ")
            + XUtility::sqlString(leMatchProvider->text().trimmed()) + QStringLiteral(") ");
    if (cbAddedAfter->isChecked())
        sql += QStringLiteral(" and rf.CreateDate >= '") + deAddedAfter->date().toString(Qt::ISODate)
            + QStringLiteral("' ");
    // The day after, so that the whole chosen day is included.
    if (cbAddedBefore->isChecked())
        sql += QStringLiteral(" and rf.CreateDate <= '") + deAddedBefore->date().addDays(1).toString(Qt::ISODate)
            + QStringLiteral("' ");
    // Users type * as a wildcard: the pattern "well*" becomes "well%" for LIKE. Dates hold no '*',
    // so only patterns change.
    sql.replace(QLatin1Char('*'), QLatin1Char('%'));
    return sql;
}

void LibraryDialog::applyFilters()
{
    delete m_Model;
    // Each apply builds a fresh model rather than refreshing the old one.
    m_Model = new LibraryModel(this);
    m_Model->m_FileTypeID = cbFileType->currentData().toInt();
    m_Model->m_Condition = condition();
    // The limit is taken from the combo's text; text that is not a number gives 0, which the model
    // treats as no limit.
    m_Model->m_MaxRecords = cbMaxRecords->currentText().toInt();
    m_Model->refresh();

    m_Proxy->setSourceModel(m_Model);
    table->setModel(m_Proxy);
    if (!m_Constructed) {
        for (int column = 0; column < m_Model->m_ColumnWidths.size(); ++column)
            table->setColumnWidth(column, m_Model->m_ColumnWidths.at(column));
        table->sortByColumn(0, Qt::AscendingOrder);
        // Column 4 holds the server path; it stays hidden but DownloadClicked still reads it from
        // the model.
        table->hideColumn(4);
    }
    // Selecting the first row gives Download a current index straight away.
    if (m_Proxy->rowCount() > 0)
        table->selectRow(0);
}

void LibraryDialog::filterChanged()
{
    // Changes made while the dialog is being built, or while auto-apply is off, wait for the Apply
    // button.
    if (!m_Constructed || !cbAutoApply->isChecked())
        return;
    ApplyFiltersClicked();
}

void LibraryDialog::ApplyFiltersClicked()
{
    bool wait = XUtility::setWaitCursor();
    applyFilters();
    saveSettings();
    XUtility::restoreCursor(wait);
}

void LibraryDialog::ResetFilterClicked()
{
    bool wait = XUtility::setWaitCursor();
    // Only the type, the name and comment matches and auto-apply are reset; the provider, date and
    // limit filters keep their values. These setters can emit signals that reach filterChanged,
    // and the final applyFilters runs in any case.
    cbFileType->setCurrentIndex(0);
    cbMatchName->setChecked(false);
    cbMatchComments->setChecked(false);
    cbAutoApply->setChecked(true);
    applyFilters();
    XUtility::restoreCursor(wait);
}

void LibraryDialog::DownloadClicked()
{
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return;
    // The view's current row is a proxy row, so the proxy is asked. The edit role gives the stored
    // file name (column 1) and path (column 4) rather than the display text.
    const QString fileName = m_Proxy->index(current.row(), 1).data(Qt::EditRole).toString();
    const QString serverPath = m_Proxy->index(current.row(), 4).data(Qt::EditRole).toString();
    downloadAndOpen(this, serverPath, fileName);
}

QString LibraryDialog::plainFileName(const QString& fileName)
{
    QString name = fileName;
    // This takes the last separator of either kind; with none, cut is -1 and mid(0) keeps the
    // whole name. For example, "a/b\\c.pdf" gives "c.pdf".
    const int cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    // These names would point at the folder itself or at its parent rather than at a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

bool LibraryDialog::downloadAndOpen(QWidget* owner, const QString& serverPath, const QString& fileName,
                                    bool showWaitCursor, bool runEventsBeforeOpening)
{
    if (serverPath.isEmpty())
        return false;
    // The name comes from the service: only its last part, inside our folder.
    const QString name = plainFileName(fileName);
    if (name.isEmpty())
        return false;
    // Because of the short-circuit, the cursor changes only when asked, and wait stays false
    // otherwise.
    bool wait = showWaitCursor && XUtility::setWaitCursor();
    const QString localPath = QDir(g_AppData->GetUserDataFolder()).filePath(name);
    // Status starts as failed, so a thrown exception ends in the failure branch below.
    int status = fileDownloader::StatusFailed;
    try {
        fileDownloader downloader(owner, serverPath, localPath, 100000, QStringLiteral("Download"));
        downloader.run();
        status = downloader.m_Status;
    } catch (const std::exception&) {
        qWarning() << "Failed to download file";
    }
    if (status != fileDownloader::StatusDone) {
        // The cursor is also restored on the failure path.
        if (showWaitCursor)
            XUtility::restoreCursor(wait);
        return false;
    }
    // Each local path is recorded only once, even when the same file is downloaded again.
    if (!g_AppData->m_TempFiles.contains(localPath))
        g_AppData->m_TempFiles.append(localPath);
    if (runEventsBeforeOpening)
        QCoreApplication::processEvents();
    if (showWaitCursor)
        XUtility::restoreCursor(wait);
    SavedFileOpening::open(owner, g_AppData->m_ApplicationName, localPath);
    return true;
}

void LibraryDialog::saveSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(m_SettingsGroup);
    // The type is saved as its ID, not as the combo index, so restoring finds it by data even if
    // the list order changes.
    settings.setValue(QStringLiteral("FileTypeID"), cbFileType->currentData().toInt());
    settings.setValue(QStringLiteral("maxRecords"), cbMaxRecords->currentText().toInt());
    settings.setValue(QStringLiteral("autoApplyFiltersChecked"), cbAutoApply->isChecked());
    settings.setValue(QStringLiteral("matchingProviderChecked"), cbMatchProvider->isChecked());
    settings.setValue(QStringLiteral("matchingNameChecked"), cbMatchName->isChecked());
    settings.setValue(QStringLiteral("matchingCommentsChecked"), cbMatchComments->isChecked());
    settings.setValue(QStringLiteral("matchingProviderPattern"), leMatchProvider->text());
    settings.setValue(QStringLiteral("matchingNamePattern"), leMatchName->text());
    settings.setValue(QStringLiteral("matchingCommentsPattern"), leMatchComments->text());
    settings.setValue(QStringLiteral("addedBeforeChecked"), cbAddedBefore->isChecked());
    settings.setValue(QStringLiteral("addedAfterChecked"), cbAddedAfter->isChecked());
    settings.setValue(QStringLiteral("addedBeforeDate"), deAddedBefore->date());
    settings.setValue(QStringLiteral("addedAfterDate"), deAddedAfter->date());
    const QList<int> sizes = splitter->sizes();
    // value() gives 0 if the splitter has fewer than two panes.
    settings.setValue(QStringLiteral("splitterSize0"), sizes.value(0));
    settings.setValue(QStringLiteral("splitterSize1"), sizes.value(1));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

void LibraryDialog::restoreSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(m_SettingsGroup);
    // The saved ID is compared as a string with the entries' data. The default "0" selects "All".
    // When nothing matches, the current entry stays.
    const int type = cbFileType->findData(settings.value(QStringLiteral("FileTypeID"), QStringLiteral("0")).toString(),
                                          Qt::UserRole, Qt::MatchFixedString);
    if (type >= 0)
        cbFileType->setCurrentIndex(type);
    const int limit = cbMaxRecords->findText(settings.value(QStringLiteral("maxRecords"), 1000).toString());
    // The saved limit is looked up by text. When it is not in the list, index 2 is chosen.
    cbMaxRecords->setCurrentIndex(limit >= 0 ? limit : 2);
    cbAutoApply->setChecked(settings.value(QStringLiteral("autoApplyFiltersChecked"), true).toBool());
    cbMatchProvider->setChecked(settings.value(QStringLiteral("matchingProviderChecked"), false).toBool());
    cbMatchName->setChecked(settings.value(QStringLiteral("matchingNameChecked"), false).toBool());
    cbMatchComments->setChecked(settings.value(QStringLiteral("matchingCommentsChecked"), false).toBool());
    leMatchProvider->setText(settings.value(QStringLiteral("matchingProviderPattern")).toString());
    leMatchName->setText(settings.value(QStringLiteral("matchingNamePattern")).toString());
    leMatchComments->setText(settings.value(QStringLiteral("matchingCommentsPattern")).toString());
    cbAddedBefore->setChecked(settings.value(QStringLiteral("addedBeforeChecked"), false).toBool());
    cbAddedAfter->setChecked(settings.value(QStringLiteral("addedAfterChecked"), false).toBool());
    // Both dates default to today when none is saved.
    deAddedBefore->setDate(settings.value(QStringLiteral("addedBeforeDate"), QDate::currentDate()).toDate());
    deAddedAfter->setDate(settings.value(QStringLiteral("addedAfterDate"), QDate::currentDate()).toDate());
    splitter->setSizes({settings.value(QStringLiteral("splitterSize0"), 250).toInt(),
                        settings.value(QStringLiteral("splitterSize1"), 500).toInt()});
    // Geometry is restored only if it was saved before; otherwise the form's own size stays.
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
}
