// The geocoding account of a signed-in user.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

// The credential block must carry the service account, and its user name (field 2) and password
// (field 3) must be authorised in at least one project database; only then is the user's geocoding
// account read from the master database.
int DevDataService::GetGeocodingAccountData(_ns1__GetGeocodingAccountData* request,
                                            _ns1__GetGeocodingAccountDataResponse& response)
{
    Faults faults;
    if (int rc = begin("GetGeocodingAccountData", faults))
        return rc;
    const QStringList fields = credentialFields(request->content);
    if (fields.isEmpty())
        return fault(QStringLiteral("The service account was not accepted."));
    bool authorised = false;
    // Every catalogued database except the master is tried; once one authorises the user, the ||
    // skips the remaining isUserAuthorised calls.
    for (const QString& name : m_Context.catalog.names()) {
        if (name.compare(DatabaseCatalog::masterName(), Qt::CaseInsensitive) != 0)
            authorised = authorised || isUserAuthorised(name, fields[2], fields[3]);
    }
    if (!authorised)
        return fault(QStringLiteral("The user was not accepted."));
    SqliteConnection master;
    if (!openDatabase(master, DatabaseCatalog::masterName(), false))
        return fault(master.lastError());
    SqliteStatement st(master.handle(), QStringLiteral("SELECT Host, [Key] FROM GeocodingAccount WHERE UserName = ?1"));
    st.bind(1, fields[2]);
    // Only the first matching row is read; a user with none gets a fault.
    if (!st.next())
        return fault(QStringLiteral("The user has no geocoding account."));
    ns1__ArrayOfString* account = soap_new_ns1__ArrayOfString(this);
    account->string.push_back(st.textValue(0).toStdString());
    account->string.push_back(st.textValue(1).toStdString());
    // The omit fault still answers SOAP_OK, just without the Host/Key array.
    if (!faults.omit)
        response.GetGeocodingAccountDataResult = account;
    return SOAP_OK;
}
