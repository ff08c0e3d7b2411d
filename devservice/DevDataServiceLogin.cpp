// The password change and the members of a project.
#include "devservice/DevDataService.h"

#include <QRandomGenerator>

#include "app/ContentScrambler.h"
#include "devservice/DevServiceContext.h"
#include "devservice/PasswordHash.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// 16 random bytes, filled as four 32-bit words from the system generator.
QByteArray newSalt()
{
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return salt;
}

} // namespace

// No checkAccount. The scrambled content itself must start with the service account and its
// password. The five TAB-separated fields are account, password, user name, current password and
// new password.
int DevDataService::SetAllPassword(_ns1__SetAllPassword* request, _ns1__SetAllPasswordResponse& response)
{
    Faults faults;
    if (int rc = begin("SetAllPassword", faults))
        return rc;
    // The credential block with the new password as its last field.
    const QByteArray bytes = request->content && request->content->__ptr
        ? QByteArray(reinterpret_cast<const char*>(request->content->__ptr), request->content->__size)
        : QByteArray();
    const QStringList fields =
        ContentScrambler::unscrambleLatin1(bytes, m_Context.settings.passPhrase).split(QLatin1Char('\t'));
    // Exactly five fields. A TAB inside any value makes the block invalid.
    if (fields.size() != 5 || fields[0] != m_Context.settings.account || fields[1] != m_Context.settings.password)
        return fault(QStringLiteral("The service account was not accepted."));
    const QString& userName = fields[2];
    const QString& current = fields[3];
    const QString& password = fields[4];
    m_Context.requests.append(QStringLiteral("SetAllPassword"), userName);

    // Every database where the current password signs the user in gets the new one; a wrong current
    // password, or a new one that is empty or holds a blank, changes nothing.
    bool changed = false;
    if (!password.isEmpty() && !password.contains(QLatin1Char(' '))) {
        for (const QString& name : m_Context.catalog.names()) {
            // The master database never gets the change.
            if (name.compare(DatabaseCatalog::masterName(), Qt::CaseInsensitive) == 0)
                continue;
            SqliteConnection db;
            // A database that does not open is skipped without a fault.
            if (!openDatabase(db, name, true))
                continue;
            QList<int> ids;
            {
                // The block ends the SELECT before the UPDATEs run on the same connection.
                SqliteStatement users(db.handle(), QStringLiteral(
                    "SELECT UserId, [Password] FROM [User] WHERE IsAuthorized = 1 AND UserName = ?1"));
                users.bind(1, userName);
                while (users.next()) {
                    // Every authorized row with this user name is checked. Each row whose hash
                    // matches the current password is changed.
                    if (PasswordHash::verify(users.textValue(1), current))
                        ids.append(users.intValue(0));
                }
            }
            for (int id : ids) {
                SqliteStatement update(db.handle(),
                                       QStringLiteral("UPDATE [User] SET [Password] = ?1 WHERE UserId = ?2"));
                // A new salt for every row, so the same password hashes differently in each place.
                update.bind(1, PasswordHash::make(password, newSalt()));
                update.bind(2, id);
                // run() comes first so every update runs even after changed is true. The answer is
                // true if any update succeeded.
                changed = update.run() || changed;
            }
        }
    }
    response.SetAllPasswordResult = changed;
    return SOAP_OK;
}

// Lists the members of a project by last and first name. It is gated by the EXISTS clause, so a
// UserID outside the project gets an empty list, not a fault.
int DevDataService::GetProjectUsers(_ns1__GetProjectUsers* request, _ns1__GetProjectUsersResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetProjectUsers", request, faults, name))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // Logged after the database opens, so a failed open is not recorded.
    m_Context.requests.append(QStringLiteral("GetProjectUsers"),
                      QStringLiteral("%1 %2").arg(request->ProjectID).arg(request->UserID));
    // Only a member of the project sees who else belongs to it.
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT u.FirstName, u.LastName, u.Email FROM ProjectUser AS pu JOIN [User] AS u ON u.UserId = pu.UserID"
        " WHERE pu.ProjectID = ?1 AND EXISTS (SELECT 1 FROM ProjectUser WHERE ProjectID = ?1 AND UserID = ?2)"
        " ORDER BY u.LastName, u.FirstName"));
    st.bind(1, request->ProjectID);
    st.bind(2, request->UserID);
    ns1__ArrayOfProjectUser* list = soap_new_ns1__ArrayOfProjectUser(this);
    while (st.next()) {
        ns1__ProjectUser* member = soap_new_ns1__ProjectUser(this);
        member->FirstName = text(st.textValue(0));
        member->LastName = text(st.textValue(1));
        member->Email = text(st.textValue(2));
        list->ProjectUser.push_back(member);
    }
    if (!st.error().isEmpty())
        return fault(st.error());
    if (!faults.omit)
        response.GetProjectUsersResult = list;
    return SOAP_OK;
}
