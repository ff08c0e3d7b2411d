#pragma once

#include <QObject>

// Enumerations shared program-wide, registered with the meta-object system so
// that a value's name can be printed: look the enumeration up by name in
// XEnum::staticMetaObject and ask it for QMetaEnum::valueToKey. The names are
// part of the program's output (reports, chart panels), spelled as here.
class XEnum : public QObject
{
    Q_OBJECT
public:
    XEnum() = delete;

    // Time step of gridded data series.
    enum TimeInterval {
        Undefined = 0,
        Hourly = 4,
        Six_Hourly = 8,
        Daily = 16,
        Monthly = 32,
        Annual = 64
    };
    Q_ENUM(TimeInterval)

    // Column data types by their server type names.
    enum DataTypes {
        DT_int,
        DT_float,
        DT_datetime,
        DT_varchar,
        DT_char,
        DT_decimal,
        DT_real,
        DT_bit,
        DT_uniqueidentifier,
        DT_Unknown
    };
    Q_ENUM(DataTypes)

    // Kinds of table cell editor.
    enum EditorTypes {
        ET_CheckBox,
        ET_ComboBox,
        ET_LineEdit,
        ET_DoubleSpinBox,
        ET_SpinBox,
        ET_ReadOnly,
        ET_Unknown,
        ET_Color,
        ET_ReadOnlyCheckBox,
        ET_ReadOnlyColorSelector
    };
    Q_ENUM(EditorTypes)

    // Kind of a dashboard chart panel; count is the number of real kinds.
    enum ChartType {
        ctGWL,
        ctGWQ,
        ctGWP,
        ctWellEfficiency,
        ctSWQ,
        ctSWF,
        ctEffluent,
        ctCustom,
        count
    };
    Q_ENUM(ChartType)
};
