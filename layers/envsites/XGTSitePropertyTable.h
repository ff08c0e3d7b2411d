#pragma once

#include "layers/envsites/XEnvSitePropertyTable.h"

class XGTSiteItem;
class ZGTSite;

// The property table of a GeoTracker cleanup site: the site's details, asked
// of the data service at every pick (GetGeoTrackerSiteDetails3, once, no
// retry), with explanatory tool tips. A failed call leaves it empty.
class XGTSitePropertyTable : public XEnvSitePropertyTable
{
    Q_OBJECT
public:
    XGTSitePropertyTable(XGTSiteItem* owner, QWidget* parent);
    ~XGTSitePropertyTable() override;

    void showSite(int recordIndex) override;

protected:
    // The GeoTracker profile report of the site.
    QUrl profileUrl(const QString& globalId) const override;

private:
    ZGTSite* m_GTData;
};
