/*
 * Keeps g_CurrentUser at the latest constructed UserData, clearing it only when that one is
 * destroyed.
 */
#include "app/UserData.h"

UserData* g_CurrentUser = nullptr;

UserData::UserData()
{
    g_CurrentUser = this;
}

UserData::~UserData()
{
    if (g_CurrentUser == this)
        g_CurrentUser = nullptr;
}
