#pragma once

#include "service/WebServiceEndpoint.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

class QDialog;
class QNetworkReply;
class ZNWISData;

// The downloader of an NWIS layer's series: one request per site and kind
// (daily values, field measurements) to the USGS series services, all sent
// at once, each WaterML reply parsed into the owner's series store and
// announced with DataAvailable. Sites and kinds already stored are not
// asked again. Each retrieval has a number carried by its requests:
// "Stop" (Abort) makes those in flight stale, so that a retrieval started
// right after it is not refused and their replies change nothing. The
// owner hands the retriever over with dispose(), which waits for a parse
// that is processing events.
class NWISTimeSeriesRetriever : public QObject
{
    Q_OBJECT
public:
    // What a request carries to its reply.
    enum RequestAttribute {
        SiteAttribute = 1000,       // site number
        ParameterAttribute,         // the retrieval's parameter codes
        SiteNameAttribute,          // site name from the owner's site map
        KindAttribute,              // 0 daily values, 1 field measurements
        RetrievalAttribute          // the retrieval's number
    };

    ~NWISTimeSeriesRetriever() override;

    // Starts a retrieval of the listed sites (numbers of the owner's site
    // map) with the parameter codes and field-measurement choice that the
    // viewer shows; any other dialog asks for no codes and no field
    // measurements.
    virtual void Retrieve(QDialog* viewer, const QStringList& siteIDs) = 0;
    // A retrieval with the choices given. Nothing happens for an empty list
    // or while an earlier retrieval has requests in flight.
    void RetrieveSeries(const QString& parameterCodes, bool withFieldMeasurements, const QStringList& siteIDs);

    // The owner is being destroyed: the retriever forgets it and is deleted
    // now, or once the reply or retrieval it is working on has been left.
    void dispose();

    void setEndpoint(const WebServiceEndpoint& endpoint) { m_Endpoint = endpoint; }

public slots:
    // Stores the reply's series (or one empty series when it has none) and
    // announces the site; a failed or stale reply stores nothing.
    virtual void httpFinished(QNetworkReply* reply);
    // Ends the current retrieval: sites not yet asked are not asked, and the
    // replies still out are dropped.
    virtual void Abort();

signals:
    void DataAvailable(QString SiteID);

protected:
    // A modal "NWIS" progress with a title bar only and "Stop", under the
    // main window; fieldMeasurements: the services offer this kind of site
    // field measurements too.
    NWISTimeSeriesRetriever(ZNWISData* data, bool fieldMeasurements);

    // The progress of a retrieval of m_Pending requests has been set up
    // (title, maximum, value 0): show it or let it wait for its delay.
    virtual void showProgress() = 0;
    // One request settled.
    virtual void stepProgress() = 0;

    // The parameter codes chosen in a viewer of that class (the item data
    // of its "cbProperty"); empty for any other dialog.
    static QString chosenParameterCodes(const QDialog* viewer, const char* viewerClass);
    // Whether a viewer of that class has "cbShowManualValues" checked.
    static bool manualValuesChosen(const QDialog* viewer, const char* viewerClass);

public:
    bool m_Aborted = false;
    int m_Pending = 0;              // requests of the current retrieval not yet settled
    int m_InFlight = 0;             // requests sent and not yet answered
    QString m_ParameterCodes;
    QString m_StatisticCode;        // of the last series name of four parts
    bool m_WithFieldMeasurements = false;
    ZNWISData* m_Data;              // owner; null once disposed
    QPointer<QProgressDialog> m_Progress;   // owned; gone with the main window
    QNetworkAccessManager m_Network;
    QNetworkRequest m_Request;
    int m_Retrieval = 0;            // number of the current retrieval
    int m_Busy = 0;                 // retrievals and replies being worked on (they process events)

private:
    // Counts work on the stack; deletes a disposed retriever after the last.
    class BusyScope;

    // Asks for one site and kind, or settles it at once (stored, stopped,
    // not in the site map, address refused).
    void request(const QString& siteID, int kind);
    // One request of the current retrieval is done.
    void settle();
    bool hasSeries(const QString& siteID, int kind) const;
    bool isCurrent(int retrieval) const { return m_Data && retrieval == m_Retrieval; }

    const bool m_OffersFieldMeasurements;
    bool m_Disposed = false;
    WebServiceEndpoint m_Endpoint;
};
