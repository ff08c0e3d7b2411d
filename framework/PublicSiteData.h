#pragma once

#include "framework/ZObjectData.h"

#include <QMap>
#include <QString>

// The data of a layer of sites from a public data service: its sites by
// their id, each with its own selected flag.
template <class Site>
class PublicSiteData : public ZObjectData
{
public:
    // A site the layer lacks is passed over.
    void SetSiteSelected(const QString& siteId, bool selected) override
    {
        const auto found = m_Sites.find(siteId);
        if (found != m_Sites.end())
            found->m_Selected = selected;
    }
    bool IsSiteSelected(const QString& siteId) override
    {
        const auto found = m_Sites.constFind(siteId);
        return found != m_Sites.cend() && found->m_Selected;
    }

    QMap<QString, Site> m_Sites;
};
