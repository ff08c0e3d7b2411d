#pragma once

#include "layers/envsites/XEnvSiteItem.h"

class ZGTUST;

// The tree item of one GeoTracker permitted UST collection (type 123): the
// layer with its visual, tables and its one legend row "Permitted UST".
class XGTUSTItem : public XEnvSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 123;

    XGTUSTItem(XItem* folder, ZGTUST* data, const QString& name);
    XGTUSTItem(XItem* folder, QDataStream& in, const QString& name);
    ~XGTUSTItem() override;

    int type() const override;
    void legendPixmap() override;

    ZGTUST* m_USTData;

    using XEnvSiteItem::FeaturePicked;

public slots:
    // Makes the node current first, as a pick of any other layer does.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    void ExportToShapefile() override;

protected:
    VEnvSite* createVisual() override;
    void createTables() override;
    int siteCount() const override;
    QString noSitesText() const override;
    QString attributeTableTitle() const override;
    QString attributeTableUsage() const override;
    // The attribute table opens whether or not the layer is on the map.
    bool attributeTableNeedsMap() const override;
    QString shapefileEntryText() const override;
};
