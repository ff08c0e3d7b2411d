#pragma once

#include "layers/wqp/NWQMCSite.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>

class NWQMCTimeSeries;
class QNetworkReply;
class QProgressDialog;
class ZWQP_DM;

// Downloads the results of a data map's characteristic for every site of
// the map, all requests in flight at once behind a modal progress window,
// and files each reply's series in the map's series table under the site
// id (a site whose rows come in two runs gets two series). A retriever
// serves one run; the map makes a new one for every download.
class WQP_DMRetriever : public QObject
{
    Q_OBJECT
public:
    static constexpr int BatchSize = 1;     // site ids per request

    explicit WQP_DMRetriever(ZWQP_DM* owner);
    ~WQP_DMRetriever() override;

    // Sends one request per batch of sites and returns when every reply has
    // been handled or the download was stopped; at once for no sites or
    // when this retriever has run before.
    virtual void RequestData(QList<NWQMCSite> sites);
    // Sends the Result request of one batch (ids joined by ";").
    QNetworkReply* RequestResults(const QString& batch);

    QNetworkAccessManager m_Manager;
    QNetworkRequest m_Request;              // reused for every request
    ZWQP_DM* m_Owner;
    QStringList m_SiteBatches;              // one entry per request; filled once
    QProgressDialog* m_Progress;            // owned
    QList<QNetworkReply*> m_Replies;        // the replies of the run not yet released
    bool m_Aborted = false;
    int m_Pending = 0;                      // requests not yet answered

public slots:
    // Stops the download: replies still running are aborted, every reply
    // is released and the progress window closes.
    virtual void Abort();
    // Reads one reply into series; a failed or unreadable one counts as
    // answered without series.
    virtual void requestFinished(QNetworkReply* reply);
    // Releases every reply of the run.
    void Clear();

signals:
    // Every batch has been answered.
    void DataRequestCompleted();

private:
    // Files the series of a reply's rows of the map's characteristic;
    // false when the body holds no readable table.
    bool readReply(QNetworkReply* reply);
    void fileSeries(NWQMCTimeSeries* series);
    // Released later, never while its own reading is under way: Abort and
    // Clear can be reached from the events that a reading lets through.
    void release(QNetworkReply* reply);

    int m_Answered = 0;                     // batches answered in this run
    QList<QNetworkReply*> m_Reading;        // replies whose reading is under way
};
