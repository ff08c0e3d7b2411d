#pragma once

#include "framework/ReportActions.h"

#include <QObject>
#include <QString>

class QAction;
class QEvent;
class QMainWindow;
class QMenu;
class ReportCreatedEvent;

// The "&Report" menu of the main window with its groundwater and surface-water report entries.
// The object is a child of the main window, adds its menu to the window's menu bar when built and
// is the registered ReportActions while it exists. An entry runs its request dialog and starts one
// ReportCreator per accepted request; the creator's event comes back here on the GUI thread, where
// a produced report is opened, saved elsewhere or discarded.
class ReportMenu : public QObject, public ReportActions
{
    Q_OBJECT
public:
    explicit ReportMenu(QMainWindow* window);
    ~ReportMenu() override;

    // Groundwater reports are offered while the wells folder holds a collection and the project
    // has a groundwater report; surface-water reports likewise with the station folder.
    void updateReportActions() override;

    // What saving does with a report of the format ("PDF", "EXCEL", "CSV (COMMA DELIMITED)",
    // "MHTML (WEB ARCHIVE)", "WORD"): the file dialog's filter and the extension; empty for
    // another format.
    static QString saveFilter(const QString& format);
    static QString saveExtension(const QString& format);
    // The path a report is saved under: the chosen file name in lower case (the folder as
    // chosen), with the format's extension appended unless it ends with it already.
    static QString savePath(const QString& chosenPath, const QString& format);

    QMenu* m_Menu;
    QAction* m_GWReportAction;
    QAction* m_SWReportAction;

public slots:
    void reportGW();
    void reportSW();
    void languageChange();

protected:
    void customEvent(QEvent* event) override;

private:
    // Runs the dialog (GWReportDialog or SWReportDialog) and starts the accepted request.
    template <typename Dialog>
    void orderReport(const QString& logTag);
    void reportCreated(const ReportCreatedEvent& event);
    // Copies the downloaded report to the path chosen by the user; true when the copy is complete.
    bool saveReport(const QString& downloaded, const QString& target);
    static void forgetTemporaryFile(const QString& path);

    QMainWindow* m_Window;
};
