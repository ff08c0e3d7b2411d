#include "layers/wells/ZStationData.h"

#include "app/UserData.h"

namespace {
// The condition for one restricted access mode: wells of that mode are seen
// by everyone holding the "all" right, else only when the user's own data,
// access grants, management zones or organisation allow it.
QString restrictedModeCondition(int mode, int allRight, int zoneRight, int userId, int organizationId,
    const QList<int>& rights)
{
    const QString modeTest = QStringLiteral(" ws.AccessModeID = %1 ").arg(mode);
    if (rights.contains(allRight))
        return modeTest;
    QString condition = QStringLiteral(" ( ") + modeTest + QStringLiteral(" and ( ")
        + QStringLiteral("ws.datatrackingid in (select distinct datatrackingid from DataTracking where "
                         "AddedBy = %1 or DataManager = %1 or DataProcessor = %1)").arg(userId)
        + QStringLiteral(" or ")
        + QStringLiteral("w.wellid in (select distinct wellid from wellaccesscontrolpro where userid = %1)")
              .arg(userId);
    if (rights.contains(zoneRight)) {
        condition += QStringLiteral(" or ")
            + QStringLiteral(" ws.managementzoneid in (select distinct ManagementZoneID from "
                             "wellaccesscontrol where userid = %1)").arg(userId)
            + QStringLiteral(" or ") + QStringLiteral(" ws.OwnerOrganizationId = %1").arg(organizationId);
    }
    return condition + QStringLiteral(" )) ");
}
}

QString ZStationData::accessCondition()
{
    const int userId = g_CurrentUser ? g_CurrentUser->m_UserID : 0;
    const int organizationId = g_CurrentUser ? g_CurrentUser->m_OrganizationID : 0;
    const QList<int> rights = g_CurrentUser ? g_CurrentUser->m_RoleIDs : QList<int>();
    return QStringLiteral(" ( ") + QStringLiteral(" ws.AccessModeID = %1 ").arg(1) + QStringLiteral(" or ")
        + restrictedModeCondition(2, 33, 31, userId, organizationId, rights) + QStringLiteral(" or ")
        + restrictedModeCondition(3, 34, 32, userId, organizationId, rights) + QStringLiteral(" ) ");
}

QList<int>* ZStationData::getAccessibleWellIDs(const ContentQuery& query)
{
    auto* ids = new QList<int>;
    QStringList rows = query(QStringLiteral("select distinct w.wellid from well as w, wellsite as ws "
                                            "where w.wellsiteid = ws.wellsiteid and ")
            + accessCondition(),
        1, true);
    rows.removeDuplicates();
    for (const QString& row : qAsConst(rows))
        ids->append(row.toInt());
    return ids;
}
