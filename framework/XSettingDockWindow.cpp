/*
 * Registers this dock as the application's setting dock on creation, and on destruction clears
 * that entry only while it still points here.
 */
#include "framework/XSettingDockWindow.h"

#include "app/GAppData.h"

XSettingDockWindow::XSettingDockWindow(const QString& title, QWidget* parent)
    : XTableDockWindow(title, parent)
{
    if (g_AppData)
        g_AppData->m_SettingDockWindow = this;
}

XSettingDockWindow::~XSettingDockWindow()
{
    if (g_AppData && g_AppData->m_SettingDockWindow == this)
        g_AppData->m_SettingDockWindow = nullptr;
}
