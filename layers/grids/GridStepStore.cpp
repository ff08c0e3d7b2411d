/*
 * Stores a gridded map's time steps as raster blobs in the project file's raster table, each named
 * by the object's GuidKey and the step's date. The constructor opens one store connection, for
 * reading or writing. Every method then goes through that connection and, when it did not open,
 * does nothing and returns false or an empty list. Writers wrap store calls between beginChunk and
 * either commitChunk or rollbackChunk; readers take keys, already sorted by inDateOrder, and load
 * each step.
 */
#include "layers/grids/GridStepStore.h"

#include "app/ObjectStore.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridResult.h"

#include <QDate>
#include <QVector>

#include <algorithm>
#include <tuple>

GridStepStore::GridStepStore(const ZObjectData& object, Mode mode)
    : m_Name(object.m_GuidKey), m_Prefix(object.tempRasterPrefix()), m_Store(object.openRasterStore(mode == Writing))
{
}

GridStepStore::~GridStepStore() = default;

QStringList GridStepStore::keys()
{
    if (!m_Store)
        return QStringList();
    return inDateOrder(m_Store->selectKeysWithPrefix(QLatin1String(ZObjectData::TempRasterTable), m_Prefix));
}

bool GridStepStore::load(const QString& key, GridResult& step)
{
    QByteArray blob;
    // Without a store the blob stays empty, so fromByteArray returns false and zeroes the step.
    if (m_Store)
        m_Store->getBlob(blob, key, QLatin1String(ZObjectData::TempRasterTable));
    return step.fromByteArray(blob);
}

bool GridStepStore::beginChunk()
{
    return m_Store && m_Store->beginTransaction();
}

bool GridStepStore::store(const GridResult& step)
{
    return m_Store
        && m_Store->putBlob(step.rasterKey(m_Name), step.toByteArray(), QLatin1String(ZObjectData::TempRasterTable));
}

bool GridStepStore::commitChunk()
{
    return m_Store && m_Store->commitTransaction();
}

void GridStepStore::rollbackChunk()
{
    if (m_Store)
        m_Store->rollbackTransaction();
}

bool GridStepStore::keyDate(const QString& key, int& year, int& month, int& day, int& hour)
{
    // Empty parts are kept so each date field stays at its position. Example:
    // "raster.map_2020_3_0_6" gives year 2020, month 3, day 0, hour 6.
    const QVector<QStringRef> parts = key.splitRef(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() < 5)
        return false;
    bool numbers[3];
    year = parts.at(1).toInt(&numbers[0]);
    month = parts.at(2).toInt(&numbers[1]);
    day = parts.at(3).toInt(&numbers[2]);
    // The hour is not checked; a part that is no number gives 0.
    hour = parts.at(4).toInt();
    // A day of 0 is checked as day 1, so the example key's date 2020-03-01 is valid.
    return numbers[0] && numbers[1] && numbers[2] && QDate(year, month, qMax(day, 1)).isValid();
}

QStringList GridStepStore::inDateOrder(const QStringList& keys)
{
    struct DatedKey
    {
        std::tuple<int, int, int, int> date;
        int position;
    };
    QVector<DatedKey> dated;
    QStringList undated;
    dated.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        int year, month, day, hour;
        if (keyDate(keys.at(i), year, month, day, hour))
            dated.append({std::make_tuple(year, month, day, hour), i});
        else
            undated.append(keys.at(i));
    }
    // The tuples compare numerically in the order year, month, day, hour, so month 2 sorts before
    // month 10. The stable sort keeps keys with equal dates in their given order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const DatedKey& a, const DatedKey& b) { return a.date < b.date; });
    QStringList ordered;
    ordered.reserve(keys.size());
    for (const DatedKey& key : qAsConst(dated))
        ordered.append(keys.at(key.position));
    // Undated keys come last, in their given order.
    return ordered + undated;
}
