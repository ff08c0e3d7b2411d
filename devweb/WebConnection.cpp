/*
 * Handles one client socket. readRequests gathers bytes, splits off each complete head with its
 * Content-Length body, parses and logs it, and hands it to serve with the server's faults for its
 * target. serve delays, aborts, stays silent, or alters the server's answer, and send writes the
 * status line, headers and possibly shortened body. m_Waiting halts further requests while one is
 * delayed or silenced, and m_Open counts logged requests not yet answered, reported to the server
 * on send or on destruction.
 */
#include "devweb/WebConnection.h"

#include "devweb/WebReply.h"
#include "devweb/WebServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int MaxHeadBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// What a portal's front server sends with status 200 while the service
// behind it is down.
QByteArray htmlErrorPage()
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Service Unavailable</title>\n</head>\n<body>\n<h1>We are sorry</h1>\n"
           "<p>The service is temporarily unavailable. Please try again later.</p>\n</body>\n</html>\n";
}
}

WebConnection::WebConnection(QTcpSocket* socket, WebServer* server)
    : QObject(socket)
    , m_Socket(socket)
    , m_Server(server)
{
    connect(socket, &QTcpSocket::readyRead, this, &WebConnection::readRequests);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

WebConnection::~WebConnection()
{
    // The QPointer is null once the server is being destroyed, so no call reaches a dying server.
    if (m_Server)
        m_Server->requestsEnded(m_Open);
}

bool WebConnection::parse(const QByteArray& head, WebRequest& request) const
{
    const QList<QByteArray> lines = head.split('\n');
    // The request line must have exactly three space-separated parts, so a target containing a
    // space makes the request malformed.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return false;
    request.method = first[0];
    request.target = QString::fromLatin1(first[1]);
    request.path = request.target.section(QLatin1Char('?'), 0, 0);
    // The version is kept among the headers so that send can read it there. Header names are
    // lower-cased, and lines without a colon, or starting with one, are ignored.
    request.headers.insert("version", first[2]);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    return true;
}

void WebConnection::readRequests()
{
    m_Buffer += m_Socket->readAll();
    // Stops while an answer is delayed or silenced, or once send has closed the socket.
    while (!m_Waiting && m_Socket->state() == QAbstractSocket::ConnectedState) {
        const int headEnd = m_Buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            // The 431 has a status of 400 or more, so send closes the connection.
            if (m_Buffer.size() > MaxHeadBytes)
                send(WebRequest(), WebReply::error(431, "The request head is too large"), -1);
            return;
        }
        WebRequest request;
        const bool wellFormed = parse(m_Buffer.left(headEnd), request);
        // A missing or non-numeric length gives 0; a body is waited for and dropped, never passed
        // on.
        const int length = request.headers.value("content-length").toInt();
        if (m_Buffer.size() < headEnd + 4 + length)
            return;
        // The whole request leaves the buffer even when malformed, before the 400 closes the
        // connection.
        m_Buffer.remove(0, headEnd + 4 + length);
        if (!wellFormed) {
            send(request, WebReply::error(400, "Malformed request"), -1);
            return;
        }
        m_Server->logRequest(request);
        ++m_Open;
        // Counted before serve so that send, which decrements it, finds it open.
        serve(request, m_Server->takeFaults(request.target));
    }
}

void WebConnection::serve(const WebRequest& request, const QList<FaultRules::Fault>& faults)
{
    int delay = 0;
    QList<FaultRules::Fault> others;
    for (const FaultRules::Fault& fault : faults) {
        // Delays add up: two faults of 100 wait 200 ms. The other faults are played after the
        // wait, and readRequests then resumes any requests that arrived meanwhile.
        if (fault.mode == WebServer::Delay)
            delay += fault.argument;
        else
            others.append(fault);
    }
    if (delay > 0) {
        m_Waiting = true;
        // The timer's context is this connection, so the call is dropped if the connection is gone
        // first.
        QTimer::singleShot(delay, this, [this, request, others]() {
            m_Waiting = false;
            serve(request, others);
            readRequests();
        });
        return;
    }

    int cut = -1;
    int malformed = -1;
    bool empty = false;
    WebRequest asked = request;
    for (const FaultRules::Fault& fault : others) {
        switch (fault.mode) {
        case WebServer::Close:
        case WebServer::Fail:
            // No answer is sent; the request stays counted until the destructor reports it.
            m_Socket->abort();
            return;
        case WebServer::Malformed:
            malformed = fault.argument;
            break;
        case WebServer::Dense:
            asked.dense = fault.argument;
            break;
        case WebServer::NoZip:
            asked.noZip = true;
            break;
        case WebServer::Html:
            send(request, { 200, "text/html; charset=utf-8", htmlErrorPage() }, -1);
            return;
        case WebServer::Silent:
            // Later requests of the connection wait behind this one for ever.
            m_Waiting = true;
            return;
        case WebServer::Error:
            // An argument of 0 or less gives status 500.
            send(request, WebReply::error(fault.argument > 0 ? fault.argument : 500, "Injected failure"), -1);
            return;
        case WebServer::Empty:
            empty = true;
            break;
        case WebServer::Cut:
            cut = fault.argument;
            break;
        default:
            break;
        }
    }
    // Faults that answer or abort take effect at the first one in list order; the others are
    // gathered and applied to the server's answer. Any method but GET gets 405.
    WebReply reply = request.method == "GET" ? m_Server->answer(asked) : WebReply::error(405, "Only GET");
    if (empty)
        reply.body.clear();
    if (malformed >= 0)
        reply.body.truncate(malformed > 0 ? malformed : reply.body.size() / 2);
    if (cut == 0)
        cut = reply.body.size() / 2;
    send(request, reply, cut);
}

void WebConnection::send(const WebRequest& request, const WebReply& reply, int cut)
{
    const QByteArray connection = request.headers.value("connection").toLower();
    // Kept open only when nothing is cut and the status is below 400. HTTP/1.1 stays open unless
    // asked to close, while HTTP/1.0 stays open only on "keep-alive".
    const bool keepAlive = cut < 0 && reply.status < 400
        && (request.headers.value("version") == "HTTP/1.1" ? connection != "close" : connection == "keep-alive");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
        + "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size())
        + "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
    m_Socket->write(head + (cut >= 0 ? reply.body.left(cut) : reply.body));
    // A connection serves one request at a time, so an answer to a request
    // that never reached the log (malformed, too large) meets none open.
    if (m_Open > 0) {
        --m_Open;
        m_Server->requestsEnded(1);
    }
    if (!keepAlive)
        m_Socket->disconnectFromHost();
}
