/*
 * Counts a table's records, then pulls them page by page on the calling thread's proxy.
 * Consecutive unproductive calls count toward the attempt limit. Each answer is freed by a scope
 * that closes before the progress and status logic run. The block is cached once the received
 * total matches the count.
 */
#include "service/TableFetch.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "service/DownloadProgress.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/dataRetriever.h"

#include "soapDataService2SoapProxy.h"

void TableFetch::run(dataRetriever& retriever) const
{
    if (countRecords(retriever))
        fetchPages(retriever);
}

bool TableFetch::countRecords(dataRetriever& retriever) const
{
    int total = 0;
    if (!ServiceAttempt::count(countOperation, count, total)) {
        retriever.m_Status = dataRetriever::StatusFailed;
        return false;
    }
    retriever.m_RecordCount = total;
    return true;
}

void TableFetch::fetchPages(dataRetriever& retriever) const
{
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    const int total = retriever.m_RecordCount;
    // The page size is the smaller of the total and pageLimit: 2500 records with a limit of 1000
    // give pages of 1000 and 3 pages.
    retriever.m_PageSize = total < pageLimit ? total : pageLimit;
    const int pages = retriever.m_PageSize > 0 ? (total + retriever.m_PageSize - 1) / retriever.m_PageSize : 0;
    DownloadProgress progress(firstMessage.isEmpty() ? 0 : pages, firstMessage, secondMessage);
    const int maxAttempts = ServiceAttempt::attemptsFor(pageOperation);
    int startingRecord = retriever.m_StartRecord;
    retriever.m_Status = dataRetriever::StatusRunning;
    int received = 0;
    int attempts = 0;
    // The body runs at least once, so a total of 0 still makes one page call asking for 0 records.
    do {
        const int missing = total - received;
        // The last request asks only for what is missing, for example 500 once 2000 of 2500 have
        // arrived.
        const int requested = missing < retriever.m_PageSize ? missing : retriever.m_PageSize;
        ++attempts;
        int taken = 0;
        bool answered = false;
        {
            ServiceCallScope scope(proxy);
            answered = page(proxy, startingRecord, requested, taken);
        }
        if (answered)
            progress.step();
        if (answered && wholeTable) {
            // A whole-table answer replaces the received count instead of adding to it, and the
            // starting record stays put.
            received = taken;
        } else if (answered) {
            received += taken;
            startingRecord += taken;
        }
        // An answer that brings no missing record is no progress: it counts as a failed attempt, so
        // that a service answering empty pages cannot keep the loop asking for ever.
        const bool progressed = answered && (wholeTable ? received >= total : taken > 0);
        if (progressed) {
            attempts = 0;
        } else if (received < total && retriever.m_Status == dataRetriever::StatusRunning) {
            if (attempts >= maxAttempts)
                retriever.m_Status = dataRetriever::StatusFailed;
            else
                ServiceAttempt::wait(ServiceAttempt::WaitMilliseconds);
        }
    } while (received < total && retriever.m_Status == dataRetriever::StatusRunning);

    // A failed or stopped fetch keeps its status and is not cached.
    if (retriever.m_Status != dataRetriever::StatusRunning)
        return;
    if (received == total) {
        retriever.saveToCache();
        retriever.m_Status = dataRetriever::StatusDone;
    } else {
        // More records arrived than were counted: the table is not the one counted.
        retriever.m_Status = dataRetriever::StatusFailed;
    }
}

int TableFetch::currentProjectID()
{
    return g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
}
