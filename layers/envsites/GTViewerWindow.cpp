// The GeoTracker viewers' window settings and their flight of the map to the current well.
#include "layers/envsites/GTViewerWindow.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/SiteViewerPanes.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/envsites/GTWellRecord.h"

#include <QHeaderView>
#include <QPointF>
#include <QProgressBar>
#include <QSettings>
#include <QSplitter>

#include <vtkCamera.h>

void GTViewerWindow::setUpDataView(XTableView* view, QAbstractItemModel* model, const QList<int>& widths,
                                   bool movableColumns, int sortColumn)
{
    // Passes everything on unchanged to the shared site-viewer set-up.
    SiteViewerPanes::setUpDataView(view, model, widths, movableColumns, sortColumn);
}

void GTViewerWindow::restore(QWidget* window, const QString& group, QSplitter* splitter, QHeaderView* controlHeader,
                             QHeaderView* dataHeader)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(group));
    // A missing key reads as 0, so header states are restored only when they were stored under the
    // current HeaderStateVersion.
    const bool currentHeaders = settings.value(QStringLiteral("HeaderStateVersion"), 0).toInt() == HeaderStateVersion;
    const QByteArray control = settings.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray();
    // A header state is applied only when it is current, is not empty and a header was given;
    // otherwise the header keeps its layout.
    if (currentHeaders && !control.isEmpty() && controlHeader)
        controlHeader->restoreState(control);
    const QByteArray data = settings.value(QStringLiteral("DataTableHorizontalHeaderState")).toByteArray();
    if (currentHeaders && !data.isEmpty() && dataHeader)
        dataHeader->restoreState(data);
    // The window's present geometry is the fallback for each value that is read.
    const QRect present = window->geometry();
    const bool placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    // The window is moved and resized only when all four keys exist; a partial set leaves it where
    // it is.
    if (placed) {
        window->move(settings.value(QStringLiteral("x"), present.left()).toInt(),
            settings.value(QStringLiteral("y"), present.top()).toInt());
        window->resize(settings.value(QStringLiteral("width"), present.width()).toInt(),
            settings.value(QStringLiteral("height"), present.height()).toInt());
    }
    if (splitter)
        splitter->setSizes({ settings.value(QStringLiteral("spv0"), 480).toInt(),
            settings.value(QStringLiteral("spv1"), 140).toInt() });
    settings.endGroup();
    // Runs last so it works on the restored position and size.
    ensureWidgetOnScreen(window);
}

void GTViewerWindow::save(const QWidget* window, const QString& group, const QSplitter* splitter,
                          const QHeaderView* controlHeader, const QHeaderView* dataHeader)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(group));
    settings.setValue(QStringLiteral("x"), window->x());
    settings.setValue(QStringLiteral("y"), window->y());
    settings.setValue(QStringLiteral("width"), window->width());
    settings.setValue(QStringLiteral("height"), window->height());
    // Without a splitter, QList::value gives 0 for both sizes.
    const QList<int> sizes = splitter ? splitter->sizes() : QList<int>();
    settings.setValue(QStringLiteral("spv0"), sizes.value(0));
    settings.setValue(QStringLiteral("spv1"), sizes.value(1));
    // Written together with the header states so that restore accepts them next time.
    settings.setValue(QStringLiteral("HeaderStateVersion"), int(HeaderStateVersion));
    if (controlHeader)
        settings.setValue(QStringLiteral("ControlTableHorizontalHeaderState"), controlHeader->saveState());
    if (dataHeader)
        settings.setValue(QStringLiteral("DataTableHorizontalHeaderState"), dataHeader->saveState());
    settings.endGroup();
    // Marks the application data as modified after the settings are written.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void GTViewerWindow::flyToWell(QWidget* parent, const GTWellRecord* well, bool zoom)
{
    // Uses the well's drawn display position; a null well gives no position, so flyTo warns with
    // "Pick a well first!".
    const QPointF position = well ? QPointF(well->m_DisplayX, well->m_DisplayY) : QPointF();
    flyTo(parent, well ? &position : nullptr, zoom, QObject::tr("Pick a well first!"));
}

void GTViewerWindow::flyTo(QWidget* parent, const QPointF* position, bool zoom, const QString& warning)
{
    // No position means nothing to fly to, so the warning is shown and the camera stays put.
    if (!position) {
        XPrompt::warning(parent, g_AppData ? g_AppData->m_ApplicationName : QString(), warning, QMessageBox::Ok);
        return;
    }
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!canvas)
        return;
    // With zoom the fly ends at the application's point-zoom scale; otherwise the current parallel
    // scale is kept, so the map only pans.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(position->x(), position->y(), scale, 50, 1000.0);
    // The trackball style is updated after the flight starts.
    canvas->m_TrackballStyle->Update();
}

GTViewerWindow::AddingProgress::AddingProgress(int count, const QString& message)
    : m_BarHidden(count < 2)
{
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr) {
        progress->setProgress(0, count);
        progress->setMessage(message);
        progress->show();
        // The message stays; only the bar goes.
        if (m_BarHidden)
            progress->m_FirstBar->hide();
    }
    // m_Loading stays true for the object's whole lifetime and is cleared by the destructor.
    if (g_AppData)
        g_AppData->m_Loading = true;
}

GTViewerWindow::AddingProgress::~AddingProgress()
{
    // Hides the progress display and shows the bar again if the constructor hid it, so the next
    // user sees it.
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr) {
        progress->hide();
        if (m_BarHidden)
            progress->m_FirstBar->show();
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
}

void GTViewerWindow::AddingProgress::step()
{
    // Moves the bar on by one; it is meant to be called once per added item, up to the count given
    // to the constructor.
    if (XProgressBar* progress = g_AppData ? g_AppData->m_ProgressBar : nullptr)
        progress->stepBy(1);
}
