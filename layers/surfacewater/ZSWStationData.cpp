#include "layers/surfacewater/ZSWStationData.h"

#include "app/UserData.h"
#include "app/XUtility.h"

namespace {

// The condition for one restricted access mode: every station of the mode
// for a user holding the "all" right; otherwise the stations whose data the
// user tracks or was granted, and with the organisation right those owned by
// the user's organisation.
QString restrictedModeCondition(int mode, int allRight, int organizationRight, int userId, int organizationId,
                                const QList<int>& rights)
{
    const QString modeTest = QStringLiteral(" sws.AccessModeID = %1 ").arg(mode);
    if (rights.contains(allRight))
        return modeTest;
    QString condition = QStringLiteral(" ( ") + modeTest + QStringLiteral(" and ( ")
        + QStringLiteral("sws.datatrackingid in (select distinct datatrackingid from DataTracking where "
                         "AddedBy = %1 or DataManager = %1 or DataProcessor = %1)").arg(userId)
        + QStringLiteral(" or ")
        + QStringLiteral("sws.swstationid in (select distinct swstationid from swstationaccesscontrolpro "
                         "where userid = %1)").arg(userId);
    if (rights.contains(organizationRight))
        condition += QStringLiteral(" or ") + QStringLiteral(" sws.OwnerOrganizationId = %1").arg(organizationId);
    return condition + QStringLiteral(" )) ");
}

} // namespace

QString ZSWStationData::BuildSWStationAccessCondition()
{
    const int userId = g_CurrentUser ? g_CurrentUser->m_UserID : 0;
    const int organizationId = g_CurrentUser ? g_CurrentUser->m_OrganizationID : 0;
    const QList<int> rights = g_CurrentUser ? g_CurrentUser->m_RoleIDs : QList<int>();
    return QStringLiteral(" ( ") + QStringLiteral(" sws.AccessModeID = %1 ").arg(1) + QStringLiteral(" or ")
        + restrictedModeCondition(2, 43, 41, userId, organizationId, rights) + QStringLiteral(" or ")
        + restrictedModeCondition(3, 44, 42, userId, organizationId, rights) + QStringLiteral(" ) ");
}

QList<int>* ZSWStationData::GetAccessibleSWStationIDs()
{
    auto* ids = new QList<int>;
    QStringList rows = XUtility::getContent(
        QStringLiteral("SELECT distinct sws.SWStationID from SWStation as sws where ") + BuildSWStationAccessCondition(),
        1, true);
    rows.removeDuplicates();
    for (const QString& row : qAsConst(rows))
        ids->append(row.toInt());
    return ids;
}
