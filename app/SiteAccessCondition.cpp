/*
 * Builds SQL conditions from the signed-in user's id, organisation and rights, all read from
 * g_CurrentUser. wells() and stations() each pass sites() a grant term, two all-mode rights, and
 * per-mode extra terms; each set of extra terms is included only when the user holds its gating
 * right. wellQuality() and stationQuality() pass quality() a column, two rights and a data type.
 * accessibleWellIds() and accessibleStationIds() embed wells() or stations() after an "and" or
 * "where" and turn the returned rows into integers.
 */
#include "app/SiteAccessCondition.h"

#include "app/UserData.h"
#include "app/XUtility.h"

namespace {

// QString::arg fills every %1 with the same value, so all three roles test one user: user 7 gives
// "AddedBy = 7 or DataManager = 7 or DataProcessor = 7".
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
    // With terms {a, b} this gives " ( <test> and ( a or b )) ", so a site of the mode passes only
    // when one of the terms holds.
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
    // modeTest keeps its %1 so that each arg call makes one mode's test: alias "ws" with arg(2)
    // gives " ws.AccessModeID = 2 ".
    const QString modeTest = QStringLiteral(" ") + alias + QStringLiteral(".AccessModeID = %1 ");
    // Both restricted modes first admit the sites whose data the user tracks and those of the
    // grant term; each mode's own terms are appended after these.
    const QStringList own { trackedByUser(alias + QStringLiteral(".datatrackingid"), userId()), grantTerm };
    // The three alternatives are wrapped in parentheses so that the "or"s stay grouped when the
    // condition follows an "and" in the caller's query.
    return QStringLiteral(" ( ") + modeTest.arg(1) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(2), userHolds(allMode2Right), own + mode2Terms) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(3), userHolds(allMode3Right), own + mode3Terms) + QStringLiteral(" ) ");
}

QString SiteAccessCondition::quality(const QString& modeColumn, int allMode2Right, int allMode3Right,
    int organisationDataType)
{
    const QString modeTest = QStringLiteral(" ") + modeColumn + QStringLiteral(" = %1 ");
    // quality assumes the aliases s and sr, whatever modeColumn names.
    const QString ownData = QStringLiteral(" ") + trackedByUser(QStringLiteral("s.datatrackingid"), userId());
    const QString organisationResults = QStringLiteral(" sr.SourceOrganizationID = %1 ").arg(organizationId());
    // organisationDataType fills %2, so it limits the organisation's tracked data to one data
    // type.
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
    // Mode 2 admits four kinds of data, but mode 3 admits only the user's own data and the
    // organisation's results.
    return QStringLiteral(" ( ") + modeTest.arg(1) + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(2), userHolds(allMode2Right),
            { ownData, organisationResults, organisationData, projectData })
        + QStringLiteral(" or ")
        + restrictedSiteMode(modeTest.arg(3), userHolds(allMode3Right), { ownData, organisationResults })
        + QStringLiteral(" ) ");
}

QString SiteAccessCondition::wells()
{
    // Management zones and the owner open restricted wells to a user holding the mode's zone right.
    const QStringList zones { QStringLiteral(" ws.managementzoneid in (select distinct ManagementZoneID from "
                                             "wellaccesscontrol where userid = %1)").arg(userId()),
        QStringLiteral(" ws.OwnerOrganizationId = %1").arg(organizationId()) };
    // A user lacking right 31 or 32 gets an empty term list for that mode, so that mode admits
    // only tracked sites and the grant term.
    return sites(QStringLiteral("ws"),
        QStringLiteral("w.wellid in (select distinct wellid from wellaccesscontrolpro where userid = %1)")
            .arg(userId()),
        33, 34, userHolds(31) ? zones : QStringList(), userHolds(32) ? zones : QStringList());
}

QString SiteAccessCondition::wellQuality()
{
    // Well quality ties the organisation's tracked data to data type 1.
    return quality(QStringLiteral("w.GWQAccessModeID"), 103, 104, 1);
}

QString SiteAccessCondition::stations()
{
    // The owner term is the only extra term for stations, gated per mode by rights 41 and 42.
    const QStringList owner { QStringLiteral(" sws.OwnerOrganizationId = %1").arg(organizationId()) };
    return sites(QStringLiteral("sws"),
        QStringLiteral("sws.swstationid in (select distinct swstationid from swstationaccesscontrolpro "
                       "where userid = %1)").arg(userId()),
        43, 44, userHolds(41) ? owner : QStringList(), userHolds(42) ? owner : QStringList());
}

QString SiteAccessCondition::stationQuality()
{
    return quality(QStringLiteral("sws.SWQAccessModeID"), 203, 204, 104);
}

QList<int>* SiteAccessCondition::accessibleWellIds(const ContentQuery& query)
{
    bool ok = false;
    QStringList rows = query(QStringLiteral("select distinct w.wellid from well as w, wellsite as ws "
                                            "where w.wellsiteid = ws.wellsiteid and ")
            + wells(),
        1, true, &ok);
    // Unlike accessibleStationIds, this checks the query's ok flag.
    if (!ok)
        return nullptr;
    // QString::toInt gives 0 for a row that is not a number.
    rows.removeDuplicates();
    auto* ids = new QList<int>;
    ids->reserve(rows.size());
    for (const QString& row : qAsConst(rows))
        ids->append(row.toInt());
    return ids;
}

QList<int>* SiteAccessCondition::accessibleStationIds()
{
    auto* ids = new QList<int>;
    // The list is allocated before the query and returned holding whatever rows came back.
    QStringList rows = XUtility::getContent(
        QStringLiteral("SELECT distinct sws.SWStationID from SWStation as sws where ") + stations(), 1, true);
    rows.removeDuplicates();
    for (const QString& row : qAsConst(rows))
        ids->append(row.toInt());
    return ids;
}
