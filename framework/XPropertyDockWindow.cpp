/*
 * Registers this dock as the application's property dock on creation, and on destruction clears
 * that entry only while it still points here.
 */
#include "framework/XPropertyDockWindow.h"

#include "app/GAppData.h"

XPropertyDockWindow::XPropertyDockWindow(const QString& title, QWidget* parent)
    : XTableDockWindow(title, parent)
{
    if (g_AppData)
        g_AppData->m_PropertyDockWindow = this;
}

XPropertyDockWindow::~XPropertyDockWindow()
{
    if (g_AppData && g_AppData->m_PropertyDockWindow == this)
        g_AppData->m_PropertyDockWindow = nullptr;
}
