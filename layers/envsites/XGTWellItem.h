#pragma once

#include "layers/envsites/XEnvSiteItem.h"

class VGTWells;
class ZGTWells;

// The tree item of one GeoTracker monitoring-well collection (type 124): the
// collection fetched for the dialog's area or from a project, its visual,
// setting and property tables, the "Monitoring Wells" legend row, picks
// that spread the crowd around the picked well, the attribute table and the
// tab-separated export of the wells.
class XGTWellItem : public XEnvSiteItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 124;

    // A new collection from the creation dialog, named baseName #n.
    XGTWellItem(XItem* folder, ZGTWells* data, const QString& baseName);
    // A stored collection; a collection whose wells could not be fetched
    // stays with its stored wells.
    XGTWellItem(XItem* folder, QDataStream& in, const QString& baseName);
    ~XGTWellItem() override;

    int type() const override;
    void legendPixmap() override;

    ZGTWells* m_WellsData;
    VGTWells* m_WellsVisual = nullptr;

    using XEnvSiteItem::FeaturePicked;

signals:
    void WellPickedSignal(int wellid, int CallerID);

public slots:
    // A positive well id becomes the pick: the property table shows the
    // well, the layer is redrawn (spreading the crowd around it) and the
    // pick is announced. Other ids only activate the item.
    void FeaturePicked(const QString& recordNumber, int callerId) override;

protected:
    VEnvSite* createVisual() override;
    void createTables() override;
    int siteCount() const override;
    QString noSitesText() const override;
    QString attributeTableTitle() const override;
    QString attributeTableUsage() const override;
    QString shapefileEntryText() const override;
    QString exportEntryText() const override;
    QString zoomEntryText() const override;
    bool readFetches() const override;
};
