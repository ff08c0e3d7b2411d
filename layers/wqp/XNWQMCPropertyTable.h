#pragma once

#include "charts/PublicSitePropertyTable.h"

class XNWQMCSiteItem;

// The property dock's table of a Water Quality Portal site collection: the
// "Site Data" section with the picked site's name, ID, type, coordinates,
// organisation and 8-digit HUC, read-only. The section's open state is
// saved with the collection.
class XNWQMCPropertyTable : public PublicSitePropertyTable
{
    Q_OBJECT
public:
    enum Row {
        SectionRow, NameRow, SiteIdRow, TypeRow, LatitudeRow, LongitudeRow, OrgIdRow, OrgNameRow, HucRow, RowCount
    };

    XNWQMCPropertyTable(XNWQMCSiteItem* item, QWidget* parent);
    ~XNWQMCPropertyTable() override;

    // The nine rows of the site; an empty table for a site the collection
    // does not hold.
    void showSite(const QString& siteID);
    void showFeature(const QString& featureId) override;

    XNWQMCSiteItem* m_Item;

protected:
    bool* sectionFlag(int sectionRow) const override;
};
