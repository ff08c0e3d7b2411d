// The unit factors of the program: the identity rule, the project's conversion table, and the
// targets of the signed-in user's unit system.
#include "app/UnitFactor.h"

#include "app/GAppData.h"
#include "app/UserData.h"

std::optional<double> UnitFactor::between(int fromUnitID, int toUnitID)
{
    if (fromUnitID == toUnitID)
        return 1.0;
    if (!g_AppData)
        return std::nullopt;
    const double factor = g_AppData->m_DBUnitConversionTable.getFactor(fromUnitID, toUnitID);
    // The table answers -1 for a pair it lacks; no length, volume or rate turns by a factor of 0 or less.
    if (factor <= 0.0)
        return std::nullopt;
    return factor;
}

std::optional<double> UnitFactor::toUserUnits(int storedUnitID, int usUnitID, int metricUnitID)
{
    const int unitSystem = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
    if (unitSystem == 1)
        return between(storedUnitID, usUnitID);
    if (unitSystem == 2)
        return between(storedUnitID, metricUnitID);
    return 1.0;
}

std::optional<double> UnitFactor::length(int storedUnitID)
{
    return toUserUnits(storedUnitID, Feet, Metres);
}

std::optional<double> UnitFactor::volume(int storedUnitID)
{
    return toUserUnits(storedUnitID, AcreFeet, CubicMetres);
}

std::optional<double> UnitFactor::flowRate(int storedUnitID, int flowType)
{
    return toUserUnits(storedUnitID, flowType == 2 ? MillionGallonsPerDay : CubicFeetPerSecond, CubicMetresPerSecond);
}

QString UnitFactor::flowRateLabel(int flowType)
{
    const int unitSystem = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
    if (unitSystem == 1)
        return flowType == 2 ? QStringLiteral("[MGD]") : QStringLiteral("[cfs]");
    return QStringLiteral("[m^3/sec]");
}

std::optional<double> UnitFactor::convert(double value, std::optional<double> factor, double noData)
{
    if (value == noData)
        return value;
    if (!factor)
        return std::nullopt;
    return value * *factor;
}
