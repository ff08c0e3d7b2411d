#pragma once

#include <QByteArray>

// What devweb answers to one request: an HTTP status, the content type and
// the body.
struct WebReply
{
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;

    static WebReply error(int status, const QByteArray& text)
    {
        return { status, "text/plain; charset=utf-8", text + '\n' };
    }
};
