#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class DataService2SoapProxy;
class ObjectStore;
class QDataStream;
class dataRetriever;
class xsd__base64Binary;

// What the lookup-list retrievers share: the request of one compressed page with its attempts, the
// reading of its records of byte arrays, and their cached block (the block version, the save time and
// the lists, with no record count).
class LookupListFetch
{
public:
    LookupListFetch() = delete;

    // Sends the request and answers its payload, null when the call failed or brought none. The payload
    // lives in the proxy's memory, which is freed once it was inflated.
    using PageCall = std::function<const xsd__base64Binary*(DataService2SoapProxy& proxy)>;

    // Sets the retriever's status to running and makes up to three calls, 1000 ms apart, until one brings
    // a payload, which is inflated into page. After the third failed call, or when the payload does not
    // inflate, the status becomes failed. With stopEnds a stop() seen after a wait ends the attempts
    // (the status stays stopped); without it the attempts go on. True when page holds the records.
    static bool fetchPage(dataRetriever& retriever, const char* operation, bool stopEnds, const PageCall& call,
                          QByteArray& page);

    using TakeRecord = std::function<void(const QList<QByteArray>& fields)>;

    // Hands each record of the page, fieldCount byte arrays, to take, up to the end of the page. A page
    // that ends inside a record gives that record with empty trailing fields.
    static void readRecords(const QByteArray& page, int fieldCount, const TakeRecord& take);

    // The whole fetch of a lookup list into the retriever: with useCache, clear and the current cached
    // block when there is one (status done); else clear, the page (fetchPage) and its records
    // (readRecords), then, unless the fetch failed or was stopped, status done and the list saved to
    // the cache. A standard exception on the way fails it.
    static void fetchList(dataRetriever& retriever, bool useCache, const std::function<void()>& clear,
                          const char* operation, bool stopEnds, const PageCall& call, int fieldCount,
                          const TakeRecord& take);

    // Replaces the block of the key in the table "Objects" by the version, the current time and what
    // write adds; nothing without a store or key.
    static void saveBlock(ObjectStore* store, const QString& key, const QString& version,
                          const std::function<void(QDataStream& out)>& write);
    // Reads the block of the key: when its version, read as a number, is at least acceptedVersion, read
    // adds the lists and answers whether they are whole. Answers the save time, or 1900-01-01 00:00 with
    // whole false when there is no block, its version is older or it cannot be read whole.
    static QDateTime loadBlock(ObjectStore* store, const QString& key, double acceptedVersion,
                               const std::function<bool(QDataStream& in)>& read, bool& whole);
};
