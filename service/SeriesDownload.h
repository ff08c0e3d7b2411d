#pragma once

#include "service/ServicePageReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class DataService2SoapProxy;
class dataRetriever;
class xsd__base64Binary;

// The download of one measurement series for its retriever: the count, then compressed pages of at
// most pageLimit records, each call tried up to three times 1000 ms apart, the second bar of the main
// window's progress widget when more than one page is needed, every page inflated and decoded, and
// the block cached (saveToCache) after a complete download. Ends with the retriever's status 5, or 4
// when a call failed three times, a page could not be inflated or decoded, or the records that arrived
// are not exactly those announced; a stop() seen while records are missing also ends as 4. At its end
// the memory the download freed goes back to the system (HeapRetention::giveBack): when the event loop
// runs again for a download on its own, else once, at the end of the user's operation it is part of.
class SeriesDownload
{
public:
    // Asks for the number of records; true when the call succeeded.
    using CountCall = std::function<bool(DataService2SoapProxy& proxy, int& count)>;
    // Asks for one page and answers its payload, null when the call failed or brought none. The
    // payload lives in the proxy's memory, which is freed after the page was inflated.
    using PageCall = std::function<const xsd__base64Binary*(DataService2SoapProxy& proxy, int startingRecord,
                                                            int requestedChunkSize)>;
    // Appends the records of one inflated page and sets added to their number; false when the page
    // ends inside a record.
    using PageDecoder = std::function<bool(const QByteArray& page, int& added)>;

    const char* countOperation = "";
    CountCall count;
    PageCall page;
    PageDecoder decode;
    int pageLimit = 0;
    QString firstMessage;       // of the progress widget, when this download shows it
    QString secondMessage;      // of the second bar
    QString logName;            // "<class>::getAllFields" for the usage log; empty: nothing is logged
    // Runs once after the progress set-up, whether or not the widget is shown; may be empty.
    std::function<void()> afterProgressSetUp;

    // The count, then the pages.
    void run(dataRetriever& retriever) const;
    // Only the pages, for a total the caller knows (count stays unused): stores it in m_RecordCount
    // and fetches as run does after its count.
    void fetchPages(dataRetriever& retriever, int total) const;

    // Inflates a page's payload into the buffer, replacing what it held; the buffer is meant to serve
    // every page of a download. False when the payload does not inflate (the inflater logs why).
    static bool inflatePage(const xsd__base64Binary& payload, QByteArray& buffer);

    // Decodes the records of a page one after another with read(record, reader) and appends each
    // complete one; a record the page ends in is dropped and the answer is false.
    template <typename Record, typename Read>
    static bool appendRecords(const QByteArray& page, QList<Record*>& records, int& added, Read read)
    {
        ServicePageReader reader(page);
        added = 0;
        while (!reader.atEnd()) {
            auto* record = new Record;
            read(*record, reader);
            if (!reader.ok()) {
                delete record;
                return false;
            }
            records.append(record);
            ++added;
        }
        return true;
    }

private:
    void log(const QString& text) const;
};
