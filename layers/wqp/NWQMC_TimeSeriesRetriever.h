#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QStringList>

class QDialog;
class QNetworkAccessManager;
class QNetworkReply;
class NWQMCTimeSeries;
class QProgressDialog;
class ZNWQMCData;

// Downloads the results of a site collection's sites from the Water
// Quality Portal, one site after another behind a modal progress dialog,
// and files each site's sorted series in the collection's series table.
// Sites whose series the table holds already are passed over.
class NWQMC_TimeSeriesRetriever : public QObject
{
    Q_OBJECT
public:
    explicit NWQMC_TimeSeriesRetriever(ZNWQMCData* owner);
    ~NWQMC_TimeSeriesRetriever() override;

    bool m_Aborted = false;
    QDialog* m_Requester = nullptr;     // the viewer that started the running chain
    QNetworkAccessManager* m_Manager;   // owned
    QNetworkRequest m_Request;          // reused for every site
    ZNWQMCData* m_Owner;
    QNetworkReply* m_Reply = nullptr;   // the reply in flight
    QStringList m_Queue;                // sites still to pass; non-empty while a chain runs
    QProgressDialog* m_Progress;        // owned
    // How long Abort waits for the reply in flight before it cuts it off.
    int m_StopWaitMilliseconds = 30000;

public slots:
    // Starts a chain over the site ids and returns when it has ended; at
    // once, without a signal, for no ids or while a chain runs.
    virtual void RequestData(QDialog* requester, QStringList siteIds);
    // Ends the running chain after the reply in flight, which is read and
    // stored; a reply that has not come within m_StopWaitMilliseconds is cut off.
    virtual void Abort();
    // Reads one site's reply into its series.
    virtual void requestFinished(QNetworkReply* reply);

signals:
    // A site of the running chain was held already when the chain reached it.
    void DataAvailable(QString SiteID);
    // The chain has ended.
    void DataRequestCompleted();

private:
    // Passes or requests the first site of the queue.
    void siteStep();
    // Parses the reply into the series; false when it is no readable table.
    bool readReply(QNetworkReply* reply, NWQMCTimeSeries& series);
    void endChain();

    bool m_Parsing = false;             // a reply is being read
};
