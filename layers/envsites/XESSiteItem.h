#pragma once

#include "layers/envsites/XEnvSiteItem.h"

class VESSite;
class ZESSite;

// The tree item of one EnviroStor site collection (type 121): the layer with
// its visual, tables and one legend row per class that occurs, each with a
// triangle in the class colour.
class XESSiteItem : public XEnvSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 121;

    // A new layer from the area dialog's data object (null: unbuilt).
    XESSiteItem(XItem* folder, ZESSite* data, const QString& name);
    // A stored layer from a project stream positioned at its block.
    XESSiteItem(XItem* folder, QDataStream& in, const QString& name);
    ~XESSiteItem() override;

    int type() const override;
    void legendPixmap() override;

    ZESSite* m_ESData;

public slots:
    void ExportToShapefile() override;

protected:
    VEnvSite* createVisual() override;
    void createTables() override;
    int siteCount() const override;
    QString attributeTableTitle() const override;
    QString attributeTableUsage() const override;
    // A click on the layer that holds the pick does nothing.
    bool currentWhenAlreadyPicked() const override;
};
