/*
 * Small value helpers: checking a typed number, finding a combo-box entry, converting lengths and
 * comparing doubles relatively.
 */
#include "app/XUtility.h"

#include <QComboBox>
#include <QDoubleValidator>

#include <cmath>

bool XUtility::isValidDouble(const QString& text, double bottom, double top)
{
    QDoubleValidator validator(bottom, top, 99, nullptr);
    QString input = text.simplified();
    int position = 0;
    // Anything short of Acceptable, such as an unfinished number, counts as invalid.
    return validator.validate(input, position) == QValidator::Acceptable;
}

int XUtility::findComboText(QComboBox* box, const QString& text)
{
    // A null box or absent text gives 0, the same as a match at the first entry.
    if (!box)
        return 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            return i;
    }
    return 0;
}

bool XUtility::convertLength(int fromUnit, int toUnit, double* value)
{
    // Factors from the unit of the row to the unit of the column:
    // metre, kilometre, foot, mile.
    static const double factors[4][4] = {
        { 1.0, 1.0 / 1000.0, 3.2808399, 0.000621371192 },
        { 1000.0, 1.0, 3280.8399, 0.621371192 },
        { 0.3048, 0.0003048, 1.0, 0.000189393939 },
        { 1609.344, 1.609344, 5280.0, 1.0 },
    };
    if (!value || fromUnit < 0 || fromUnit > 3 || toUnit < 0 || toUnit > 3)
        return false;
    if (fromUnit != toUnit)
        *value *= factors[fromUnit][toUnit];
    return true;
}

bool XUtility::isNearlyEqual(double a, double b, double tolerance)
{
    if (a == b)
        return true;
    // The difference is taken relative to b: a = 1.01, b = 1.0 gives 0.01.
    return std::fabs((a - b) / b) <= tolerance;
}
