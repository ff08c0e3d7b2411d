/*
 * Keeps conversion factors keyed by the ordered (from unit, to unit) pair. getAllFields builds the
 * map from a remote SQL query whose rows arrive as tab-separated text. loadFromCache and
 * saveToCache move the same map through a block of the "Objects" table of m_CacheStore under
 * m_CacheKey. getAllFields sets that key, so the cache key follows the database name current at
 * that call. getFactor only looks up the map.
 */
#include "service/DBUnitConversionTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "service/dataRetriever.h"

#include <QDataStream>

namespace {

const QString UnitConversionCacheTable = QStringLiteral("Objects");

} // namespace

DBUnitConversionTable::DBUnitConversionTable() = default;

DBUnitConversionTable::~DBUnitConversionTable() = default;

void DBUnitConversionTable::getAllFields()
{
    // Without g_AppData the key is the suffix alone.
    const QString database = g_AppData ? QString::fromStdString(g_AppData->m_DatabaseName) : QString();
    m_CacheKey = database + QStringLiteral("_m_DBUnitConversionTable");
    bool ok = false;
    const QStringList rows = XUtility::getContent(
        QStringLiteral("Select FromUnitID, ToUnitID, ConversionFactor from UnitConversion"), 3, true, &ok);
    if (!ok)
        return;
    // A later row with the same pair overwrites an earlier one.
    QMap<QPair<int, int>, double> factors;
    for (const QString& row : rows) {
        const QStringList columns = row.split(QLatin1Char('\t'));
        // Missing columns read as 0: the row "3\t7" stores factor 0.0 for the pair (3, 7).
        factors.insert(qMakePair(columns.value(0).toInt(), columns.value(1).toInt()), columns.value(2).toDouble());
    }
    m_Factors = factors;
}

double DBUnitConversionTable::getFactor(int fromUnitID, int toUnitID) const
{
    return m_Factors.value(qMakePair(fromUnitID, toUnitID), -1.0);
}

QDateTime DBUnitConversionTable::loadFromCache()
{
    // Cleared first, so a failed or partial read leaves no stale factors behind.
    m_Factors.clear();
    QMap<QPair<int, int>, double> factors;
    bool complete = false;
    const QDateTime saved = dataRetriever::readBlock(
        m_CacheStore, m_CacheKey, UnitConversionCacheTable, 1.0,
        [&factors](QDataStream& in, quint32 count) {
            for (quint32 i = 0; i < count; ++i) {
                qint32 from = 0, to = 0;
                double factor = 0.0;
                in >> from >> to >> factor;
                // Returning false stops at the first pair the stream cannot read.
                if (in.status() != QDataStream::Ok)
                    return false;
                factors.insert(qMakePair(int(from), int(to)), factor);
            }
            return true;
        },
        complete);
    // Only a complete read installs the pairs; otherwise the map stays empty.
    if (complete)
        m_Factors = factors;
    return saved;
}

void DBUnitConversionTable::saveToCache()
{
    // The pairs from the greatest key to the smallest.
    dataRetriever::writeBlock(m_CacheStore, m_CacheKey, UnitConversionCacheTable, QStringLiteral("1.0"), m_Factors.size(),
                              [this](QDataStream& out) {
                                  // constEnd is one past the last pair, so the iterator is
                                  // decremented before each write. An empty map writes no pair,
                                  // which matches its count of 0. The reader inserts into a QMap,
                                  // so the order does not change what is loaded.
                                  for (auto it = m_Factors.constEnd(); it != m_Factors.constBegin();) {
                                      --it;
                                      out << qint32(it.key().first) << qint32(it.key().second) << it.value();
                                  }
                              });
}
