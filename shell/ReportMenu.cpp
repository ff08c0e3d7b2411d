/*
 * Builds the report menu and runs a report order from it. Each entry opens its request dialog
 * modally; on acceptance a ReportCreator thread is started with the dialog's choices, and its
 * result comes back as a custom event posted to this object. reportCreated then warns on failure,
 * or offers to open, save or discard the downloaded file. A file that was saved or discarded is
 * deleted and dropped from the program's list of temporary files. The Formats table ties each
 * output format name to its save filter and its extension.
 */
#include "shell/ReportMenu.h"

#include "app/GAppData.h"
#include "app/SavedFileOpening.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XFolder.h"
#include "platform/LinkedSaveFile.h"
#include "service/ReportCreatedEvent.h"
#include "service/ReportCreator.h"
#include "shell/GWReportDialog.h"
#include "shell/SWReportDialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// One output format: its upper-case name, the file-dialog filter marked for translation, and the
// extension with its dot.
struct FormatEntry
{
    const char* format;
    const char* filter;
    const char* extension;
};

const FormatEntry Formats[] = {
    {"PDF", QT_TRANSLATE_NOOP("ReportMenu", "PDF Files (*.pdf)"), ".pdf"},
    {"EXCEL", QT_TRANSLATE_NOOP("ReportMenu", "Excel Files (*.xls)"), ".xls"},
    {"CSV (COMMA DELIMITED)", QT_TRANSLATE_NOOP("ReportMenu", "Comma Delimited Files (*.csv)"), ".csv"},
    {"MHTML (WEB ARCHIVE)", QT_TRANSLATE_NOOP("ReportMenu", "Web Archive Files (*.mhtml)"), ".mhtml"},
    {"WORD", QT_TRANSLATE_NOOP("ReportMenu", "Word Files (*.doc)"), ".doc"},
};

// An exact, case-sensitive match against the upper-cased name; an unknown format gives null, and
// then no filter and no extension.
const FormatEntry* formatEntry(const QString& format)
{
    for (const FormatEntry& entry : Formats) {
        if (format == QLatin1String(entry.format))
            return &entry;
    }
    return nullptr;
}

} // namespace

ReportMenu::ReportMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_GWReportAction(new QAction(QIcon(QStringLiteral(":/images/well.png")), QString(), window))
    , m_SWReportAction(new QAction(QIcon(QStringLiteral(":/images/sw.png")), QString(), window))
    , m_Window(window)
{
    m_Menu->setObjectName(QStringLiteral("ReportMenu"));
    m_Menu->addAction(m_GWReportAction);
    m_Menu->addAction(m_SWReportAction);
    connect(m_GWReportAction, &QAction::triggered, this, &ReportMenu::reportGW);
    connect(m_SWReportAction, &QAction::triggered, this, &ReportMenu::reportSW);
    languageChange();
    updateReportActions();
    // Registers as the current ReportActions; the destructor unregisters only if no other object
    // has taken the place since.
    ReportActions::setCurrent(this);
}

ReportMenu::~ReportMenu()
{
    if (ReportActions::current() == this)
        ReportActions::setCurrent(nullptr);
}

void ReportMenu::updateReportActions()
{
    GAppData* app = g_AppData;
    // An entry is enabled only with application data, a folder that has at least one child, and at
    // least one report definition of that type: 1 for the groundwater entry, 2 for surface water.
    auto offered = [app](XFolder* folder, int reportType) {
        return app && folder && folder->childCount() > 0 && app->m_DBReportTable.countReports(reportType) > 0;
    };
    m_GWReportAction->setEnabled(offered(app ? app->m_WellFolder : nullptr, 1));
    m_SWReportAction->setEnabled(offered(app ? app->m_SWStationFolder : nullptr, 2));
}

void ReportMenu::languageChange()
{
    m_Menu->setTitle(tr("&Report"));
    m_GWReportAction->setText(tr("&Groundwater..."));
    m_GWReportAction->setToolTip(tr("Create reports related to groundwater"));
    m_SWReportAction->setText(tr("&Surface Water..."));
    m_SWReportAction->setToolTip(tr("Create reports related to surface water"));
}

void ReportMenu::reportGW()
{
    orderReport<GWReportDialog>(QStringLiteral("ReportMenu::reportGW: %1 %2 %3"));
}

void ReportMenu::reportSW()
{
    orderReport<SWReportDialog>(QStringLiteral("ReportMenu::reportSW: %1 %2 %3"));
}

template <typename Dialog>
void ReportMenu::orderReport(const QString& logTag)
{
    Dialog dialog(m_Window, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Upper-cased so it matches the names in Formats: "pdf" becomes "PDF".
    const QString format = dialog.cbOutputFormat->currentText().toUpper();
    // Semicolons become commas, so "a;b" is sent as "a,b".
    const QString recipients = dialog.leRecipients->text().replace(QLatin1Char(';'), QLatin1Char(','));
    auto* creator = new ReportCreator(this, dialog.m_ReportName, dialog.m_ReportPath, format,
                                      dialog.m_ParameterNames, dialog.m_ParameterValues,
                                      dialog.cbDeliveryMethod->currentIndex(), recipients);
    // The creator posts its event before its thread ends; the event is handled first.
    connect(creator, &QThread::finished, creator, &QObject::deleteLater);
    creator->start(QThread::InheritPriority);
    // The tag's three placeholders take the report name, the format and the recipients.
    XUtility::storeRunTimeLogEx(logTag.arg(dialog.m_ReportName, format, recipients));
}

void ReportMenu::customEvent(QEvent* event)
{
    // Custom events of any other type are ignored.
    if (event->type() == ReportCreatedEvent::EventType)
        reportCreated(*static_cast<ReportCreatedEvent*>(event));
}

void ReportMenu::reportCreated(const ReportCreatedEvent& event)
{
    const QString title = GAppData::applicationName();
    if (!event.m_Success) {
        XPrompt::warning(m_Window, title, tr("Failed to create the report \"%1\"").arg(event.m_ReportName));
        return;
    }
    // An e-mailed report that the service accepted has no local file: nothing more to say.
    if (event.m_FilePath.isEmpty())
        return;

    // The button texts are given explicitly so they follow the translation; Open is the default
    // button.
    const QMap<QMessageBox::StandardButton, QString> texts = {
        {QMessageBox::Open, tr("&Open")}, {QMessageBox::Save, tr("&Save")}, {QMessageBox::Cancel, tr("&Cancel")}};
    const QMessageBox::StandardButton answer = XPrompt::question(
        m_Window, title,
        tr("The report \"%1\" has been created.\nDo you like to open or save the report file?")
            .arg(event.m_ReportName),
        texts, QMessageBox::Open | QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Open);

    if (answer == QMessageBox::Open) {
        // An opened file stays a temporary file, removed when the program closes; one the desktop
        // would run, or could not open, is kept where it was saved, as in the project library.
        SavedFileOpening::open(m_Window, title, event.m_FilePath);
        return;
    }
    if (answer == QMessageBox::Save) {
        const QString chosen = XPrompt::getSaveFileName(m_Window, tr("Save Report File"), QString(),
                                                        saveFilter(event.m_Format));
        if (chosen.isEmpty())
            return;
        // savePath lower-cases the file name and adds the format's extension when the name lacks
        // it.
        const QString target = savePath(chosen, event.m_Format);
        bool waitSet = XUtility::setWaitCursor();
        const bool saved = saveReport(event.m_FilePath, target);
        // The downloaded file is deleted and dropped from the temporary-file list only after a
        // complete copy.
        if (saved) {
            QFile::remove(event.m_FilePath);
            forgetTemporaryFile(event.m_FilePath);
        }
        XUtility::restoreCursor(waitSet);
        // The downloaded report stays until the program closes, so the user can try again.
        if (!saved)
            XPrompt::warning(m_Window, title, tr("Failed to save the report file \"%1\"").arg(target));
        return;
    }
    // Any answer other than Open or Save discards the downloaded report.
    QFile::remove(event.m_FilePath);
    forgetTemporaryFile(event.m_FilePath);
}

bool ReportMenu::saveReport(const QString& downloaded, const QString& target)
{
    // The file dialog asked before replacing a file of that name; the old file stays untouched
    // until the copy is complete.
    QFile source(downloaded);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    LinkedSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    // Copies in 16 KiB blocks; a short write cancels the save file, so the target is never
    // committed half written.
    char buffer[16384];
    qint64 read = 0;
    while ((read = source.read(buffer, sizeof buffer)) > 0) {
        if (copy.write(buffer, read) != read) {
            copy.cancelWriting();
            return false;
        }
    }
    // read is negative after a read error and 0 at the end of the file; only a clean end leads to
    // the commit.
    if (read < 0) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

// Removes the first matching entry from the list of temporary files the program deletes when it
// closes.
void ReportMenu::forgetTemporaryFile(const QString& path)
{
    if (g_AppData)
        g_AppData->m_TempFiles.removeOne(path);
}

// tr works in the ReportMenu context here, which matches the QT_TRANSLATE_NOOP marks in Formats.
QString ReportMenu::saveFilter(const QString& format)
{
    const FormatEntry* entry = formatEntry(format);
    return entry ? tr(entry->filter) : QString();
}

QString ReportMenu::saveExtension(const QString& format)
{
    const FormatEntry* entry = formatEntry(format);
    return entry ? QString::fromLatin1(entry->extension) : QString();
}

QString ReportMenu::savePath(const QString& chosenPath, const QString& format)
{
    // Only the name is lower-cased: the folder must stay as chosen on file systems that tell
    // letter cases apart.
    const int slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    // With no slash, lastIndexOf gives -1 and the whole text is lower-cased. For example,
    // "/Data/Out/Sum.PDF" with PDF becomes "/Data/Out/sum.pdf", which already ends in ".pdf".
    QString path = chosenPath.left(slash + 1) + chosenPath.mid(slash + 1).toLower();
    const QString extension = saveExtension(format);
    // "/Data/Out/Sum" with PDF gains ".pdf". An unknown format gives an empty extension, which
    // every path ends with, so nothing is added.
    if (!path.endsWith(extension))
        path += extension;
    return path;
}
