/*
 * Holds at most one main window across test functions. open decides between keeping and rebuilding
 * it, show makes it visible once and records its first view, empty undoes a function's changes on
 * a kept window, and close deletes it. Qt's deferred deletions are flushed after each deletion, so
 * objects left behind are gone before the next function starts.
 */
#include "support/SharedMainWindow.h"

#include "support/TestMainWindow.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "framework/XFolder.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QCoreApplication>
#include <QEvent>

#include <vtkCamera.h>

SharedMainWindow::~SharedMainWindow()
{
    close();
}

Mainform& SharedMainWindow::open(bool keep, bool* built)
{
    *built = !keep || !m_Window;
    if (*built) {
        close();
        m_Window = std::make_unique<Mainform>();
    }
    return *m_Window;
}

Mainform& SharedMainWindow::show(GAppData& app, const QSize& size)
{
    if (!m_Window) {
        TestMainWindow::show(app, m_Window, size);
        if (m_Window && app.m_Camera) {
            double focal[3];
            app.m_Camera->GetFocalPoint(focal);
            m_StartView[0] = focal[0];
            m_StartView[1] = focal[1];
            // The third value is the camera's parallel scale; empty restores all three with
            // jumpTo.
            m_StartView[2] = app.m_Camera->GetParallelScale();
        }
    }
    return *m_Window;
}

void SharedMainWindow::empty(GAppData& app, const QList<XFolder*>& folders)
{
    if (!m_Window)
        return;
    for (XFolder* folder : folders) {
        if (folder)
            folder->RemoveAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.m_SelectedItem = nullptr;
    app.m_SelectedFeatureID.clear();
    XUtility::clearHighlight(false);
    SiteMarks::clearHoverLabel();
    if (app.m_SettingDockWindow)
        app.m_SettingDockWindow->setTable(nullptr);
    if (app.m_PropertyDockWindow)
        app.m_PropertyDockWindow->setTable(nullptr);
    m_Window->m_ViewMenu->resetTools();
    m_Window->m_Canvas->jumpTo(m_StartView[0], m_StartView[1], m_StartView[2]);
}

void SharedMainWindow::close()
{
    if (!m_Window)
        return;
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
