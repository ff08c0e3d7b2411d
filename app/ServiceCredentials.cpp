/*
 * Fills the four credential fields from the calling thread's pinned copy when there is one.
 * Otherwise it uses the settings' account first, then any application-state fields that are set.
 * The database name is taken from the application state whenever that state exists. Pins are per
 * thread, so other threads still read the application state.
 */
#include "app/ServiceCredentials.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/ServiceSettings.h"

#include <memory>

namespace {

thread_local std::unique_ptr<ServiceCredentials> t_Pinned;

}

ServiceCredentials::ServiceCredentials()
    : account(ServiceSettings::account()), password(ServiceSettings::password()), databaseName("Quorvel")
{
    if (t_Pinned) {
        *this = *t_Pinned;
        return;
    }
    if (!g_AppData)
        return;
    if (g_AppData->m_ServiceUser)
        account = *g_AppData->m_ServiceUser;
    if (g_AppData->m_ServicePassword)
        password = *g_AppData->m_ServicePassword;
    if (g_AppData->m_UserData)
        userId = g_AppData->m_UserData->m_UserID;
    databaseName = g_AppData->m_DatabaseName;
}

void ServiceCredentials::pinForCurrentThread(const ServiceCredentials& credentials)
{
    t_Pinned = std::make_unique<ServiceCredentials>(credentials);
}
