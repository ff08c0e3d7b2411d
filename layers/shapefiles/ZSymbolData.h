#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;
class ZShapeData;

// The symbology of a shapefile layer: the style (0 Single Symbol, 1 Unique
// Values, 2 Graduated Colors), the entries of each style with their colours
// and shown flags, the fields they classify, and the classification range.
//
// Graduated entries are breaks: N breaks make N - 1 classes, class i from
// break i to break i + 1. The rules (ZSymbolDataRules.cpp) make the entries
// from a layer's attribute table; the symbology dialog runs them on a
// working copy and writes its result back.
class ZSymbolData
{
public:
    static constexpr const char* CurrentVersion = "1.02";
    static constexpr int SchemeCount = 7;
    static constexpr int SchemeSize = 16;
    static constexpr int MaxUniqueValues = 10000;

    ZSymbolData();
    // The dialog's working copy: every field but the version and the single
    // symbol's label (left empty), every entry shown.
    ZSymbolData(const ZSymbolData& other);
    ZSymbolData& operator=(const ZSymbolData&) = delete;
    virtual ~ZSymbolData();

    // Colour index (modulo 16) of the scheme m_ColorScheme; a scheme number
    // outside 0..6 gives scheme 0's colours.
    QColor schemeColor(int index) const;
    // The unique entries: one per text, in the scheme's colours, shown.
    void setUniqueValues(const QStringList& values);

    // The stream block, written as "1.02"; read from "1.00" to "1.02".
    void write(QDataStream& out);
    void read(QDataStream& in);

    // --- Rules (ZSymbolDataRules.cpp) ---
    // The first attribute field with that name; -1 for "None" and for a name
    // no field has.
    static int fieldIndex(const ZShapeData& data, const QString& name);
    // Collects the distinct texts of value-field position fieldPosition (0
    // "None", i + 1 attribute field i) over the layer's records, sorted by
    // character codes, as the unique entries. More than 10000 texts: a
    // warning, nothing changed, false.
    bool collectUniqueValues(const ZShapeData& data, int fieldPosition);
    // Sets the classification range and the data range to the smallest and
    // largest value of the field named valueField (each divided by the value
    // of normalizationField where that is not 0). "None", or a name no field
    // has, is no field; without a value field the ranges are 0.
    void computeDataRange(const ZShapeData& data, const QString& valueField, const QString& normalizationField);
    // classCount breaks over the classification range, logarithmic when
    // m_LogScale is set and both ends are above 0, else in equal steps; as
    // texts of 6 significant digits. Nothing without the value field.
    void makeBreaks(const ZShapeData& data, const QString& valueField, int classCount);
    // classCount colours along the ramp's colours (colorRamp of a preset),
    // at i / classCount, so the last class stops short of the ramp's end;
    // nothing for an empty ramp.
    void makeGraduatedColors(int classCount, const QList<QColor>& ramp);

    qint32 m_ShowType = 0;
    qint32 m_ValueField = 0;            // 0 "None", i + 1 attribute field i
    qint32 m_ColorScheme = 0;           // 0..6
    qint32 m_GraduateValueField = 0;    // position in the dialog's numeric-field list, 0 "None"
    qint32 m_NormalizationField = 0;    // the same
    qint32 m_ColorRamp = 0;             // preset 0..57
    QString m_Version = QStringLiteral("1.00");
    QString m_GraduateValueFieldName;
    QString m_NormalizationFieldName;
    quint32 m_UniqueValueCount = 0;
    quint32 m_ClassCount = 0;           // number of breaks
    QString m_SingleSymbolLabel = QStringLiteral("All Objects");
    QVector<QString> m_UniqueValues;
    QVector<QColor> m_UniqueColors;
    QVector<qint32> m_UniqueVisible;
    QVector<QString> m_GraduateValues;
    QVector<QColor> m_GraduateColors;
    QVector<qint32> m_GraduateVisible;
    qint32 m_SingleSymbolVisible = 1;
    double m_RangeMin = 0.0;
    double m_RangeMax = 0.0;
    double m_DataMin = 0.0;
    double m_DataMax = 0.0;
    qint32 m_LogScale = 0;

private:
    // Gives the three graduated vectors classCount entries, new ones shown.
    void resizeGraduated(int classCount);
};
