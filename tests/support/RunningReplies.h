#pragma once

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

// Watches a network manager: each time one of its replies finishes, counts
// that reply and the others still running, and keeps the most seen. So a
// test sees how many requests a search had in flight at once, whatever the
// code that sent them.
class RunningReplies : public QObject
{
    Q_OBJECT
public:
    explicit RunningReplies(QNetworkAccessManager* manager);

    int peak() const { return m_Peak; }

private:
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* m_Manager;
    int m_Peak = 0;
};
