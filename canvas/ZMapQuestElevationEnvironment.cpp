// ZMapQuestElevation's link to the running program: the application state,
// the signed-in user, the map and the status bar. Defined with the map
// because it reads the map's pointer-over flag.
#include "app/ZMapQuestElevation.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XStatusBarLabels.h"
#include "canvas/XCanvas3D.h"

ZMapQuestElevation::Environment ZMapQuestElevation::programEnvironment()
{
    // Read at each use: the state object, user, canvas and labels come and go.
    Environment environment;
    environment.isOnline = []() { return g_AppData && g_AppData->IsOnline(); };
    environment.isClosing = []() { return g_AppData && g_AppData->m_Closing; };
    environment.unitSystem = []() {
        return g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_UnitSystemID : 1;
    };
    environment.isPointerOverMap = []() { return g_AppData && g_AppData->m_Canvas && g_AppData->m_Canvas->m_MouseInside; };
    environment.elevationText = []() {
        return g_AppData && g_AppData->m_StatusBarLabels ? g_AppData->m_StatusBarLabels->elevationText() : QString();
    };
    environment.setElevationText = [](const QString& text) {
        if (g_AppData && g_AppData->m_StatusBarLabels)
            g_AppData->m_StatusBarLabels->setElevationText(text);
    };
    return environment;
}
