#pragma once

#include <QColor>
#include <QList>
#include <QMultiMap>
#include <QString>

class QDataStream;

// The value classes of a mapped layer: ordered class breaks, each with a
// colour and a visibility flag, with the numbers the breaks are built from
// and the symbol-size settings of the data-map layers. A plain value: layers
// copy it into the editing dialogs and back, and store it in their object
// blocks and in colour-class files.
class ClassificationParameters
{
public:
    // The no-reference marker of m_ReferenceValue.
    static constexpr double NoReference = -999999.0;
    // The most classes a stored class count may ask the ramp builder for, far above the 49 that the
    // classification dialog offers.
    static constexpr int MaxClassCount = 1000;

    ClassificationParameters();
    ClassificationParameters(const ClassificationParameters&) = default;
    ClassificationParameters& operator=(const ClassificationParameters&) = default;
    virtual ~ClassificationParameters();

    // Rebuilds breaks, colours and flags from the class count, the range,
    // the logarithmic switch and the colour ramp.
    void setRampClasses();
    // Standard classes (multiples of the reference value with fixed colours)
    // when a reference value is set, ramp classes otherwise.
    void setStandardClasses();
    // The first and the last break; both 0 when there is none.
    void getRange(double& lowest, double& highest) const;

    QString m_Version;                  // version of the stored block as read
    int m_MinSizeIndex = 2;             // data maps: size index (0..9) of the lowest values
    int m_MaxSizeIndex = 4;             // data maps: size index of the highest values
    int m_SymbolType = 7;               // data maps: symbol type
    bool m_Logarithmic = true;          // ramp breaks spaced logarithmically (both ends positive)
    int m_ColorRamp = 57;               // preset colour ramp, 0..57
    int m_ClassCount = 6;               // number of breaks of the ramp builder
    double m_MinValue = 0.0;
    double m_MaxValue = 0.0;
    int m_DefaultClassCount = 6;        // restored by the classification dialog's "&Default"
    double m_DefaultMinValue = 0.0;
    double m_DefaultMaxValue = 0.0;
    double m_SymbolSizes[10];           // data maps: symbol sizes in pixels by size index; not stored
    QMultiMap<double, QColor> m_ClassColors;    // the breaks in ascending order; equal values kept apart
    QList<bool> m_ClassVisible;         // one flag per break; false hides that class
    double m_ReferenceValue = NoReference;      // threshold of the standard builder; not stored
};

// The stored block: "1.00", the settings, the breaks (Qt's map form, highest
// value first) and the flags (Qt's list form). A damaged block (a list count the
// stream cannot hold, a class count above MaxClassCount, a colour of no known
// spec) leaves the stream's status other than Ok.
QDataStream& operator<<(QDataStream& out, const ClassificationParameters& parameters);
QDataStream& operator>>(QDataStream& in, ClassificationParameters& parameters);
