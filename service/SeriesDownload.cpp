#include "service/SeriesDownload.h"

#include "app/XUtility.h"
#include "platform/HeapRetention.h"
#include "service/DownloadProgress.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/dataRetriever.h"

#include "soapDataService2SoapProxy.h"

#include <cmath>

void SeriesDownload::run(dataRetriever& retriever) const
{
    int total = 0;
    if (!ServiceAttempt::count(countOperation, count, total)) {
        retriever.m_Status = dataRetriever::StatusFailed;
        return;
    }
    fetchPages(retriever, total);
}

void SeriesDownload::fetchPages(dataRetriever& retriever, int total) const
{
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    retriever.m_RecordCount = total;
    retriever.m_PageSize = total <= pageLimit ? total : pageLimit;
    const int pages = total > 0 ? static_cast<int>(std::ceil(double(total) / retriever.m_PageSize)) : 0;

    DownloadProgress progress(pages, firstMessage, secondMessage);
    if (afterProgressSetUp)
        afterProgressSetUp();

    int startingRecord = retriever.m_StartRecord;
    retriever.m_Status = dataRetriever::StatusRunning;
    int received = 0;
    int attempts = 0;
    QByteArray inflated;
    for (;;) {
        const int missing = total - received;
        const int requested = missing < retriever.m_PageSize ? missing : retriever.m_PageSize;
        ++attempts;
        bool answered = false;
        bool inflatedWhole = false;
        {
            // The answer is inflated and released before anything below can run timers or log.
            ServiceCallScope scope(proxy);
            if (const xsd__base64Binary* payload = page(proxy, startingRecord, requested)) {
                answered = true;
                inflatedWhole = inflatePage(*payload, inflated);
            }
        }
        bool failedAttempt = !answered;
        if (answered) {
            progress.step();
            if (!inflatedWhole) {
                log(QStringLiteral(" inflater failed: #0"));
                retriever.m_Status = dataRetriever::StatusFailed;
            } else {
                int added = 0;
                const bool whole = decode(inflated, added);
                received += added;
                startingRecord += added;
                if (!whole)
                    retriever.m_Status = dataRetriever::StatusFailed;
                else if (added > 0)
                    attempts = 0;
                else if (received < total)
                    failedAttempt = true;   // an answer that brings nothing is no progress
            }
        }
        if (failedAttempt) {
            if (attempts >= ServiceAttempt::MaxAttempts) {
                log(QStringLiteral(" failed: #") + QString::number(attempts));
                retriever.m_Status = dataRetriever::StatusFailed;
            } else if (received < total) {
                ServiceAttempt::wait(ServiceAttempt::WaitMilliseconds);
            }
        }
        if (received >= total)
            break;
        if (retriever.m_Status != dataRetriever::StatusRunning) {
            retriever.m_Status = dataRetriever::StatusFailed;
            break;
        }
    }
    if (retriever.m_Status == dataRetriever::StatusRunning) {
        if (received == total) {
            retriever.saveToCache();
            retriever.m_Status = dataRetriever::StatusDone;
        } else {
            // More records arrived than were announced: the series is not the one counted.
            retriever.m_Status = dataRetriever::StatusFailed;
        }
    }
    // The pages, their answers and the cached block's making are freed; inside an operation (a
    // viewer's open, a selection, the download of many sites) its end gives them back.
    HeapRetention::giveBack();
}

bool SeriesDownload::inflatePage(const xsd__base64Binary& payload, QByteArray& buffer)
{
    // Emptied, not released: the buffer keeps its room for the next page. A buffer of its own per
    // page would grow (and, past the allocator's mapping threshold, be mapped and zero-filled
    // afresh) once for every page.
    buffer.resize(0);
    return XUtility::inflater(payload, buffer);
}

void SeriesDownload::log(const QString& text) const
{
    if (!logName.isEmpty())
        XUtility::storeRunTimeLogEx(logName + text);
}
