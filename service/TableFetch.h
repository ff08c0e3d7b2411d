#pragma once

#include <QString>

#include <functional>
#include <string>

class DataService2SoapProxy;
class dataRetriever;

// The fetch of a record table for its retriever: a count operation, then page calls of at most
// pageLimit records, each answer's records appended to the retriever's container. A count that fails
// three times (1000 ms apart) fails the fetch with nothing fetched. A page call that fails, or whose
// answer adds no record while records are missing, is repeated after a wait; three such calls in a row
// fail the fetch and keep what arrived (one such call for the operations sent once, see ServiceAttempt).
// With a first message, a fetch of more than one page shows its pages on the progress widget
// (DownloadProgress). Once every counted record arrived the block is cached
// (saveToCache) and the status is done; a stop() seen between calls ends the loop as stopped.
class TableFetch
{
public:
    // Asks for the number of records; true when the call succeeded.
    using CountCall = std::function<bool(DataService2SoapProxy& proxy, int& count)>;
    // Asks for the records from startingRecord on and appends those the answer holds; taken is set to
    // the number appended. False when the call failed or the answer had no result array. The answer
    // lives in the proxy's memory, which is freed when the call returns.
    using PageCall = std::function<bool(DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize,
                                        int& taken)>;

    const char* countOperation = "";
    const char* pageOperation = "";
    CountCall count;
    PageCall page;
    int pageLimit = 1000;
    // Each answer holds the whole table (no paging elements): the page call replaces the records of
    // earlier answers instead of adding to them, so a repeated answer never doubles a record.
    bool wholeTable = false;
    QString firstMessage;       // empty: no progress display
    QString secondMessage;

    // The count, then the pages.
    void run(dataRetriever& retriever) const;
    // Only the count: stores it in m_RecordCount and answers true; false with the status failed (4).
    bool countRecords(dataRetriever& retriever) const;
    // Only the pages, for the records the retriever's m_RecordCount announces.
    void fetchPages(dataRetriever& retriever) const;

    // The signed-in user's current project; 0 without an application state.
    static int currentProjectID();

    // A text element of a service record (UTF-8); an absent element reads as an empty text.
    static QString text(const std::string* value)
    {
        return value ? QString::fromStdString(*value) : QString();
    }
};
