#pragma once

#include "app/GlobalDataView.h"

#include <QDate>
#include <QMainWindow>

#include <memory>

namespace Ui {
class Mainform;
}
class FileMenu;
class HelpMenu;
class ProjectFileActions;
class QComboBox;
class QToolBar;
class ReportMenu;
class ViewMenu;
class XCanvas3D;
class XObjectDockWindow;
class XProgressBar;
class XPropertyDockWindow;
class XSettingDockWindow;
class XStatusBarLabels;

// The program's main window: the map canvas in the centre, the File, View,
// Report and Help menus, the "Time Period" tool bar, the status bar with the
// progress display and the coordinate labels, and the three docks of the
// object tree on the left. It loads the current project's default
// configuration, passes a newly chosen time period to every layer and runs
// the orderly close of the program. It publishes itself as the application
// state's main window and time controls; the application state must exist
// before it is built.
class Mainform : public QMainWindow, public GlobalDataView
{
    Q_OBJECT
public:
    explicit Mainform(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~Mainform() override;

    // The time controls that a project's global data restores.
    QComboBox* timePeriodBox() override;
    void setAnimationCheckState(int state) override;
    void setDateRange(const QDate& min, const QDate& max) override;
    void setTimeStepIndex(int index) override;
    void setTimeStep(const QDate& start, const QDate& end, bool force) override;

    // "Quorvel Explorer - [<database>] - [<project>] - [<project file>]".
    QString configurationTitle() const;

    XCanvas3D* m_Canvas = nullptr;
    FileMenu* m_FileMenu = nullptr;
    ViewMenu* m_ViewMenu = nullptr;
    ReportMenu* m_ReportMenu = nullptr;
    HelpMenu* m_HelpMenu = nullptr;
    QToolBar* m_TimePeriodToolBar = nullptr;
    QComboBox* m_TimePeriodBox = nullptr;
    XProgressBar* m_ProgressBar = nullptr;
    XStatusBarLabels* m_StatusBarLabels = nullptr;
    XObjectDockWindow* m_ObjectDockWindow = nullptr;
    XSettingDockWindow* m_SettingDockWindow = nullptr;
    XPropertyDockWindow* m_PropertyDockWindow = nullptr;
    bool m_Initialized = false;         // init has finished
    bool m_CloseRunning = false;     // a close is being handled (it runs events)
    // The unsaved-changes question and the project close of the close
    // sequence; skipped while null (not owned).
    ProjectFileActions* m_ProjectFileActions = nullptr;

signals:
    // The close was accepted: the program's session is over.
    void closed();

public slots:
    // Refreshes the logo's time-period caption, unless time-step layers draw it.
    virtual void ViewMenuDateChangedSlot(QDate start, QDate end);
    virtual void init();
    // Restores the current project's default configuration: time periods
    // and the default period, the first time step, the project's extent,
    // the logo and scale bar, the title.
    virtual void loadDefaultConfiguration();
    virtual void writeSettings();
    virtual void readSettings();
    // The time-period box chose an entry: a period other than the current
    // one is applied and passed to every layer.
    virtual void TimePeriodChanged(int index);
    virtual void languageChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Refreshes the aerial-photo and base-map folders before the view or the
    // project changes.
    static void refreshMapFolders();

    std::unique_ptr<Ui::Mainform> ui;
};
