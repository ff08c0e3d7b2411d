#pragma once

#include "app/GAppData.h"

// Sets the application's busy flag (GAppData::m_Loading) for the life of the
// scope and puts the previous value back on every way out, early returns
// included. Does nothing without an application state.
class LoadingScope
{
public:
    LoadingScope()
        : m_App(g_AppData)
    {
        if (m_App) {
            m_WasLoading = m_App->m_Loading;
            m_App->m_Loading = true;
        }
    }
    ~LoadingScope()
    {
        if (m_App)
            m_App->m_Loading = m_WasLoading;
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    GAppData* m_App;
    bool m_WasLoading = false;
};
