#pragma once

#include "layers/envsites/XEnvSiteItem.h"

class ZGTSite;

// The tree item of one GeoTracker cleanup-site collection (type 122): the
// layer with its visual, tables and one legend row per site type that
// occurs, with the site type's image.
class XGTSiteItem : public XEnvSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 122;

    XGTSiteItem(XItem* folder, ZGTSite* data, const QString& name);
    XGTSiteItem(XItem* folder, QDataStream& in, const QString& name);
    ~XGTSiteItem() override;

    int type() const override;
    void legendPixmap() override;

    ZGTSite* m_GTData;

public slots:
    void ExportToShapefile() override;

protected:
    VEnvSite* createVisual() override;
    void createTables() override;
    int siteCount() const override;
    QString attributeTableTitle() const override;
    QString attributeTableUsage() const override;
};
