#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The SQL conditions that limit sites (wells, surface-water stations) and their quality results to
// those the signed-in user may see, from the user's rights, id and organisation. The query that
// embeds a condition defines the aliases it names.
class SiteAccessCondition
{
public:
    SiteAccessCondition() = delete;

    // On the site alias's AccessModeID: mode 1 is public; modes 2 and 3 are open whole to a user
    // holding allMode2Right or allMode3Right, else to the sites whose data (alias.datatrackingid)
    // the user tracks, those of grantTerm, and those of the mode's further terms.
    static QString sites(const QString& alias, const QString& grantTerm, int allMode2Right, int allMode3Right,
        const QStringList& mode2Terms, const QStringList& mode3Terms);
    // On the quality access-mode column, with the aliases s (the sample, with its data-tracking id)
    // and sr (the sample result, with its source organisation): mode 1 is public; modes 2 and 3 are
    // open whole to a user holding allMode2Right or allMode3Right, else to the user's own data and
    // the organisation's results; mode 2 also to the data the organisation tracks as
    // organisationDataType and to the data of the user's projects.
    static QString quality(const QString& modeColumn, int allMode2Right, int allMode3Right, int organisationDataType);

    // The conditions of the program's own sites for the signed-in user: wells on the aliases ws
    // (well site) and w (well), their quality samples on w, s and sr; surface-water stations on
    // sws, their quality samples on sws, s and sr.
    static QString wells();
    static QString wellQuality();
    static QString stations();
    static QString stationQuality();

    // Answers the rows of a query of nValues columns, ok false when it failed.
    using ContentQuery = std::function<QStringList(const QString& sql, int nValues, bool allowClearCode, bool* ok)>;
    // The ids of the wells the signed-in user may see, asked through the query; a new list that
    // the caller owns, null when the query failed.
    static QList<int>* accessibleWellIds(const ContentQuery& query);
    // The ids of the surface-water stations the signed-in user may see, asked of the data
    // service; a new list that the caller owns (empty when the query failed).
    static QList<int>* accessibleStationIds();

    // The signed-in user's id, organisation and rights (0, 0 and none without a user).
    static int userId();
    static int organizationId();
    static bool userHolds(int right);
};
