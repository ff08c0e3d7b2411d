// The vegetation-index data object: construction, the two classifications and the keys of the
// layer's cache rows in the project file.
#include "layers/basemaps/ZNDVI.h"

#include "app/ObjectStore.h"
#include "app/SiteQuery.h"
#include "app/XUtility.h"
#include "layers/basemaps/NDVIResult.h"


#include <algorithm>
#include <cfloat>
#include <iterator>

namespace {

// Both classifications start with this class count and default class count.
constexpr int kNdviClassCount = 11;

// The date of a cache key "index.<identifier>_<type>_<year>_<month>_<day>_<scene>"; invalid when the
// key has fewer parts or its parts form no date.
QDate ndviKeyDate(const QString& key)
{
    // For "index.g_1_2020_5_17_S1" the split gives six parts, and parts 2 to 4 form the date
    // 2020-05-17. Keys written for an undated scene carry 0_0_0, which gives an invalid date.
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() < 6)
        return QDate();
    return QDate(parts.at(2).toInt(), parts.at(3).toInt(), parts.at(4).toInt());
}

} // namespace

// The references are bound to base members, which are already constructed when this initialiser
// list runs.
ZNDVI::ZNDVI()
    : m_DisplayType(m_DisplayMode)
    , m_SpanStart(m_TimeStamps[1])
    , m_SpanEnd(m_TimeStamps[2])
{
    m_ObjectType = QStringLiteral("Landsat Image");
    m_Name = QStringLiteral("Landsat Image");
    m_Kind = QStringLiteral("Landsat Image");
    m_SubKind = QStringLiteral("ZNDVI");
    m_Version = QLatin1String(ClassVersion);
    m_Opacity = 60.0;
    m_Pickable = true;
    for (ClassificationParameters* classes : { &m_SpanClasses, &m_StepClasses })
        classes->m_ClassCount = classes->m_DefaultClassCount = kNdviClassCount;
    // The span of the current time period, when there is one.
    SiteQuery::currentPeriod(m_SpanStart, m_SpanEnd);
}

ZNDVI::~ZNDVI() = default;

QString ZNDVI::cacheKeyPrefix() const
{
    // Keys from another image type of the same layer have a different prefix, so they are neither
    // listed nor deleted here.
    return QStringLiteral("index.%1_%2").arg(m_GuidKey).arg(m_ImageTypeID);
}

QString ZNDVI::cacheKey(const NDVIResult& result) const
{
    const QDate& date = result.acquisitionDate;
    const bool valid = date.isValid();
    // An invalid acquisition date is written as year, month and day 0, so ndviKeyDate later reads
    // such a key as undated.
    return QStringLiteral("%1_%2_%3_%4_%5")
        .arg(cacheKeyPrefix())
        .arg(valid ? date.year() : 0)
        .arg(valid ? date.month() : 0)
        .arg(valid ? date.day() : 0)
        .arg(result.sceneID);
}

void ZNDVI::TempRasterKeys(QStringList& keys)
{
    keys.clear();
    std::unique_ptr<ObjectStore> store = openRasterStore(false);
    if (store && store->tableExists(QLatin1String(TempRasterTable)))
        keys = store->selectKeysWithPrefix(QLatin1String(TempRasterTable), cacheKeyPrefix());
}

QStringList ZNDVI::cacheKeysByDate()
{
    QStringList keys;
    TempRasterKeys(keys);
    QVector<QPair<QDate, QString>> dated;
    dated.reserve(keys.size());
    for (const QString& key : qAsConst(keys))
        dated.append(qMakePair(ndviKeyDate(key), key));
    // Keys without a date sort last; equal dates keep the store's order.
    std::stable_sort(dated.begin(), dated.end(), [](const QPair<QDate, QString>& a, const QPair<QDate, QString>& b) {
        // Valid dates come before invalid ones. Two invalid dates compare as equal, so stable_sort
        // keeps their store order.
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first < b.first;
    });
    keys.clear();
    for (const auto& entry : qAsConst(dated))
        keys.append(entry.second);
    return keys;
}

void ZNDVI::deleteCachedResults()
{
    std::unique_ptr<ObjectStore> store = openRasterStore(true);
    if (store && store->tableExists(QLatin1String(TempRasterTable)))
        store->deleteKeysWithPrefix(QLatin1String(TempRasterTable), cacheKeyPrefix());
}

void ZNDVI::computeClassRange(int displayType)
{
    if (displayType != SpanAverage && displayType != StepAverage)
        return;
    const bool span = displayType == SpanAverage;
    ClassificationParameters& classes = span ? m_SpanClasses : m_StepClasses;
    // A classification that already has breaks keeps its range; only one without colours gets a
    // new range.
    if (!classes.m_ClassColors.isEmpty())
        return;
    const QVector<double>& sums = span ? m_Grid.cellSum : m_Grid.stepCellSum;
    const QVector<int>& counts = span ? m_Grid.cellCount : m_Grid.stepCellCount;
    double min = DBL_MAX;
    double max = -DBL_MAX;
    const int cells = qMin(sums.size(), counts.size());
    for (int i = 0; i < cells; ++i) {
        // Cells with no valid value are left out of the range. If every cell is empty, min stays
        // DBL_MAX and max stays -DBL_MAX, and the class count falls to 2, as it does for a single
        // value.
        if (counts.at(i) <= 0)
            continue;
        const double mean = sums.at(i) / counts.at(i);
        min = qMin(min, mean);
        max = qMax(max, mean);
    }
    classes.m_MinValue = classes.m_DefaultMinValue = min;
    classes.m_MaxValue = classes.m_DefaultMaxValue = max;
    if (min == max || min == DBL_MAX || max == -DBL_MAX)
        classes.m_ClassCount = 2;
}

int ZNDVI::classIndexOf(double value)
{
    const ClassificationParameters* classes = currentClassification();
    if (!classes)
        return -1;
    // Walked in place: the visual asks once per cell.
    const QMultiMap<double, QColor>& breaks = classes->m_ClassColors;
    int i = 0;
    // Each pair of neighbouring break keys bounds class i. The first pair that contains the value
    // wins, so a value on an inner break lands in the lower class. A classification with fewer
    // than two breaks yields -1.
    for (auto lower = breaks.constBegin(); lower != breaks.constEnd(); ++lower, ++i) {
        const auto upper = std::next(lower);
        if (upper == breaks.constEnd())
            break;
        if (lower.key() <= value && value <= upper.key())
            return classes->m_ClassVisible.value(i, false) ? i : -1;
    }
    return -1;
}

ClassificationParameters* ZNDVI::currentClassification()
{
    switch (m_DisplayType) {
    case StepAverage:
        return &m_StepClasses;
    // Display types 1 and 3 have no classification, so setCurrentClassification does nothing while
    // one of them is shown.
    case 1:
    case 3:
        return nullptr;
    default:
        return &m_SpanClasses;
    }
}

void ZNDVI::setCurrentClassification(const ClassificationParameters& parameters)
{
    if (ClassificationParameters* classes = currentClassification())
        *classes = parameters;
}

void ZNDVI::refreshClassBreaks(ClassificationParameters& parameters)
{
    // detach gives the local copy its own data before it is assigned back, so the parameters no
    // longer share the map with any other copy.
    QMultiMap<double, QColor> breaks = parameters.m_ClassColors;
    breaks.detach();
    parameters.m_ClassColors = breaks;
}
