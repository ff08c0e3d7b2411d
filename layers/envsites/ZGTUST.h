#pragma once

#include "layers/envsites/GTUSTRecord.h"
#include "layers/envsites/ZGTLayerData.h"

#include <QList>

// A GeoTracker permitted UST layer's data object: the facilities of the
// chosen area. The records are downloaded afresh and never stored.
class ZGTUST : public ZGTLayerData
{
public:
    ZGTUST();
    ~ZGTUST() override;

    // Counts the facilities of the box, then downloads them in pages (one
    // page of size 0 for a count of 0); true when every counted one arrived
    // and there was one at least.
    bool Retrieve() override;
    // Nine columns per facility, every facility (ZGTUSTTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    // Every facility as tab-separated text.
    void ExportTSV() override;

    void clearRecords();

    QList<GTUSTRecord> records;
};
