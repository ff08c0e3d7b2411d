/*
 * Loads the analyte groups from a cached block the server reports as current, or else counts the
 * rows with remote SQL and fetches pages through the SOAP proxy. Every group passes through add,
 * which fills both lists, both lookups and the map by GUID together, and clearAll empties all five
 * before each attempt. saveToCache writes the map as one block and loadFromCache rebuilds it, so
 * groups loaded from the cache come back in GUID order.
 */
#include "service/DBAnalyteGroup.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

#include <QDataStream>

namespace {

const QString AnalyteGroupCacheTable = QStringLiteral("Objects");

} // namespace

DBAnalyteGroup::DBAnalyteGroup()
{
    m_Tables << QStringLiteral("AnalyteGroup");
}

void DBAnalyteGroup::run()
{
    m_CacheKey = cacheKeyFor(QStringLiteral("DBAnalyteGroup"));
    getAllFields();
    emit actionEnds(m_Status);
}

void DBAnalyteGroup::saveToCache()
{
    // The groups from the greatest GUID to the smallest, each after its GUID.
    saveBlock(AnalyteGroupCacheTable, QStringLiteral("1.0"), m_Groups.size(), [this](QDataStream& out) {
        // Iterating from constEnd down writes the greatest GUID first; the block's count is
        // m_Groups.size().
        for (auto it = m_Groups.constEnd(); it != m_Groups.constBegin();) {
            --it;
            out << it.key();
            it.value().write(out);
        }
    });
}

QDateTime DBAnalyteGroup::loadFromCache()
{
    clearAll();
    QMap<QString, AnalyteGroup> groups;
    // Set only after every entry has been read, so a block read only in part adds no groups.
    bool whole = false;
    const QDateTime saved = loadBlock(AnalyteGroupCacheTable, 1.0, [&groups, &whole](QDataStream& in, quint32 count) {
        for (quint32 i = 0; i < count; ++i) {
            QString guid;
            AnalyteGroup group;
            in >> guid;
            group.read(in);
            // A failed read of any entry ends the loop and makes the reader return false.
            if (in.status() != QDataStream::Ok)
                return false;
            groups.insert(guid, group);
        }
        whole = true;
        return true;
    });
    // A block that cannot be read whole leaves nothing; one that can gives the lists in GUID order.
    if (whole) {
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
            add(it.value());
    }
    return saved;
}

void DBAnalyteGroup::getAllFields()
{
    clearAll();
    if (loadFromCacheIfCurrent()) {
        m_Status = StatusDone;
        return;
    }
    // Clearing again makes the fetch start from empty containers, whatever the cache attempt left.
    clearAll();

    m_RecordCount = XUtility::getScalarInt(QStringLiteral("select count(*) from AnalyteGroup"));
    // Below 1 there is nothing to fetch: the containers stay empty and m_Status is left as it was.
    if (m_RecordCount < 1)
        return;

    ServiceCredentials credentials;
    TableFetch fetch;
    // One SOAP request per page: false when the call fails or gives no result; taken counts only
    // the non-null elements added.
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        _ns1__getAnalyteGroups request;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        _ns1__getAnalyteGroupsResponse response;
        if (proxy.getAnalyteGroups(&request, response) != SOAP_OK || !response.getAnalyteGroupsResult)
            return false;
        for (const ns1__AnalyteGroup* element : response.getAnalyteGroupsResult->AnalyteGroup) {
            if (!element)
                continue;
            AnalyteGroup group;
            group.AnalyteGroupID = element->AnalyteGroupID;
            group.Name = TableFetch::text(element->Name);
            group.GUID = TableFetch::text(element->GUID);
            group.comments = TableFetch::text(element->comments);
            add(group);
            ++taken;
        }
        return true;
    };
    fetch.fetchPages(*this);
}

void DBAnalyteGroup::clearAll()
{
    m_Names.clear();
    m_GUIDs.clear();
    m_NameByGUID.clear();
    m_GUIDByName.clear();
    m_Groups.clear();
}

void DBAnalyteGroup::add(const AnalyteGroup& group)
{
    m_Names.append(group.Name);
    m_GUIDs.append(group.GUID);
    // With a repeated GUID both lists get two entries, while the maps keyed by GUID keep the later
    // group.
    m_NameByGUID.insert(group.GUID, group.Name);
    m_GUIDByName.insert(group.Name, group.GUID);
    m_Groups.insert(group.GUID, group);
}
