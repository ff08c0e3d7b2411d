/*
 * Formats a coordinate as decimal degrees, rounded to six decimals.
 */
#include "framework/CoordinateText.h"

#include "app/XUtility.h"

QString CoordinateText::degrees(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}
