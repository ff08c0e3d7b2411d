#pragma once

#include "devservice/FaultRules.h"
#include "devweb/WebRequest.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpSocket;
class WebServer;
struct WebReply;

// One client connection of devweb: reads its GET requests one after the
// other (HTTP/1.1 keep-alive), plays the faults the server has for each
// path, and writes the answers. It lives as long as its socket.
class WebConnection : public QObject
{
    Q_OBJECT
public:
    WebConnection(QTcpSocket* socket, WebServer* server);
    // Requests still open when the connection goes end with it.
    ~WebConnection() override;

private:
    // Serves every complete request of the buffer, unless an answer is
    // being delayed.
    void readRequests();
    // Parses the head of one request; false when it is malformed.
    bool parse(const QByteArray& head, WebRequest& request) const;
    void serve(const WebRequest& request, const QList<FaultRules::Fault>& faults);
    // Writes the answer; with cut >= 0 only that many bytes of the body,
    // then closes.
    void send(const WebRequest& request, const WebReply& reply, int cut);

    QTcpSocket* m_Socket;
    QPointer<WebServer> m_Server;   // null once the server is being destroyed
    QByteArray m_Buffer;
    bool m_Waiting = false;     // a delayed answer is pending
    int m_Open = 0;             // requests logged and not yet answered
};
