/*
 * Extends the mapped ID and name list with one decoded image per row. getAllFields fetches
 * three-column rows with the cache always allowed: IDs and names go through the inherited addRow,
 * and each image is appended to m_Images at the same index. A saved block stores names, IDs and
 * images in that order; a load accepts it only when all three lists have equal length, and then
 * rebuilds the maps from the lists. clearAll empties the base lists and maps together with the
 * images, so the three lists stay parallel.
 */
#include "service/DBGetMappedListWithSymbol.h"

#include "app/StreamRead.h"
#include "service/LookupListFetch.h"
#include "service/ServiceCall.h"

#include <QDataStream>

namespace {

// Differs from the plain list's "1.0" because this block also carries the images after the two
// lists.
const QString SymbolListBlockVersion = QStringLiteral("1.01");
constexpr double SymbolListAcceptedVersion = 1.01;

} // namespace

DBGetMappedListWithSymbol::DBGetMappedListWithSymbol() = default;

void DBGetMappedListWithSymbol::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGetMappedListWithSymbol::saveToCache()
{
    // The order written here must match the three reads in loadFromCache.
    LookupListFetch::saveBlock(m_CacheStore, m_CacheKey, SymbolListBlockVersion,
                               [this](QDataStream& out) { out << m_Names << m_IDs << m_Images; });
}

QDateTime DBGetMappedListWithSymbol::loadFromCache()
{
    return LookupListFetch::loadBlock(
        m_CacheStore, m_CacheKey, SymbolListAcceptedVersion,
        [this](QDataStream& in) {
            StreamRead::list(in, m_Names);
            StreamRead::list(in, m_IDs);
            StreamRead::list(in, m_Images);
            // The image count must match as well; if any list is cut short, the whole block is
            // dropped.
            if (in.status() != QDataStream::Ok || m_Names.size() != m_IDs.size() || m_Images.size() != m_IDs.size()) {
                clearAll();
                return false;
            }
            rebuildMaps();
            return true;
        },
        m_BlockComplete);
}

void DBGetMappedListWithSymbol::getAllFields()
{
    ServiceCredentials credentials;
    std::string sql = m_SQL.toStdString();
    // The true flag here is fixed, so the inherited m_UseCache has no effect on this class.
    LookupListFetch::fetchList(
        *this, true,
        [this]() {
            // A fetched list maps "-1" to "Unknown" besides its rows; a cached block is read without it.
            clearAll();
            m_IDToName.insert(QStringLiteral("-1"), QStringLiteral("Unknown"));
            m_NameToID.insert(QStringLiteral("Unknown"), QStringLiteral("-1"));
        },
        "GetMappedListwithSymbolGZip", true,
        ServiceCall::payload(&DataService2SoapProxy::GetMappedListwithSymbolGZip,
                             &_ns1__GetMappedListwithSymbolGZipResponse::GetMappedListwithSymbolGZipResult, credentials,
                             [&](_ns1__GetMappedListwithSymbolGZip& request) {
                                 request.sql = &sql;
                             }),
        3, [this](const QList<QByteArray>& fields) {
            // simplified also merges inner blanks, so " Old   Mill " becomes "Old Mill", where the
            // base's trimmed would keep the double blanks.
            addRow(QString::fromUtf8(fields[0]).simplified(), QString::fromUtf8(fields[1]).simplified());
            // The reader recognises the format from the data; bytes that are no image give a null image.
            m_Images.append(QImage::fromData(fields[2]));
        });
}

void DBGetMappedListWithSymbol::clearAll()
{
    clearLists();
    m_Images.clear();
}
