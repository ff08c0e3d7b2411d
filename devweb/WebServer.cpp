/*
 * Accepts loopback connections, plain or TLS, and hands each socket to a WebConnection, which
 * calls back here for faults, logging and answers. A request goes to the first route family, in
 * the order added, whose prefix starts its path. The open-request count rises in logRequest and
 * falls through requestsEnded, so the two calls work as a pair.
 */
#include "devweb/WebServer.h"

#include "devweb/WebConnection.h"
#include "devweb/WebRoute.h"

#include <QFile>
#include <QSslSocket>

WebServer::WebServer(const QString& dataFolder)
    : m_Faults(dataFolder + QStringLiteral("/control"), {"error", "empty", "cut", "delay", "close", "fail", "malformed", "dense", "nozip", "html", "silent"},
          FaultRules::Match::Prefix)
    , m_Log(dataFolder)
{
}

WebServer::~WebServer()
{
    // The server owns every route it was given.
    qDeleteAll(m_Routes);
}

void WebServer::addRoute(WebRoute* route)
{
    m_Routes.append(route);
}

bool WebServer::useTls(const QString& certificateFile, const QString& keyFile, QString& error)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificateFile);
    QFile key(keyFile);
    if (certificates.isEmpty() || !key.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the certificate %1 or the key %2").arg(certificateFile, keyFile);
        return false;
    }
    const QByteArray pem = key.readAll();
    // A PEM key is tried as RSA first, then as EC, and the first one that parses is kept.
    for (QSsl::KeyAlgorithm algorithm : { QSsl::Rsa, QSsl::Ec }) {
        m_Key = QSslKey(pem, algorithm);
        if (!m_Key.isNull())
            break;
    }
    if (m_Key.isNull()) {
        error = QStringLiteral("the key %1 is no RSA or EC key in PEM form").arg(keyFile);
        return false;
    }
    m_Certificate = certificates.first();
    return true;
}

WebRoute* WebServer::routeFor(const QString& path) const
{
    // The first match wins, so a family whose prefix begins another family's prefix must be added
    // after it. With "/a/" added before "/a/b/", the path "/a/b/x" goes to "/a/".
    for (WebRoute* route : m_Routes) {
        if (path.startsWith(route->prefix()))
            return route;
    }
    return nullptr;
}

void WebServer::logRequest(const WebRequest& request)
{
    const WebRoute* route = routeFor(request.path);
    // The count goes up before the line is written, so a request that arrives while one is still
    // unanswered logs 2.
    m_Log.append(route ? route->family() : QStringLiteral("-"), request.target, QString::number(++m_Open));
}

WebReply WebServer::answer(const WebRequest& request)
{
    WebRoute* route = routeFor(request.path);
    return route ? route->answer(request) : WebReply::error(404, "Not found");
}

void WebServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    // Without a certificate from useTls, connections stay plain. With one, TLS starts at once and
    // no client certificate is asked for.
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
    new WebConnection(socket, this);
}
