#pragma once

#include "framework/ZObjectData.h"
#include "layers/places/POIRecord.h"

#include <QImage>
#include <QList>
#include <QString>

// One place collection: the places of one layer of the "Places" folder, how
// they are drawn and labelled, and its project stream. Older projects kept
// every place as a record of type "My Places" of its own; readMyPlaces takes
// one such record into this collection.
class ZPOI : public ZObjectData
{
public:
    static constexpr const char* TypeKey = "Places";
    static constexpr const char* SymbolName = "myplaces.png";

    ZPOI();

    void write(QDataStream& out) override;
    // Starts after the first type string.
    void read(QDataStream& in) override;
    // One legacy record, after its first type string; its place is appended
    // only when the record was read whole.
    void readMyPlaces(QDataStream& in);

    // The image of m_Symbol in the application's symbol list; a null image
    // when the list does not hold it.
    QImage symbolImage() const;
    // The id that the symbol list gives "myplaces.png", else its first id;
    // empty without a list.
    static QString defaultSymbol();

    QList<POIRecord> m_Places;      // row order of the table, the files and the pick ids
    double m_Reserved[4] = {};
    int m_LayerLevel = 1000;        // drawn at -20 times this height
    int m_LabelKind = 1;            // 0 none, 1 name, 2 address, 3 comments
    int m_LabelDisplay = 1;         // 0 mouse over, 1 zoomed in, 2 always, 3 never
    QString m_Symbol;               // id in GAppData::m_DBSymbolList1
    bool m_GeneralExpanded = true;
    bool m_PlaceDataExpanded = true;
};
