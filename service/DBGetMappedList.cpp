/*
 * Fetches the ID and name pairs of one lookup query through LookupListFetch and keeps them both as
 * two parallel lists and as two maps. execute stores the cache flag, runs getAllFields and emits
 * the resulting status. fetchList is given a clearing step and a per-row callback that goes
 * through addRow, so the lists and maps fill together. A saved block holds only the lists; on
 * load, readLists checks that they are whole and of equal length, and rebuildMaps then derives the
 * maps from them.
 */
#include "service/DBGetMappedList.h"

#include "app/StreamRead.h"
#include "service/LookupListFetch.h"
#include "service/ServiceCall.h"

#include <QDataStream>

namespace {

// The text written with a saved block and the number a loaded block is checked against; both stand
// for this same two-list layout.
const QString MappedListBlockVersion = QStringLiteral("1.0");
constexpr double MappedListAcceptedVersion = 1.0;

} // namespace

DBGetMappedList::DBGetMappedList() = default;

void DBGetMappedList::saveToCache()
{
    // Names are written before IDs, and readLists reads them back in that order, so the two must
    // stay matched.
    LookupListFetch::saveBlock(m_CacheStore, m_CacheKey, MappedListBlockVersion,
                               [this](QDataStream& out) { out << m_Names << m_IDs; });
}

QDateTime DBGetMappedList::loadFromCache()
{
    return LookupListFetch::loadBlock(
        m_CacheStore, m_CacheKey, MappedListAcceptedVersion, [this](QDataStream& in) { return readLists(in); },
        m_BlockComplete);
}

void DBGetMappedList::execute(bool useCache)
{
    m_UseCache = useCache;
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGetMappedList::getAllFields()
{
    ServiceCredentials credentials;
    std::string sql = m_SQL.toStdString();
    LookupListFetch::fetchList(
        *this, m_UseCache, [this]() { clearLists(); }, "GetMappedList2GZip", true,
        ServiceCall::payload(&DataService2SoapProxy::GetMappedList2GZip,
                             &_ns1__GetMappedList2GZipResponse::GetMappedList2GZipResult, credentials,
                             [&](_ns1__GetMappedList2GZip& request) {
                                 // The request points at the local string instead of copying it,
                                 // so the payload must be used before getAllFields returns.
                                 request.sql = &sql;
                             }),
        2, [this](const QList<QByteArray>& fields) {
            // Column 0 is the ID and column 1 the name, so m_SQL must select them in that order;
            // for example the row " 12 ", "Main Well " enters ID "12" with name "Main Well".
            addRow(QString::fromUtf8(fields[0]).trimmed(), QString::fromUtf8(fields[1]).trimmed());
        });
}

void DBGetMappedList::clearLists()
{
    m_IDToName.clear();
    m_NameToID.clear();
    m_Names.clear();
    m_IDs.clear();
}

void DBGetMappedList::addRow(const QString& id, const QString& name)
{
    m_IDToName.insert(id, name);
    m_NameToID.insert(name, id);
    m_Names.append(name);
    m_IDs.append(id);
}

void DBGetMappedList::rebuildMaps()
{
    m_IDToName.clear();
    m_NameToID.clear();
    // Index i pairs one ID with its name, which holds because readLists has already checked that
    // both lists have the same size.
    for (int i = 0; i < m_IDs.size(); ++i) {
        m_IDToName.insert(m_IDs[i], m_Names[i]);
        m_NameToID.insert(m_Names[i], m_IDs[i]);
    }
}

bool DBGetMappedList::readLists(QDataStream& in)
{
    StreamRead::list(in, m_Names);
    StreamRead::list(in, m_IDs);
    // A short or broken stream, or lists of unequal length, clears everything so no half-read list
    // remains, and false is returned to loadBlock.
    if (in.status() != QDataStream::Ok || m_Names.size() != m_IDs.size()) {
        clearLists();
        return false;
    }
    rebuildMaps();
    return true;
}
