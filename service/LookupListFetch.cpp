/*
 * Fetches a lookup list for a retriever. fetchList takes the cached block when it is current;
 * otherwise fetchPage calls the service with retries and inflates the payload, readRecords splits
 * it into fixed-size records for the caller's take, and the retriever saves the result. saveBlock
 * and loadBlock write and read the cache block as version, save time and caller data, with the
 * stream format pinned so that both agree. The status moves from running to done or failed, and a
 * stop set elsewhere stays visible and prevents the save.
 */
#include "service/LookupListFetch.h"

#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServicePageReader.h"
#include "service/ServiceProxies.h"
#include "service/dataRetriever.h"

#include "soapDataService2SoapProxy.h"

#include <QDataStream>

#include <exception>

namespace {

// Every block lives in this one store table.
const QString BlockTable = QStringLiteral("Objects");

} // namespace

bool LookupListFetch::fetchPage(dataRetriever& retriever, const char* operation, bool stopEnds, const PageCall& call,
                                QByteArray& page)
{
    // The calling thread's proxy, reused across all attempts.
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    retriever.m_Status = dataRetriever::StatusRunning;
    // The page starts empty, so a failed call never leaves an earlier page behind.
    page.clear();
    for (int attempt = 1;; ++attempt) {
        bool answered = false;
        bool inflated = false;
        {
            // The payload lives in the proxy's memory, so it is inflated before the scope ends.
            ServiceCallScope scope(proxy);
            if (const xsd__base64Binary* payload = call(proxy)) {
                answered = true;
                inflated = XUtility::inflater(*payload, page);
            }
        }
        // A payload that does not inflate fails at once; only a missing payload is retried.
        if (answered) {
            if (inflated)
                return true;
            retriever.m_Status = dataRetriever::StatusFailed;
            return false;
        }
        // The attempt count comes from the operation's setting; with three, the loop waits twice
        // and fails on the third empty answer.
        if (attempt >= ServiceAttempt::attemptsFor(operation)) {
            retriever.m_Status = dataRetriever::StatusFailed;
            return false;
        }
        ServiceAttempt::wait(ServiceAttempt::WaitMilliseconds);
        // Without stopEnds, a stop is ignored and the next attempt runs.
        if (stopEnds && retriever.m_Status != dataRetriever::StatusRunning)
            return false;
    }
}

void LookupListFetch::readRecords(const QByteArray& page, int fieldCount, const TakeRecord& take)
{
    ServicePageReader reader(page);
    QList<QByteArray> fields;
    // take is called once per record with exactly fieldCount fields, reusing one list.
    while (!reader.atEnd()) {
        fields.clear();
        // After the end of the page, and after a field longer than the rest of the page, every field
        // reads as empty.
        for (int i = 0; i < fieldCount; ++i)
            fields.append(reader.readBytes());
        take(fields);
    }
}

void LookupListFetch::fetchList(dataRetriever& retriever, bool useCache, const std::function<void()>& clear,
                                const char* operation, bool stopEnds, const PageCall& call, int fieldCount,
                                const TakeRecord& take)
{
    try {
        if (useCache) {
            // Clearing before the cache load gives the block empty lists to fill.
            clear();
            if (retriever.loadFromCacheIfCurrent()) {
                retriever.m_Status = dataRetriever::StatusDone;
                return;
            }
        }
        // Clearing again drops whatever a partial or stale cache load added.
        clear();
        QByteArray page;
        if (!fetchPage(retriever, operation, stopEnds, call, page))
            return;
        readRecords(page, fieldCount, take);
        // A stop during reading leaves its status in place, so a partial list is never saved.
        if (retriever.m_Status == dataRetriever::StatusRunning) {
            retriever.m_Status = dataRetriever::StatusDone;
            retriever.saveToCache();
        }
    } catch (const std::exception&) {
        // A standard exception from the call, the inflation, take or the cache save fails the
        // fetch.
        retriever.m_Status = dataRetriever::StatusFailed;
    }
}

void LookupListFetch::saveBlock(ObjectStore* store, const QString& key, const QString& version,
                                const std::function<void(QDataStream& out)>& write)
{
    if (!store || key.isEmpty())
        return;
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        // The stream version is pinned so that loadBlock decodes the same encoding.
        out.setVersion(QDataStream::Qt_4_6);
        out << version << QDateTime::currentDateTime();
        write(out);
    }
    store->putBlob(key, block, BlockTable);
}

QDateTime LookupListFetch::loadBlock(ObjectStore* store, const QString& key, double acceptedVersion,
                                     const std::function<bool(QDataStream& in)>& read, bool& whole)
{
    // Every early return reports whole as false.
    whole = false;
    QByteArray block;
    if (!store || key.isEmpty() || !store->getBlob(block, key, BlockTable))
        return dataRetriever::noTime();
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_4_6);
    QString version;
    in >> version;
    // For example, an acceptedVersion of 1.02 rejects a block saved as "1.01" before its time is
    // read.
    if (in.status() != QDataStream::Ok || version.toDouble() < acceptedVersion)
        return dataRetriever::noTime();
    QDateTime saved;
    in >> saved;
    // Short-circuiting skips read when the time could not be read, and whole also needs the stream
    // to be good after read.
    whole = in.status() == QDataStream::Ok && read(in) && in.status() == QDataStream::Ok;
    return whole ? saved : dataRetriever::noTime();
}
