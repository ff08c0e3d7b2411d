#pragma once

#include "service/EntityData.h"

#include <QColor>
#include <QString>

// One GeoTracker monitoring well of a well collection: what the data service
// sends, its Mercator positions, the visual's marks, the selection and the
// well's curve settings in the level and quality viewers.
class GTWellRecord : public EntityData
{
public:
    // The symbols follow the user's preferences GWLSymbolID and GWQSymbolID.
    GTWellRecord();
    GTWellRecord(const GTWellRecord&) = default;
    GTWellRecord& operator=(const GTWellRecord&) = default;
    ~GTWellRecord() override;

    int m_WellID = 0;               // its decimal text keys the collection's well map
    int m_ExtraInt1 = 0;
    int m_ExtraInt2 = 0;
    QString m_County;
    QString m_GlobalID;             // global id of the well's site
    QString m_WellName;             // field point name
    QString m_LastUpdate;
    double m_DisplayX = 0.0;        // where the symbol is drawn, Mercator metres
    double m_DisplayY = 0.0;
    double m_MapX = 0.0;            // the well's own Mercator position
    double m_MapY = 0.0;
    double m_Latitude = 0.0;        // degrees
    double m_Longitude = 0.0;
    bool m_OutOfView = false;       // written by the visual
    bool m_Displayed = false;
    bool m_Spread = false;
    bool m_Selected = false;
    int m_GWLCurveShown = 1;        // the well's curve is drawn in the level viewer
    int m_GWQCurveShown = 1;        // ... and in the quality viewer
    QColor m_GWLColor = QColor(Qt::blue);
    QColor m_GWLSymbolColor = QColor(Qt::blue);
    int m_GWLSymbol;
    QColor m_GWQColor = QColor(Qt::blue);
    QColor m_GWQSymbolColor = QColor(Qt::blue);
    int m_GWQSymbol;
    int m_LengthUnit = 85;          // feet
    int m_WLCount = 0;              // numbers of water-level and water-quality values
    int m_WQCount = 0;
};
