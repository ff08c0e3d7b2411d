// The database list of sign-in and the switch to another database and project.
#include "app/GAppData.h"

#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

namespace {

// The six values of a user row, in the order of the query.
enum UserColumn { UserIdColumn, FirstNameColumn, LastNameColumn, UserNameColumn, PasswordColumn,
                  OrganizationColumn, UserColumnCount };

} // namespace

QMap<QString, QString> GAppData::GetDatabaseList(const QString& userName, const QString& password)
{
    QMap<QString, QString> databases;
    QByteArray bytes;
    // A credential the scrambled block cannot carry would reach the service changed: no sign-in.
    if (!XUtility::credentialContent(userName, password, QStringLiteral("QVX"), &bytes))
        return databases;
    xsd__base64Binary content;
    content.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    content.__size = bytes.size();
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    const bool answered = ServiceAttempt::run("GetDatabases", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__GetDatabases request;
        request.content = &content;
        _ns1__GetDatabasesResponse response;
        if (proxy.GetDatabases(&request, response) != SOAP_OK || !response.GetDatabasesResult)
            return false;
        // Pairs of id and name; an id without a name at the end is left out.
        const std::vector<std::string>& texts = response.GetDatabasesResult->string;
        for (size_t i = 0; i + 1 < texts.size(); i += 2)
            databases.insert(QString::fromStdString(texts[i]), QString::fromStdString(texts[i + 1]));
        return true;
    });
    if (answered)
        m_ListedDatabaseNames = databases.values();
    return databases;
}

void GAppData::SwitchProject(int databaseID, int projectID)
{
    if (m_UserData->m_DatabaseID != databaseID) {
        const QString databaseName = XUtility::getScalar(
            QStringLiteral("Use Quorvel; select [name] from [database] where [databaseid] = %1").arg(databaseID));
        // Only a database the service listed for the user may be named in the SQL texts below.
        QStringList row;
        if (!databaseName.isEmpty() && m_ListedDatabaseNames.contains(databaseName)) {
            const QStringList rows = XUtility::getContent(
                QStringLiteral("use ") + databaseName
                    + QStringLiteral("; Select UserId, FirstName, LastName, UserName, [Password], OrganizationID")
                    + QStringLiteral(" from [User] where IsAuthorized = 1 and UserName = ")
                    + XUtility::sqlString(m_UserData->m_UserName) + QStringLiteral(" and [Password] = ")
                    + XUtility::sqlString(m_UserData->m_Password),
                UserColumnCount, true);
            // Empty values keep their places, so a missing first name does not shift the others.
            if (!rows.isEmpty())
                row = rows.first().split(QLatin1Char('\t'));
        }
        if (row.size() < UserColumnCount) {
            XPrompt::warning(dialogParent(), m_ApplicationName,
                             QStringLiteral("The user may not access the selected database. \n\n"));
            return;
        }
        const int userId = row[UserIdColumn].toInt();
        const QStringList roles = XUtility::getContent(
            QStringLiteral("use ") + databaseName
                + QStringLiteral("; select userroleid from userInRole where userid = %1").arg(userId),
            1, true);

        m_UserData->m_UserID = userId;
        m_UserData->m_FullName = row[FirstNameColumn] + QLatin1Char(' ') + row[LastNameColumn];
        m_UserData->m_UserName = row[UserNameColumn];
        // The password stays the one the query matched: the row may carry the service's stored
        // form of it, which no later credential block could use.
        m_UserData->m_OrganizationID = row[OrganizationColumn].toInt();
        m_UserData->m_DatabaseID = databaseID;
        m_UserData->m_RoleIDs.clear();
        for (const QString& role : roles)
            m_UserData->m_RoleIDs.append(role.toInt());
        m_DatabaseName = databaseName.toStdString();
    }
    m_UserData->m_ProjectID = projectID;
    InitializeProjectData();
    XUtility::storeRunTimeLogEx(QStringLiteral("GAppData::SwitchProject-> switched to databaseID: %1; ProjectID: %2")
                                    .arg(databaseID)
                                    .arg(projectID));
}
