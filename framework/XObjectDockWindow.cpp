/*
 * Builds the dock that hosts the object tree, registers it in the application state while it
 * exists, and restarts the map's redraw timer on every resize.
 */
#include "framework/XObjectDockWindow.h"

#include "app/GAppData.h"
#include "framework/XObjectList.h"

XObjectDockWindow::XObjectDockWindow(const QString& title, QWidget* parent)
    : QDockWidget(title, parent)
{
    if (g_AppData)
        g_AppData->m_ObjectDockWindow = this;
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
        | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(new XObjectList(this));
}

XObjectDockWindow::~XObjectDockWindow()
{
    // The pointer is cleared only while it still names this dock.
    if (g_AppData && g_AppData->m_ObjectDockWindow == this)
        g_AppData->m_ObjectDockWindow = nullptr;
}

QSize XObjectDockWindow::sizeHint() const
{
    return QSize(100, 200);
}

QSize XObjectDockWindow::minimumSizeHint() const
{
    return QSize(0, 30);
}

void XObjectDockWindow::resizeEvent(QResizeEvent* event)
{
    if (g_AppData)
        g_AppData->RestartUpdateTimer(1000, true);
    QDockWidget::resizeEvent(event);
}
