#include "platform/InstanceGuard.h"

#include "platform/HostInfo.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr int ConnectTimeoutMs = 1000;
}

InstanceGuard::InstanceGuard(const QString& serverName, QObject* parent)
    : QObject(parent), m_ServerName(serverName)
{
}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::userServerName()
{
    // The user id keeps the name unique per user even when two accounts share a name.
    return QStringLiteral("QuorvelExplorer-%1-%2").arg(HostInfo::current().userName()).arg(geteuid());
}

bool InstanceGuard::otherInstanceRunning() const
{
    if (isAnnounced())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_ServerName);
    const bool connected = socket.waitForConnected(ConnectTimeoutMs);
    socket.abort();
    return connected;
}

bool InstanceGuard::announce()
{
    if (isAnnounced())
        return true;
    if (otherInstanceRunning())
        return false;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_ServerName)) {
        // Nobody answered above, so the socket file is a leftover of an instance that crashed.
        QLocalServer::removeServer(m_ServerName);
        if (!server->listen(m_ServerName)) {
            delete server;
            return false;
        }
    }
    // Callers only test whether they can connect; their connections are closed at once.
    connect(server, &QLocalServer::newConnection, server, [server]() {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    m_Server = server;
    return true;
}

bool InstanceGuard::isAnnounced() const
{
    return m_Server && m_Server->isListening();
}
