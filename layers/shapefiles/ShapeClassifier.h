#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class ZShapeData;

// The class of each record of a shapefile layer under its symbology: the
// single symbol, the unique-value entry whose text matches the record's
// value (texts compared with their blanks collapsed) or the graduated class
// whose breaks hold the record's (normalized) value. A class of -1 means
// that the record is not drawn: a hidden class, a value in no class, or a
// style without a usable field. The rules are read once at construction,
// so one classifier serves a whole pass over the records.
class ShapeClassifier
{
public:
    explicit ShapeClassifier(const ZShapeData& data);

    // The record's class, or -1.
    float classOf(int record) const;

private:
    float uniqueClass(int record) const;
    float graduatedClass(int record) const;
    // The value of the field as a single-precision number; 0 for an empty
    // or non-numeric text and for no field.
    float numberAt(int field, int record) const;

    const ZShapeData& m_Data;
    int m_Style;
    QHash<QString, int> m_UniqueEntry;  // simplified text -> first entry with it
    QVector<bool> m_UniqueShown;
    int m_ValueField = -1;              // graduated: the value field, -1 for none
    int m_NormalizationField = -1;
    QVector<float> m_Breaks;            // graduated breaks in single precision
    QVector<bool> m_ClassShown;
    bool m_SingleShown = false;
};
