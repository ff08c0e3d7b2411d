#pragma once

#include "layers/envsites/XEnvSitePropertyTable.h"

class XESSiteItem;
class ZESSite;

// The property table of an EnviroStor site: 22 attributes of the downloaded
// record, its contaminant and media codes decoded.
class XESSitePropertyTable : public XEnvSitePropertyTable
{
    Q_OBJECT
public:
    XESSitePropertyTable(XESSiteItem* owner, QWidget* parent);
    ~XESSitePropertyTable() override;

    void showSite(int recordIndex) override;

protected:
    // The EnviroStor profile report of the site.
    QUrl profileUrl(const QString& globalId) const override;

private:
    ZESSite* m_ESData;
};
