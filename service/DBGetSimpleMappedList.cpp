/*
 * Reads the two columns of a keyed query into parallel lists of keys and texts, with no maps. run
 * calls getAllFields and then emits the status. getAllFields hands LookupListFetch a clearing
 * step, a request carrying both queries, and a two-column row callback. A saved block stores the
 * values before the keys, and a load accepts it only when both lists arrive whole and equally
 * long.
 */
#include "service/DBGetSimpleMappedList.h"

#include "app/StreamRead.h"
#include "service/LookupListFetch.h"
#include "service/ServiceCall.h"

#include <QDataStream>

namespace {

const QString SimpleListBlockVersion = QStringLiteral("1.0");
constexpr double SimpleListAcceptedVersion = 1.0;

} // namespace

DBGetSimpleMappedList::DBGetSimpleMappedList() = default;

void DBGetSimpleMappedList::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBGetSimpleMappedList::saveToCache()
{
    // Values come first here, the reverse of the column order, and the two reads in loadFromCache
    // follow the same order.
    LookupListFetch::saveBlock(m_CacheStore, m_CacheKey, SimpleListBlockVersion,
                               [this](QDataStream& out) { out << m_Values << m_Keys; });
}

QDateTime DBGetSimpleMappedList::loadFromCache()
{
    return LookupListFetch::loadBlock(
        m_CacheStore, m_CacheKey, SimpleListAcceptedVersion,
        [this](QDataStream& in) {
            StreamRead::list(in, m_Values);
            StreamRead::list(in, m_Keys);
            if (in.status() != QDataStream::Ok || m_Values.size() != m_Keys.size()) {
                // Both lists are emptied so that a broken block leaves no unmatched half behind.
                clearLists();
                return false;
            }
            return true;
        },
        m_BlockComplete);
}

void DBGetSimpleMappedList::getAllFields()
{
    ServiceCredentials credentials;
    std::string sql1 = m_SQL1.toStdString();
    std::string sql2 = m_SQL2.toStdString();
    LookupListFetch::fetchList(
        *this, true, [this]() { clearLists(); }, "GetMappedListGZip", false,
        ServiceCall::payload(&DataService2SoapProxy::GetMappedListGZip,
                             &_ns1__GetMappedListGZipResponse::GetMappedListGZipResult, credentials,
                             [&](_ns1__GetMappedListGZip& request) {
                                 // Both request fields point at locals of this method, so the
                                 // payload must be used before it returns.
                                 request.sql1 = &sql1;
                                 request.sql2 = &sql2;
                             }),
        2, [this](const QList<QByteArray>& fields) {
            // The text comes from column 1 and the key from column 0; for example the row "7", "
            // North   Field " gives key "7" and value "North Field".
            m_Values.append(QString::fromUtf8(fields[1]).simplified());
            m_Keys.append(QString::fromUtf8(fields[0]).simplified());
        });
}

void DBGetSimpleMappedList::clearLists()
{
    m_Values.clear();
    m_Keys.clear();
}
