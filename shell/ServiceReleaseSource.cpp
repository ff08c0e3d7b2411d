/*
 * Asks the data service for its latest release record and copies it into the caller's structure.
 * There are three outcomes: false when the call failed, true with found false when the service
 * answered without a record, and true with found set when a record was copied.
 */
#include "shell/ServiceReleaseSource.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceSettings.h"
#include "shell/QuorvelGUIReleaseInfoData.h"

#include "soapDataService2SoapProxy.h"

namespace {
QString text(const std::string* value)
{
    return value ? QString::fromStdString(*value) : QString();
}
}

bool ServiceReleaseSource::fetch(QuorvelGUIReleaseInfoData& release, bool& found)
{
    // Cleared first, so a failed call or an empty answer never leaves the caller's earlier true in
    // place.
    found = false;
    std::string account = ServiceSettings::account();
    std::string password = ServiceSettings::password();
    ServiceCallScope scope(g_ServiceProxy);
    _ns1__GetLastQuorvelGUIReleaseInfo request;
    // The request holds pointers to these locals, so account and password must outlive the call
    // below.
    request.UserName = &account;
    request.Password = &password;
    request.UserID = 1;
    request.databaseName = nullptr;
    _ns1__GetLastQuorvelGUIReleaseInfoResponse response;
    if (g_ServiceProxy.GetLastQuorvelGUIReleaseInfo(&request, response) != SOAP_OK)
        return false;
    if (const ns1__QuorvelGUIReleaseInfo* info = response.GetLastQuorvelGUIReleaseInfoResult) {
        release.major = info->MajorVersion;
        release.minor = info->MinorVersion;
        release.build = info->Build;
        // Strings missing from the answer arrive as null pointers, and text turns them into empty
        // strings.
        release.setupFile = text(info->SetupFile);
        release.releaseMessage = text(info->ReleaseMessage);
        found = true;
    }
    return true;
}
