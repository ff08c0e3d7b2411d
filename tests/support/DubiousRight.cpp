// Right 14 of the demo user granted or withdrawn in the project database of the local service.
#include "support/DubiousRight.h"

#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include <QString>

namespace {

const QString GrantSql = QStringLiteral("INSERT INTO userInRole (UserID, UserRoleID) VALUES (1, 14)");
const QString RevokeSql = QStringLiteral("DELETE FROM userInRole WHERE UserID = 1 AND UserRoleID = 14");

} // namespace

DubiousRight::DubiousRight(const WellTestService& service, bool held)
    : m_Service(service)
{
    m_Set = SqliteFile::exec(m_Service.valley(), RevokeSql) && (!held || SqliteFile::exec(m_Service.valley(), GrantSql));
}

DubiousRight::~DubiousRight()
{
    SqliteFile::exec(m_Service.valley(), RevokeSql);
    SqliteFile::exec(m_Service.valley(), GrantSql);
}
