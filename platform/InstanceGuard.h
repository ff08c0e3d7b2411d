#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Keeps two running instances of the program apart, per user: a running instance whose main window
// has loaded a project configuration listens on a local socket named after the user; a starting
// instance that can connect to it knows another one is running. An instance that has not announced
// itself yet (one still at its login) is not detected.
class InstanceGuard : public QObject
{
    Q_OBJECT
public:
    // The socket of the user the program runs as.
    explicit InstanceGuard(const QString& serverName = userServerName(), QObject* parent = nullptr);
    ~InstanceGuard() override;

    // Whether another instance listens on the socket.
    bool otherInstanceRunning() const;

    // Starts listening, so that instances started later find this one. A socket file left behind by
    // an instance that ended without closing it is replaced; a socket that another instance answers
    // is left alone (false). True while listening.
    bool announce();
    bool isAnnounced() const;

    static QString userServerName();

private:
    QString m_ServerName;
    QLocalServer* m_Server = nullptr;
};
