#pragma once

#include "charts/PublicSiteDialog.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A public-site dialog over one service's site records: the sites its
// searches found and the sites to display, which the shared body moves
// between the two tables.
template <class Site>
class PublicSiteDialogOf : public PublicSiteDialog
{
protected:
    using PublicSiteDialog::PublicSiteDialog;

    // The found sites of the ids join the displayed sites.
    void showSites(const QStringList& ids) override
    {
        for (const QString& id : ids) {
            const auto site = m_FoundSites.constFind(id);
            if (site != m_FoundSites.cend())
                m_DisplayedSites.insert(id, site.value());
        }
    }
    // The sites of the ids leave the displayed sites.
    void hideSites(const QStringList& ids) override
    {
        for (const QString& id : ids)
            m_DisplayedSites.remove(id);
    }

    QMap<QString, Site> m_FoundSites;
    QMap<QString, Site> m_DisplayedSites;
};
