/*
 * Runs a small HTTP or HTTPS server on its own thread for tests. The worker collects each request,
 * hands it to the owner, which records it under a mutex and picks a queued answer or the default,
 * then writes that back and closes the connection. The test thread queues answers and reads
 * requests through the same mutex.
 */
#include "RecordingHttpServer.h"

#include <QMetaObject>
#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

class RecordingHttpServer::Worker : public QTcpServer
{
public:
    Worker(RecordingHttpServer* owner, const QSslCertificate& certificate, const QSslKey& key)
        : m_Owner(owner), m_Certificate(certificate), m_Key(key)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* socket = nullptr;
        // A null certificate means plain HTTP; otherwise the socket starts the TLS handshake as
        // the server and asks the client for no certificate.
        if (m_Certificate.isNull()) {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        } else {
            auto* ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(descriptor);
            ssl->setLocalCertificate(m_Certificate);
            ssl->setPrivateKey(m_Key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->startServerEncryption();
            socket = ssl;
        }
        // Sockets are children of the worker, so they live on its thread; a disconnect drops the
        // socket's partial buffer and deletes the socket later.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket]() {
            m_Buffers.remove(socket);
            socket->deleteLater();
        });
    }

private:
    // Runs on each readyRead, so bytes accumulate per socket until the blank line that ends the
    // headers has arrived.
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_Buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        // Lines split on '\n' keep their '\r', which trimmed removes; header names are
        // lower-cased, so the content-length lookup ignores case.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        // Without content-length the length is 0 and no body is read; otherwise the whole body
        // must be in, e.g. headers ending at 100 with length 20 need 124 bytes.
        const int length = request.headers.value("content-length").toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // The buffer is dropped before answering, along with any bytes past the body.
        m_Buffers.remove(socket);

        const Answer answer = m_Owner->takeAnswer(request);
        // Any status but 200 gets the reason text "Error"; Connection: close plus the disconnect
        // end each connection after one reply.
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status)
            + (answer.status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + answer.contentType
            + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
            + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    RecordingHttpServer* m_Owner;
    QSslCertificate m_Certificate;
    QSslKey m_Key;
    QMap<QTcpSocket*, QByteArray> m_Buffers;
};

RecordingHttpServer::RecordingHttpServer(const QHostAddress& address)
    : RecordingHttpServer(QSslCertificate(), QSslKey(), address)
{
}

RecordingHttpServer::RecordingHttpServer(const QSslCertificate& certificate, const QSslKey& key,
    const QHostAddress& address)
    : m_Tls(!certificate.isNull())
    , m_Address(address)
{
    m_Thread.start();
    QSemaphore listening;
    m_Worker = new Worker(this, certificate, key);
    m_Worker->moveToThread(&m_Thread);
    // Port 0 lets the system choose a free port; listen runs on the worker's thread and the
    // semaphore holds the constructor until it has, so port() is ready on return; if listening
    // fails, m_Port is not assigned.
    QMetaObject::invokeMethod(m_Worker, [this, address, &listening]() {
        if (m_Worker->listen(address, 0))
            m_Port = m_Worker->serverPort();
        listening.release();
    });
    listening.acquire();
}

RecordingHttpServer::~RecordingHttpServer()
{
    // The worker is deleted on its own thread, blocking until it is gone, before the thread is
    // stopped.
    QMetaObject::invokeMethod(m_Worker, [this]() { delete m_Worker; }, Qt::BlockingQueuedConnection);
    m_Thread.quit();
    m_Thread.wait();
}

quint16 RecordingHttpServer::port() const
{
    return m_Port;
}

QString RecordingHttpServer::url(const QString& host) const
{
    // An address containing a colon is taken as IPv6 and bracketed, so ::1 becomes [::1].
    QString address = host.isEmpty() ? m_Address.toString() : host;
    if (address.contains(QLatin1Char(':')))
        address = QLatin1Char('[') + address + QLatin1Char(']');
    return QStringLiteral("%1://%2:%3/quorvelservices/dataservice2.asmx")
        .arg(m_Tls ? QStringLiteral("https") : QStringLiteral("http"), address)
        .arg(m_Port);
}

void RecordingHttpServer::enqueue(const Answer& answer)
{
    QMutexLocker lock(&m_Mutex);
    m_Answers.enqueue(answer);
}

void RecordingHttpServer::setDefaultAnswer(const Answer& answer)
{
    QMutexLocker lock(&m_Mutex);
    m_DefaultAnswer = answer;
}

QList<RecordingHttpServer::Request> RecordingHttpServer::requests() const
{
    QMutexLocker lock(&m_Mutex);
    return m_Requests;
}

void RecordingHttpServer::clear()
{
    QMutexLocker lock(&m_Mutex);
    // The default answer is kept.
    m_Requests.clear();
    m_Answers.clear();
}

RecordingHttpServer::Answer RecordingHttpServer::takeAnswer(const Request& request)
{
    QMutexLocker lock(&m_Mutex);
    m_Requests.append(request);
    // Every request is recorded, whether it gets a queued answer or the default.
    return m_Answers.isEmpty() ? m_DefaultAnswer : m_Answers.dequeue();
}
