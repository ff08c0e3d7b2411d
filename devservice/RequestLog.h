#pragma once

#include <QMutex>
#include <QString>

// The texts the service received, for tests to see which operation received
// which text: one line per request, "<operation> TAB <SHA-256 of the text's
// UTF-8, in hex>" and, when the server gives one, "TAB <note>", appended to
// "requests.log" in the data folder. Only the digest is written, since texts
// may carry a user's sign-in password.
class RequestLog
{
public:
    explicit RequestLog(const QString& dataFolder);

    void append(const QString& operation, const QString& text, const QString& note = QString());

    static QString fileName() { return QStringLiteral("requests.log"); }
    static QString digest(const QString& text);

private:
    QString m_Path;
    QMutex m_Mutex;
};
