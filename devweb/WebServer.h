#pragma once

#include "devservice/FaultRules.h"
#include "devservice/RequestLog.h"
#include "devweb/WebReply.h"
#include "devweb/WebRequest.h"

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <memory>

class WebRoute;

// devweb's listening side: HTTP/1.1 (https once a certificate and key are
// given) on a loopback port, each connection served by a WebConnection. It
// holds the route families, the faults that the data folder's control files
// ask for (rules matched by prefix of the target: the path and its query)
// and the request log, whose lines note how many requests were open
// (received and not yet answered) once each had arrived.
class WebServer : public QTcpServer
{
    Q_OBJECT
public:
    // The faults, by their names in control lines:
    //     error  answer the HTTP status argument (500 when 0) instead
    //     empty  answer 200 with an empty body
    //     cut    announce the whole body, send argument bytes of it (half
    //            when 0) and close the connection
    //     delay  wait argument milliseconds before answering
    //     close  close the connection without an answer
    //     fail   the same as close
    //     malformed  answer a body cut to argument bytes (half when 0),
    //            announced at that length, so that its content is cut short
    //     dense  a listing route answers argument made-up records (see the
    //            route) in place of its data
    //     nozip  a route that zips its tables answers the bare table
    //     html   answer 200 with an HTML error page in place of the data
    //     silent never answer, keeping the connection open
    enum Fault { Error, Empty, Cut, Delay, Close, Fail, Malformed, Dense, NoZip, Html, Silent };

    explicit WebServer(const QString& dataFolder);
    ~WebServer() override;

    void addRoute(WebRoute* route);     // owned
    // Serves https with the PEM files; false, with the reason, when they
    // cannot be read.
    bool useTls(const QString& certificateFile, const QString& keyFile, QString& error);

    // Writes the request into the log under its route family's name ("-"
    // for a path that no family answers), with the requests open now, this
    // one included.
    void logRequest(const WebRequest& request);
    // Requests of a connection that were answered or whose connection
    // closed.
    void requestsEnded(int count) { m_Open -= count; }
    // The answer of the request's route family; not found when none.
    WebReply answer(const WebRequest& request);
    QList<FaultRules::Fault> takeFaults(const QString& target) { return m_Faults.take(target); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    WebRoute* routeFor(const QString& path) const;

    QList<WebRoute*> m_Routes;
    FaultRules m_Faults;
    RequestLog m_Log;
    int m_Open = 0;
    QSslCertificate m_Certificate;
    QSslKey m_Key;
};
