#pragma once

#include "layers/envsites/ESParameters.h"
#include "layers/envsites/ESSiteRecord.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QList>

class DBGetMappedList;

// An EnviroStor site layer's data object: the sites of the chosen area with
// their classes, the display parameters, and its project block (version
// "1.00"). The records are downloaded afresh and never stored.
class ZESSite : public ZEnvSiteData
{
public:
    ZESSite();
    ~ZESSite() override;

    void write(QDataStream& out) override;
    // Reads the block after its first type string; no version is tested.
    void read(QDataStream& in) override;
    // Counts the sites of the box, then downloads them in pages; true when
    // every counted site arrived (and there was one at least).
    bool Retrieve() override;
    // Twenty columns per site, every site (ZESSiteTable.cpp).
    void FillAttributeTable(AttributeTableModel* model) override;
    // The sites of visible classes as tab-separated text, with their links.
    void ExportTSV() override;

    void clearRecords();

    // The descriptions of the lookup codes of a code text, joined by ", ";
    // "NONE SPECIFIED" when the text holds it; codes a list lacks drop out.
    static QString confirmedCOCText(const QString& codes);
    static QString potentialCOCText(const QString& codes);
    static QString potentialMediaText(const QString& codes);
    static QString decodeCodes(const QString& codes, const DBGetMappedList& list);

    QList<ESSiteRecord> records;
    ESParameters parameters;
};
