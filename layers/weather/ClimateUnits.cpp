// Unit kinds, labels and conversions of climate values, decided by the data type's unit id and the
// signed-in user's unit system.
#include "layers/weather/ClimateUnits.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"

namespace {

// Without a signed-in user the unit system counts as 0, so label returns an empty string and
// conversion uses the US customary targets.
int climateUnitSystem()
{
    return g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
}

} // namespace

ClimateUnits::Kind ClimateUnits::kind(int unitID)
{
    // The application's unit lists are keyed by the id as text, so the number is first turned into
    // its decimal string.
    const QString id = QString::number(unitID);
    if (g_AppData && g_AppData->m_DBLengthUnitList.m_IDToName.contains(id))
        return Length;
    if (g_AppData && g_AppData->m_DBSpeedUnitList.m_IDToName.contains(id))
        return Speed;
    // An id found in neither list counts as a temperature, and so does every id when there is no
    // application data.
    return Temperature;
}

QString ClimateUnits::label(int unitID)
{
    const int system = climateUnitSystem();
    if (system != 1 && system != 2)
        return QString();
    const bool metric = system == 2;
    switch (kind(unitID)) {
    case Length:
        return metric ? QStringLiteral("mm") : QStringLiteral("in");
    case Speed:
        return metric ? QStringLiteral("m/s") : QStringLiteral("mph");
    case Temperature:
        break;
    }
    return QString(QChar(0x00B0)) + (metric ? QLatin1Char('C') : QLatin1Char('F'));
}

std::optional<ClimateUnits::Conversion> ClimateUnits::conversion(int unitID)
{
    const bool metric = climateUnitSystem() == 2;
    const Kind unitKind = kind(unitID);
    // For a length or speed the unit-conversion table supplies only a factor from the delivered
    // unit to the target, with no offsets.
    if (unitKind != Temperature) {
        const int target = unitKind == Length ? (metric ? Millimetres : Inches)
                                              : (metric ? MetresPerSecond : MilesPerHour);
        const std::optional<double> factor = UnitFactor::between(unitID, target);
        if (!factor)
            return std::nullopt;
        return Conversion{0.0, *factor, 0.0};
    }
    // For example, Fahrenheit 212 gives (212 - 32) * 5/9 = 100. Celsius itself, and any other id,
    // gets the neutral conversion.
    if (metric) {
        if (unitID == Kelvin)
            return Conversion{0.0, 1.0, -273.15};
        if (unitID == Fahrenheit)
            return Conversion{-32.0, 5.0 / 9.0, 0.0};
        return Conversion{};
    }
    // For example, Celsius 100 gives 100 * 1.8 + 32 = 212, and Kelvin 273.15 gives 273.15 * 1.8 -
    // 459.67 = 32. Fahrenheit and any other id stay neutral.
    if (unitID == Celsius)
        return Conversion{0.0, 1.8, 32.0};
    if (unitID == Kelvin)
        return Conversion{0.0, 1.8, -459.67};
    return Conversion{};
}
