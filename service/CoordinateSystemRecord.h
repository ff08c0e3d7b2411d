#pragma once

#include <QString>

class QDataStream;

// One row of the project's coordinate-system table, named after the service
// elements that fill it.
struct CoordinateSystemRecord
{
    QString version = QStringLiteral("1.0");
    int CoordinateSystemId = 0;
    int ProjectionID = 0;   // 1 UTM, 2 equidistant cylindrical, 3 geographic, 4 map coordinates
    int DatumID = 0;        // key of the horizontal-datum lookup list
    int ZoneNumber = 0;
    double FalseEasting = 0.0;
    double FalseNorthing = 0.0;
    QString Hemisphere;     // its first character is the hemisphere letter
    QString Description;

    // The cached form, the fields in the order above.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
