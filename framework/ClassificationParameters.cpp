/*
 * Builds, measures and stores the class breaks of a classification, each a value in m_ClassColors
 * paired by position with a flag in m_ClassVisible. setRampClasses spreads m_ClassCount breaks
 * over the range and colours them along a preset ramp. setStandardClasses places breaks at fixed
 * multiples of a reference value, or hands over to the ramp builder when no reference is set. The
 * stream operators write and read the settings first, then the breaks and flags; m_SymbolSizes and
 * m_ReferenceValue are not part of the block.
 */
#include "framework/ClassificationParameters.h"

#include "app/StreamRead.h"
#include "framework/colorRamp.h"

#include <QDataStream>

#include <cfloat>
#include <cmath>

namespace {
// Written at the head of every block; reading puts whatever string was stored into m_Version.
const QString StoredVersion = QStringLiteral("1.00");
constexpr int DefaultRamp = 57;
}

// Starts with no breaks but six visible flags, as many as the default class count, and ten symbol
// sizes for size indexes 0 to 9.
ClassificationParameters::ClassificationParameters()
    : m_Version(StoredVersion)
    , m_SymbolSizes { 2, 4, 6, 8, 16, 24, 32, 40, 48, 64 }
    , m_ClassVisible { true, true, true, true, true, true }
{
}

ClassificationParameters::~ClassificationParameters() = default;

void ClassificationParameters::setRampClasses()
{
    m_ClassColors.clear();
    m_ClassVisible.clear();
    const int n = m_ClassCount;
    const double lo = m_MinValue;
    const double hi = m_MaxValue;

    // A range of one value gives n red breaks all at lo, kept apart because the map is a multimap.
    if (lo == hi) {
        for (int i = 0; i < n; ++i) {
            m_ClassColors.insert(lo, QColor(255, 0, 0));
            m_ClassVisible.append(true);
        }
        return;
    }
    // A range that was never set.
    if (lo == DBL_MAX || hi == -DBL_MAX) {
        // All n breaks sit at 0.0 and are hidden.
        for (int i = 0; i < n; ++i) {
            m_ClassColors.insert(0.0, QColor(255, 0, 0));
            m_ClassVisible.append(false);
        }
        return;
    }

    // A ramp number read from a damaged block falls back to the default ramp.
    QList<QColor> ramp = colorRamp(m_ColorRamp);
    // An index that colorRamp answers with no colours, such as one outside the presets, takes ramp
    // 57.
    if (ramp.isEmpty())
        ramp = colorRamp(DefaultRamp);

    // A logarithmic range needs both ends positive; otherwise the breaks are spaced evenly.
    // Example: lo 1, hi 1000, n 4 gives start 0, step 1 and breaks 1, 10, 100, 1000.
    const bool logarithmic = m_Logarithmic && lo > 0.0 && hi > 0.0;
    const double start = logarithmic ? std::log10(lo) : lo;
    double step = 0.0;
    if (n > 1)
        step = logarithmic ? (std::log10(hi) - start) / (n - 1) : (hi - lo) / (n - 1);

    for (int i = 0; i < n; ++i) {
        double value;
        // The ends are set to lo and hi exactly, so rounding in pow never moves them.
        if (i == n - 1)
            value = hi;
        else if (i == 0)
            value = lo;
        else if (logarithmic)
            value = std::pow(10.0, start + i * step);
        else
            value = start + i * step;

        QColor color;
        // The first n-1 breaks take ramp positions i/(n-2), running from 0 to 1, and the last
        // takes the ramp's last colour. Example: n 4 gives 0, 0.5 and 1, then the last colour. A
        // count of 0 makes no breaks.
        if (n <= 2)
            color = ramp.first();
        else if (i == n - 1)
            color = ramp.last();
        else
            color = colorRampColor(ramp, float(i) / float(n - 2));

        m_ClassColors.insert(value, color);
        m_ClassVisible.append(true);
    }
}

void ClassificationParameters::setStandardClasses()
{
    const double reference = m_ReferenceValue;
    // Any value at or below NoReference means that no reference is set.
    if (reference <= NoReference) {
        setRampClasses();
        return;
    }
    m_ClassColors.clear();
    m_ClassVisible.clear();
    // A white break at 0 always opens the standard classes.
    m_ClassColors.insert(0.0, QColor(255, 255, 255));
    m_ClassVisible.append(true);
    const double hi = m_MaxValue;
    // A maximum of 0 or less leaves only the 0 break.
    if (hi <= 0.0)
        return;

    struct Step {
        double value;
        QColor color;
    };
    const Step steps[] = {
        { 0.5 * reference, QColor(0, 0, 255) },
        { reference, QColor(0, 255, 0) },
        { 2.0 * reference, QColor(255, 255, 0) },
        { 4.0 * reference, QColor(248, 156, 45) },
        { 8.0 * reference, QColor(255, 0, 0) },
        { 16.0 * reference, QColor(128, 0, 0) },
        { hi, QColor(0, 0, 0) },
    };
    // Each break is added before it is compared with hi, so the first break at or above hi ends
    // the list. Example: reference 10, hi 50 gives 0, 5, 10, 20, 40, 80, and the hi break itself
    // is never reached.
    for (const Step& step : steps) {
        m_ClassColors.insert(step.value, step.color);
        m_ClassVisible.append(true);
        if (step.value >= hi)
            break;
    }
}

void ClassificationParameters::getRange(double& lowest, double& highest) const
{
    // With no breaks, both ends are 0.
    if (m_ClassColors.isEmpty()) {
        lowest = 0.0;
        highest = 0.0;
        return;
    }
    lowest = m_ClassColors.firstKey();
    highest = m_ClassColors.lastKey();
}

QDataStream& operator<<(QDataStream& out, const ClassificationParameters& parameters)
{
    // The order here must match the reads in operator>>. The counts and indexes are written as
    // qint32.
    out << StoredVersion << qint32(parameters.m_MinSizeIndex) << qint32(parameters.m_MaxSizeIndex)
        << qint32(parameters.m_SymbolType) << parameters.m_Logarithmic << qint32(parameters.m_ColorRamp)
        << qint32(parameters.m_ClassCount) << parameters.m_MinValue << parameters.m_MaxValue
        << qint32(parameters.m_DefaultClassCount) << parameters.m_DefaultMinValue
        << parameters.m_DefaultMaxValue << parameters.m_ClassColors << parameters.m_ClassVisible;
    return out;
}

QDataStream& operator>>(QDataStream& in, ClassificationParameters& parameters)
{
    // The integers are read into qint32 locals and then copied into the int members.
    qint32 minSizeIndex = 0;
    qint32 maxSizeIndex = 0;
    qint32 symbolType = 0;
    qint32 colorRampIndex = 0;
    qint32 classCount = 0;
    qint32 defaultClassCount = 0;
    in >> parameters.m_Version >> minSizeIndex >> maxSizeIndex >> symbolType >> parameters.m_Logarithmic
        >> colorRampIndex >> classCount >> parameters.m_MinValue >> parameters.m_MaxValue >> defaultClassCount
        >> parameters.m_DefaultMinValue >> parameters.m_DefaultMaxValue;
    parameters.m_MinSizeIndex = minSizeIndex;
    parameters.m_MaxSizeIndex = maxSizeIndex;
    parameters.m_SymbolType = symbolType;
    parameters.m_ColorRamp = colorRampIndex;
    // The ramp builder makes as many classes as the count says: a damaged count is no class count.
    const auto fits = [](qint32 count) { return count <= ClassificationParameters::MaxClassCount; };
    // A failed stream keeps its own status; otherwise a count above MaxClassCount marks the block
    // corrupt.
    if (in.status() == QDataStream::Ok && !(fits(classCount) && fits(defaultClassCount)))
        in.setStatus(QDataStream::ReadCorruptData);
    // An oversized count is stored as 0, so a later setRampClasses builds nothing from it.
    parameters.m_ClassCount = fits(classCount) ? classCount : 0;
    parameters.m_DefaultClassCount = fits(defaultClassCount) ? defaultClassCount : 0;
    // The breaks and then the flags are read last, in the order they were written.
    StreamRead::map(in, parameters.m_ClassColors);
    StreamRead::list(in, parameters.m_ClassVisible);
    return in;
}
