#include "app/SiteAccessCondition.h"

#include "app/UserData.h"

namespace {

QString trackedByUser(const QString& column, int userId)
{
    return column + QStringLiteral(" in (select distinct datatrackingid from DataTracking where AddedBy = %1 "
                                   "or DataManager = %1 or DataProcessor = %1)").arg(userId);
}

// One restricted mode: the whole mode, or the sites of the terms.
QString restrictedSiteMode(const QString& modeTest, bool whole, const QStringList& terms)
{
    if (whole)
        return modeTest;
    return QStringLiteral(" ( ") + modeTest + QStringLiteral(" and ( ") + terms.join(QStringLiteral(" or "))
        + QStringLiteral(" )) ");
}

} // namespace

int SiteAccessCondition::userId()
{
    return g_CurrentUser ? g_CurrentUser->m_UserID : 0;
}

int SiteAccessCondition::organizationId()
{
    return g_CurrentUser ? g_CurrentUser->m_OrganizationID : 0;
}

bool SiteAccessCondition::userHolds(int right)
{
    return g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(right);
}

QString SiteAccessCondition::sites(const QString& alias, const QString& grantTerm, int allMode2Right,
    int allMode3Right, const QStringList& mode2Terms, const QStringList& mode3Terms)
{
    const QString modeTest = QStringLiteral(" ") + alias + QStringLiteral(".AccessModeID = %1 ");
    const QStringList own { trackedByUser(alias + QStringLiteral(".datatrackingid"), userId()), grantTerm };
    return QStringLiteral(" ( ") + modeTest.arg(1) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(2), userHolds(allMode2Right), own + mode2Terms) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(3), userHolds(allMode3Right), own + mode3Terms) + QStringLiteral(" ) ");
}

QString SiteAccessCondition::quality(const QString& modeColumn, int allMode2Right, int allMode3Right,
    int organisationDataType)
{
    const QString modeTest = QStringLiteral(" ") + modeColumn + QStringLiteral(" = %1 ");
    const QString ownData = QStringLiteral(" ") + trackedByUser(QStringLiteral("s.datatrackingid"), userId());
    const QString organisationResults = QStringLiteral(" sr.SourceOrganizationID = %1 ").arg(organizationId());
    const QString organisationData =
        QStringLiteral(" s.datatrackingid in (select distinct dt.datatrackingid from DataTracking as dt, "
                       "[user] as u where u.OrganizationID = %1 and (dt.AddedBy = u.UserID or "
                       "dt.DataManager=u.userID or dt.DataProcessor = u.userID) and dt.DataTypeID = %2) ")
            .arg(organizationId())
            .arg(organisationDataType);
    const QString projectData =
        QStringLiteral(" s.datatrackingid in (select distinct pdt.datatrackingid from ProjectDataTracking as "
                       "pdt, ProjectUser as puser where pdt.ProjectID = puser.ProjectID and puser.UserID = %1)")
            .arg(userId());
    return QStringLiteral(" ( ") + modeTest.arg(1) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(2), userHolds(allMode2Right),
            { ownData, organisationResults, organisationData, projectData })
        + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(3), userHolds(allMode3Right), { ownData, organisationResults })
        + QStringLiteral(" ) ");
}
