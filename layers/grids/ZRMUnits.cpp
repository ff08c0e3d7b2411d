// The gridded map's units: cell values shown in the signed-in user's unit system (°F and inch for
// US customary, °C and mm for metric), typed values taken back, classifications converted both
// ways, and the labels of sums for the text export. Length factors come from the unit-conversion
// table through UnitFactor; a pair the table lacks converts nothing.
#include "layers/grids/ZRM.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"

#include <optional>

namespace {

constexpr int CelsiusUnit = 9;
constexpr int FahrenheitUnit = 10;
constexpr int InchUnit = 93;
constexpr int MillimetreUnit = 105;

bool isGridLengthUnit(int unitID)
{
    switch (unitID) {
    case 85: case 86: case 92: case 93: case 94: case 96: case 97: case 105:
        return true;
    default:
        return false;
    }
}

bool isDimensionlessGridUnit(int unitID)
{
    return unitID == 1 || unitID == 2 || unitID == 72;
}

int gridUnitSystem()
{
    return g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_UnitSystemID : 0;
}

QString degreeLabel(char scale)
{
    return QString(QChar(176)) + QLatin1Char(scale);
}

// value × factor(from, to); false, value unchanged, when the table lacks the pair.
bool scaleGridLength(double& value, int fromUnitID, int toUnitID)
{
    const std::optional<double> factor = UnitFactor::between(fromUnitID, toUnitID);
    if (!factor)
        return false;
    value *= *factor;
    return true;
}

} // namespace

bool ZRM::toDisplayUnit(double& value, int& unitID, QString& label)
{
    const int system = gridUnitSystem();
    if (system == 1) {
        if (unitID == CelsiusUnit) {
            label = degreeLabel('F');
            unitID = FahrenheitUnit;
            value = value * 1.8 + 32.0;
        } else if (unitID == FahrenheitUnit) {
            label = degreeLabel('F');
        } else if (isGridLengthUnit(unitID)) {
            label = QStringLiteral("inch");
            return scaleGridLength(value, unitID, InchUnit);
        }
    } else if (system == 2) {
        if (unitID == CelsiusUnit) {
            label = degreeLabel('C');
        } else if (unitID == FahrenheitUnit) {
            label = degreeLabel('C');
            unitID = CelsiusUnit;
            value = (value - 32.0) * 5.0 / 9.0;
        } else if (isGridLengthUnit(unitID)) {
            label = QStringLiteral("mm");
            if (!scaleGridLength(value, unitID, MillimetreUnit))
                return false;
            unitID = MillimetreUnit;
        }
    }
    return true;
}

bool ZRM::fromDisplayUnit(double& value, int unitID)
{
    const int system = gridUnitSystem();
    if (system == 1) {
        if (unitID == CelsiusUnit)
            value = (value - 32.0) * 5.0 / 9.0;
        else if (isGridLengthUnit(unitID))
            return scaleGridLength(value, InchUnit, unitID);
    } else if (system == 2) {
        if (unitID == FahrenheitUnit)
            value = value * 1.8 + 32.0;
        else if (isGridLengthUnit(unitID))
            return scaleGridLength(value, MillimetreUnit, unitID);
    }
    return true;
}

namespace {

// Converts the four range numbers and every break of a classification with one conversion of a
// single value; the classification is left unchanged when a value cannot be converted.
template <typename Convert>
bool convertGridClasses(ClassificationParameters& classes, Convert convert)
{
    ClassificationParameters converted = classes;
    double* const ranges[] = { &converted.m_DefaultMaxValue, &converted.m_DefaultMinValue, &converted.m_MaxValue,
                               &converted.m_MinValue };
    for (double* value : ranges) {
        if (!convert(*value))
            return false;
    }
    converted.m_ClassColors.clear();
    // From the highest break down: an insert goes before equal keys, so equal breaks keep their order.
    auto it = classes.m_ClassColors.constEnd();
    while (it != classes.m_ClassColors.constBegin()) {
        --it;
        double value = it.key();
        if (!convert(value))
            return false;
        converted.m_ClassColors.insert(value, it.value());
    }
    classes = converted;
    return true;
}

} // namespace

bool ZRM::classificationToDisplayUnit(ClassificationParameters& classes)
{
    return convertGridClasses(classes, [this](double& value) {
        int unitID = m_UnitID;
        QString label;
        return toDisplayUnit(value, unitID, label);
    });
}

bool ZRM::classificationFromDisplayUnit(ClassificationParameters& classes)
{
    return convertGridClasses(classes, [this](double& value) { return fromDisplayUnit(value, m_UnitID); });
}

bool ZRM::metricUnitLabel(int unitID, double& value, QString& label, int count)
{
    if (isDimensionlessGridUnit(unitID)) {
        label = QStringLiteral("-");
    } else if (unitID == CelsiusUnit) {
        label = degreeLabel('C');
    } else if (unitID == FahrenheitUnit) {
        label = degreeLabel('C');
        // A sum of no values stays 0: there is no mean to shift.
        if (count > 0)
            value = (value / count - 32.0) * 5.0 / 9.0 * count;
    } else if (isGridLengthUnit(unitID)) {
        label = QStringLiteral("mm");
        return scaleGridLength(value, unitID, MillimetreUnit);
    }
    return true;
}

bool ZRM::customaryUnitLabel(int unitID, double& value, QString& label, int count)
{
    if (isDimensionlessGridUnit(unitID)) {
        label = QStringLiteral("-");
    } else if (unitID == CelsiusUnit) {
        label = degreeLabel('F');
        if (count > 0)
            value = (value / count * 1.8 + 32.0) * count;
    } else if (unitID == FahrenheitUnit) {
        label = degreeLabel('F');
    } else if (isGridLengthUnit(unitID)) {
        label = QStringLiteral("inch");
        return scaleGridLength(value, unitID, InchUnit);
    }
    return true;
}
