/*
 * Builds and runs the program's main window and publishes it, its canvas and its status-bar
 * widgets in the shared application state g_AppData. The constructor sets up the form and calls
 * init, which creates the canvas, the menus, the time-period tool bar, the status bar and the
 * docks, then restores the saved layout. loadDefaultConfiguration fills the time-period box and
 * the date range from the current project, frames the project's extent and loads its default
 * layers. TimePeriodChanged and ViewMenuDateChangedSlot keep the layers and the logo caption in
 * step with the chosen period and dates. closeEvent asks about unsaved changes, closes the
 * project, saves the settings and deletes temporary files; the destructor clears only those
 * g_AppData entries that still point at this window.
 */
#include "shell/Mainform.h"

#include "ui_Mainform.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XStatusBarLabels.h"
#include "app/XUpdateTimer.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "framework/FamilyRegistry.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectDockWindow.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/LayerFamilies.h"
#include "layers/basemaps/XMapFolder.h"
#include "layers/basemaps/XOSMFolder.h"
#include "layers/grids/XDMFolder.h"
#include "layers/grids/XRMFolder.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "service/TableFetch.h"
#include "shell/FileMenu.h"
#include "shell/HelpMenu.h"
#include "shell/ProjectFileActions.h"
#include "shell/ReportMenu.h"
#include "shell/ViewMenu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QScopedValueRollback>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <vtkObject.h>

#include <algorithm>

namespace {
// readSettings and writeSettings both use this group, so the keys they read are the ones they
// wrote.
QString mainWindowGroup()
{
    return XDialogSettings::versionGroup(QStringLiteral("MainWindow"));
}
} // namespace

Mainform::Mainform(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , ui(std::make_unique<Ui::Mainform>())
{
    registerLayerFamilies();
    ui->setupUi(this);
    // The status bar is one text line plus 4 pixels high, but never less than 24; for example, a
    // 22-pixel "X" gives 26.
    const int lineHeight = QFontMetrics(font()).boundingRect(QStringLiteral("X")).height() + 4;
    statusBar()->setFixedHeight(std::max(24, lineHeight));
    // Stays false until the end of init, so resize events and the update timer's guard see an
    // unfinished window during construction.
    m_Initialized = false;
    init();
}

Mainform::~Mainform()
{
    m_Initialized = false;
    if (!g_AppData)
        return;
    // The timer's target lambdas capture this window and its canvas, so they are dropped before
    // either is destroyed.
    if (g_AppData->m_UpdateTimer)
        g_AppData->m_UpdateTimer->setTarget({}, nullptr, {});
    // Each global is cleared only while it still points at this window or its widgets, so a
    // registration made by another object is kept.
    if (g_AppData->m_GlobalDataView == this)
        g_AppData->m_GlobalDataView = nullptr;
    if (g_AppData->m_ProgressBar == m_ProgressBar)
        g_AppData->m_ProgressBar = nullptr;
    if (g_AppData->m_StatusBarLabels == m_StatusBarLabels)
        g_AppData->m_StatusBarLabels = nullptr;
    if (g_AppData->m_MainForm == this) {
        g_AppData->m_MainForm = nullptr;
        g_AppData->m_SaveProjectAs = nullptr;
        g_AppData->m_FollowTimeSteps = nullptr;
    }
}

QWidget* GAppData::dialogParent()
{
    // Dialogs get the main window as parent, or no parent when none is registered.
    return g_AppData ? g_AppData->m_MainForm : nullptr;
}

void Mainform::init()
{
    vtkObject::GlobalWarningDisplayOff();
    GAppData& app = *g_AppData;
    app.m_MainForm = this;
    app.m_GlobalDataView = this;

    m_Canvas = new XCanvas3D(this);
    setCentralWidget(m_Canvas);
    // The canvas asks for the project's extent through this callback; for an unknown current
    // project id it returns false and leaves the four values untouched.
    m_Canvas->m_ProjectExtent = [](double& xmin, double& ymin, double& xmax, double& ymax) {
        const ZProject* project = g_AppData->m_DBProject.getProject(TableFetch::currentProjectID());
        if (!project)
            return false;
        xmin = project->m_XMin;
        ymin = project->m_YMin;
        xmax = project->m_XMax;
        ymax = project->m_YMax;
        return true;
    };
    app.m_ProjectTitle = QStringLiteral("untitled");

    // Each menu object adds its menu to the menu bar; their order is the menus' order.
    m_FileMenu = new FileMenu(this);
    // The file menu also answers the close sequence's unsaved-changes question and project close.
    m_ProjectFileActions = m_FileMenu;
    m_ViewMenu = new ViewMenu(this);
    m_ReportMenu = new ReportMenu(this);
    m_HelpMenu = new HelpMenu(this);
    // What the layers ask of the menus: a project saved under a new name, and
    // the steps of the time-step animation.
    app.m_SaveProjectAs = [this]() { m_FileMenu->fileSaveAs(); };
    // Qt ends each such connection when the receiver is destroyed, so layers need not disconnect
    // themselves.
    app.m_FollowTimeSteps = [this](QObject* receiver, const std::function<void(QDate, QDate)>& slot) {
        connect(m_ViewMenu, &ViewMenu::DateChanged, receiver, slot);
    };

    m_TimePeriodToolBar = addToolBar(tr("Time Period"));
    m_TimePeriodToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_TimePeriodToolBar->setObjectName(QStringLiteral("TimeSpanControl"));
    m_TimePeriodToolBar->addWidget(new QLabel(tr("Time Period: "), this));
    m_TimePeriodBox = new QComboBox(this);
    m_TimePeriodBox->setMaxVisibleItems(30);
    m_TimePeriodBox->setFixedWidth(250);
    m_TimePeriodToolBar->addWidget(m_TimePeriodBox);
    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so the
    // selection that loadDefaultConfiguration makes does not reach TimePeriodChanged.
    connect(m_TimePeriodBox, QOverload<int>::of(&QComboBox::activated), this, &Mainform::TimePeriodChanged);

    m_ProgressBar = new XProgressBar(this);
    app.m_ProgressBar = m_ProgressBar;
    // With stretch 300 against the labels' 0, the progress bar takes the spare width of the status
    // bar.
    statusBar()->addPermanentWidget(m_ProgressBar, 300);
    m_ProgressBar->hide();
    m_StatusBarLabels = new XStatusBarLabels(this);
    statusBar()->addPermanentWidget(m_StatusBarLabels, 0);
    app.m_StatusBarLabels = m_StatusBarLabels;

    m_ObjectDockWindow = new XObjectDockWindow(tr("Table of Contents"), this);
    m_SettingDockWindow = new XSettingDockWindow(tr("Settings"), this);
    m_PropertyDockWindow = new XPropertyDockWindow(tr("Properties"), this);
    // saveState and restoreState match docks and tool bars by object name, so these names must not
    // change.
    m_ObjectDockWindow->setObjectName(QStringLiteral("TOC"));
    m_SettingDockWindow->setObjectName(QStringLiteral("Settings"));
    m_PropertyDockWindow->setObjectName(QStringLiteral("Properties"));
    QMenu* viewMenu = m_ViewMenu->m_Menu;
    viewMenu->addSeparator();
    for (QDockWidget* dock : std::initializer_list<QDockWidget*> { m_ObjectDockWindow, m_SettingDockWindow,
             m_PropertyDockWindow }) {
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        viewMenu->addAction(dock->toggleViewAction());
    }
    // The tree offers the select tool only for site layers and falls back
    // to the pan tool.
    if (app.m_ObjectList)
        app.m_ObjectList->setMapToolActions(m_ViewMenu->m_PanToolAction, m_ViewMenu->m_SelectToolAction);
    XCanvas3D* canvas = m_Canvas;
    // The guard stays false until init finishes; the update action holds a copy of the canvas
    // pointer rather than going through this.
    app.m_UpdateTimer->setTarget([this]() { return m_Initialized; }, m_Canvas,
        [canvas]() { canvas->m_TrackballStyle->Update(); });

    m_Canvas->render();
    // Runs after the docks and tool bar exist, so restoreState can put them back where they were.
    readSettings();
    m_Initialized = true;
    // The date signal is connected only after initialisation, so date changes made during set-up
    // do not reach the slot.
    connect(m_ViewMenu, &ViewMenu::DateChanged, this, &Mainform::ViewMenuDateChangedSlot);
    m_ReportMenu->updateReportActions();
}

QString Mainform::configurationTitle() const
{
    const ZProject* project = g_AppData->m_DBProject.getProject(TableFetch::currentProjectID());
    // With no current project, the project part is empty, for example "App - [db] - [] -
    // [untitled]".
    return QStringLiteral("%1 - [%2] - [%3] - [%4]")
        .arg(g_AppData->m_ApplicationName, QString::fromStdString(g_AppData->m_DatabaseName),
            project ? project->m_Name : QString(), g_AppData->m_ProjectTitle);
}

void Mainform::readSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(mainWindowGroup());
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    else {
        // The screen's size, also where no window manager maximises.
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (settings.contains(QStringLiteral("state")))
        restoreState(settings.value(QStringLiteral("state")).toByteArray());
    // Without a saved path, the home directory is used; it also becomes the process's current
    // directory below.
    g_AppData->m_MostRecentPath = settings.value(QStringLiteral("mostRecentPath"), QDir::homePath()).toString();
    g_AppData->m_MostRecentFile = settings.value(QStringLiteral("mostRecentQuorvelFile")).toString();
    settings.endGroup();
    QDir::setCurrent(g_AppData->m_MostRecentPath);
    ensureWidgetOnScreen(this);
}

void Mainform::writeSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(mainWindowGroup());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("state"), saveState());
    settings.setValue(QStringLiteral("mostRecentPath"), g_AppData->m_MostRecentPath);
    settings.setValue(QStringLiteral("mostRecentQuorvelFile"), g_AppData->m_MostRecentFile);
}

void Mainform::refreshMapFolders()
{
    if (g_AppData->m_AerialPhotoFolder)
        g_AppData->m_AerialPhotoFolder->refreshItems();
    if (g_AppData->m_BaseMapFolder)
        g_AppData->m_BaseMapFolder->refreshItems();
}

void Mainform::loadDefaultConfiguration()
{
    // Does nothing before init has finished.
    if (!m_Initialized)
        return;
    GAppData& app = *g_AppData;
    // The object list is marked not ready and the loading flags are set while the configuration is
    // rebuilt; they are cleared in reverse at the end.
    if (app.m_ObjectList)
        app.m_ObjectList->m_Ready = false;
    app.m_OpeningProject = true;
    bool cursorSet = XUtility::setWaitCursor();
    app.m_Loading = true;
    app.SetStopFlag(true);
    refreshMapFolders();
    // Lets queued events run with the flags already set.
    QCoreApplication::processEvents();

    const QList<ZTimePeriod*>& periods = app.m_DBTimePeriod.m_TimePeriods;
    {
        // The blocker keeps the clearing and refilling from emitting index-change signals.
        const QSignalBlocker blocker(m_TimePeriodBox);
        m_TimePeriodBox->clear();
        for (const ZTimePeriod* period : periods)
            m_TimePeriodBox->addItem(period->m_Name, period->m_TimePeriodID);
    }

    const int projectID = TableFetch::currentProjectID();
    // A project without time periods keeps an empty box and unlimited dates.
    if (periods.isEmpty()) {
        app.m_TimePeriodID = 0;
        m_ViewMenu->clearDateRange();
    } else {
        bool isNumber = false;
        // A missing or non-numeric result, or an id that is not in the box, falls back to the
        // first period; for example, an empty result makes toInt fail.
        int periodID = XUtility::getScalar(QStringLiteral("Select Top 1 TimePeriodID from ProjectTimePeriod where "
                                                          "ProjectID = %1 and IsDefault = 1")
                                               .arg(projectID))
                           .trimmed()
                           .toInt(&isNumber);
        if (!isNumber || m_TimePeriodBox->findData(periodID) < 0)
            periodID = periods.first()->m_TimePeriodID;
        app.m_TimePeriodID = periodID;
        m_TimePeriodBox->setCurrentIndex(m_TimePeriodBox->findData(periodID));
        app.UpdateGWLByTimePeriod();

        const ZTimePeriod* period = app.m_DBTimePeriod.getTimePeriod(periodID);
        const QDate first = period->m_StartDateTime.date();
        m_ViewMenu->setDateRange(first, period->m_EndDateTime.date());
        app.m_TimeStepIndex = ViewMenu::Year;
        m_ViewMenu->setTimeStepIndex(ViewMenu::Year);
        app.m_StartDate = first;
        // The first time step runs from the period's start to the end of that year; a start of
        // 2015-03-01 gives 2015-03-01 to 2015-12-31.
        app.m_EndDate = QDate(first.year(), 12, 31);
        m_ViewMenu->showTimeStep(app.m_StartDate, app.m_EndDate);
    }
    app.m_TimeStepLabelMode = 0;
    app.m_TimeStepLabelFontSize = 20;

    const ZProject* project = app.m_DBProject.getProject(projectID);
    // The camera is reset even without a project; it zooms only when the project exists.
    m_Canvas->resetCamera();
    if (project)
        m_Canvas->zoomToExtent(project->m_XMin, project->m_YMin, project->m_XMax, project->m_YMax, 1);

    // The program's own group opens with the project's default layers.
    if (const FamilyRegistry::Entry* own = FamilyRegistry::global().find(QStringLiteral("quorvel"))) {
        app.m_FolderExpanded[own->expandedIndex] = true;
        app.m_FolderVisible[own->visibleIndex] = true;
    }

    // The project's default layers; the base-map folder stays out of sight
    // when the project has no base maps.
    if (auto* aerial = dynamic_cast<XMapFolder*>(app.m_AerialPhotoFolder))
        aerial->loadProjectAerialPhotos();
    if (auto* shapefiles = dynamic_cast<XShapeFolder*>(app.m_ShapeFolder))
        shapefiles->loadProjectShapefiles();
    if (auto* baseMaps = dynamic_cast<XOSMFolder*>(app.m_BaseMapFolder)) {
        baseMaps->loadProjectBaseMaps();
        baseMaps->setHidden(app.m_DBOpenStreetMapTable.m_BaseMaps.isEmpty());
    }

    m_Canvas->createLogo();
    m_Canvas->createScale();

    // A freshly loaded default configuration counts as unmodified and untitled, with no project
    // file.
    app.m_Modified = false;
    app.m_ProjectFile.clear();
    app.m_ProjectTitle = QStringLiteral("untitled");
    setWindowTitle(configurationTitle());

    app.m_Loading = false;
    app.m_OpeningProject = false;
    if (app.m_ObjectList)
        app.m_ObjectList->m_Ready = true;
    m_FileMenu->updatePasswordAction();
    XUtility::restoreCursor(cursorSet);
    // The stop flag stays set until the next redraw of the layers clears it.
}

void Mainform::TimePeriodChanged(int)
{
    GAppData& app = *g_AppData;
    const int periodID = m_TimePeriodBox->currentData().toInt();
    // Choosing the current period again, or an id with no period, changes nothing.
    if (periodID == app.m_TimePeriodID)
        return;
    const ZTimePeriod* period = app.m_DBTimePeriod.getTimePeriod(periodID);
    if (!period)
        return;
    app.m_TimePeriodID = periodID;

    const QDate first = period->m_StartDateTime.date();
    const QDate last = period->m_EndDateTime.date();
    const QDate shownStart = m_ViewMenu->m_StartDateEdit->date();
    const QDate shownEnd = m_ViewMenu->m_EndDateEdit->date();
    m_ViewMenu->setDateRange(first, last);
    // The shown step is kept when it lies inside the new period; for example, 2005-01-01 to
    // 2005-12-31 stays inside 2000 to 2010. Otherwise the slider-released handler picks a new
    // step.
    if (shownStart >= first && shownEnd <= last)
        m_ViewMenu->setTimeSliderPosition(shownStart);
    else
        m_ViewMenu->timeSliderReleasedSlot();

    app.UpdateGWLByTimePeriod();
    if (app.m_ObjectList)
        app.m_ObjectList->setTimePeriod(periodID);
}

void Mainform::ViewMenuDateChangedSlot(QDate, QDate)
{
    // Gridded layers that show the current time step refresh the caption
    // when they redraw; only without one is it refreshed here.
    auto* rasterMaps = dynamic_cast<XRMFolder*>(g_AppData->m_RasterMapFolder);
    auto* dataMaps = dynamic_cast<XDMFolder*>(g_AppData->m_DataMapFolder);
    // Counts the raster and data-map items that show the current time step; a folder of another
    // type counts as 0.
    const int timeStepLayers = (rasterMaps ? rasterMaps->countTimeStepItems() : 0)
        + (dataMaps ? dataMaps->countTimeStepItems() : 0);
    if (timeStepLayers == 0 && m_Initialized && m_Canvas->m_Logo)
        m_Canvas->m_Logo->updateTimePeriodCaption(true);
}

void Mainform::closeEvent(QCloseEvent* event)
{
    // The question and the project close run events: a second close request
    // arriving meanwhile must not run the sequence (and log out) again.
    if (m_CloseRunning) {
        // A close that is already running ignores this request.
        event->ignore();
        return;
    }
    // The flag is reset on every return path, including the early ones below.
    QScopedValueRollback<bool> running(m_CloseRunning, true);
    GAppData& app = *g_AppData;
    app.SetStopFlag(true);
    // A non-zero answer keeps the window open; because the stop flag was set before asking, it is
    // cleared and the layers are redrawn.
    if (m_ProjectFileActions && m_ProjectFileActions->maybeSave() != 0) {
        app.SetStopFlag(false);
        m_Canvas->redrawLayers();
        event->ignore();
        return;
    }
    refreshMapFolders();
    // The closing flag is set before the project is closed.
    app.m_Closing = true;
    if (m_ProjectFileActions)
        m_ProjectFileActions->closeProject();
    writeSettings();
    XUtility::storeRunTimeLogEx(QStringLiteral("logged out"));
    QCoreApplication::processEvents();
    // Temporary files are deleted after the final event processing, and the list is emptied.
    for (const QString& file : qAsConst(app.m_TempFiles))
        QFile::remove(file);
    app.m_TempFiles.clear();
    event->accept();
    // Emitted only after the close has been accepted.
    emit closed();
}

void Mainform::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Resizes during construction skip the view-size update until init has finished.
    if (m_Initialized)
        g_AppData->UpdateViewSizePerScale();
}

void Mainform::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed and never reaches QMainWindow.
    if (event->key() == Qt::Key_Escape)
        return;
    QMainWindow::keyPressEvent(event);
}

void Mainform::languageChange()
{
    // loadDefaultConfiguration later replaces this title with configurationTitle.
    setWindowTitle(tr("Quorvel Explorer"));
}

QComboBox* Mainform::timePeriodBox()
{
    // The time controls that a project's global data restores all belong to the time-period box
    // and the view menu; these methods only forward to them.
    return m_TimePeriodBox;
}

void Mainform::setAnimationCheckState(int state)
{
    m_ViewMenu->setDisplayCheckState(state);
}

void Mainform::setDateRange(const QDate& min, const QDate& max)
{
    m_ViewMenu->setDateRange(min, max);
}

void Mainform::setTimeStepIndex(int index)
{
    m_ViewMenu->setTimeStepIndex(index);
}

void Mainform::setTimeStep(const QDate& start, const QDate& end, bool force)
{
    m_ViewMenu->setTimeStep(start, end, force);
}
