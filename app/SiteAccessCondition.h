#pragma once

#include <QString>
#include <QStringList>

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

    // The signed-in user's id, organisation and rights (0, 0 and none without a user).
    static int userId();
    static int organizationId();
    static bool userHolds(int right);
};
