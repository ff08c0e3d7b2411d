#pragma once

#include "layers/envsites/GTSiteRecord.h"
#include "layers/envsites/ZGTLayerData.h"

#include <QList>

// A GeoTracker cleanup-site layer's data object: the sites of the chosen
// area, whose site-type code is their class. The records are downloaded
// afresh and never stored.
class ZGTSite : public ZGTLayerData
{
public:
    ZGTSite();
    ~ZGTSite() override;

    // Counts the sites of the box (none: false at once), then downloads
    // them in pages; true when every counted site arrived.
    bool Retrieve() override;
    // Ten columns per site, every site (ZGTSiteTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    // The sites of visible classes that pass the display type.
    void ExportTSV() override;

    void clearRecords();

    // "Land Disposal Site" ... "LUST Cleanup Site" for the codes 0..5; an
    // empty text for any other code.
    static QString siteTypeName(int code);

    QList<GTSiteRecord> records;
};
