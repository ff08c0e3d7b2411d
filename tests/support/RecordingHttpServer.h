#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QThread>

class QTcpSocket;

// A loopback HTTP server for tests of clients that block while they wait for the answer: it serves
// from a thread of its own, stores every request it receives and answers each with the next queued
// canned answer (or the default answer). With a certificate and key it speaks https.
class RecordingHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;   // names in lower case
        QByteArray body;
    };

    struct Answer
    {
        int status = 200;
        QByteArray contentType = "application/soap+xml; charset=utf-8";
        QByteArray body;
    };

    // Listens on the address (a loopback one unless given), on a free port.
    explicit RecordingHttpServer(const QHostAddress& address = QHostAddress::LocalHost);
    RecordingHttpServer(const QSslCertificate& certificate, const QSslKey& key,
        const QHostAddress& address = QHostAddress::LocalHost);
    ~RecordingHttpServer();

    RecordingHttpServer(const RecordingHttpServer&) = delete;
    RecordingHttpServer& operator=(const RecordingHttpServer&) = delete;

    quint16 port() const;
    // "http://127.0.0.1:<port>/quorvelservices/dataservice2.asmx" (https with a certificate), or with
    // the host given.
    QString url(const QString& host = QString()) const;

    void enqueue(const Answer& answer);
    void setDefaultAnswer(const Answer& answer);
    QList<Request> requests() const;
    void clear();                       // forgets requests and queued answers

private:
    class Worker;
    friend class Worker;

    Answer takeAnswer(const Request& request);

    QThread m_Thread;
    Worker* m_Worker = nullptr;
    quint16 m_Port = 0;
    bool m_Tls = false;
    QHostAddress m_Address;

    mutable QMutex m_Mutex;
    QList<Request> m_Requests;
    QQueue<Answer> m_Answers;
    Answer m_DefaultAnswer;
};
