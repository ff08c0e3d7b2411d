#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>

class QNetworkReply;
class QWidget;

// Keeps one run of web requests to a few in flight, so that no single user
// action floods a public service: the pool sends the run's first requests
// up to its limit and the next one each time a reply of the run finishes.
// The owner keeps handling the replies through its network manager's
// finished signal (which comes first); the pool only counts and refills.
// Stopping sends nothing more and aborts the replies still in flight, which
// still pass through that signal. Used by the site searches and by the
// base maps' tile store.
class RequestPool : public QObject
{
    Q_OBJECT
public:
    // Requests in flight at once: below the six connections a browser
    // opens to one host.
    static constexpr int MaxInFlight = 4;
    // A run of more requests than this is put to the user first.
    static constexpr int ConfirmAbove = 1000;

    // Sends the run's next request and answers its reply; null when the run
    // has nothing more to send.
    using Sender = std::function<QNetworkReply*()>;

    explicit RequestPool(QObject* parent = nullptr);
    ~RequestPool() override;

    // A new run: the earlier one stops first, then the run's first requests
    // go out.
    void start(const Sender& sender);
    // Nothing more is sent; the replies in flight are aborted.
    void stop();
    // The run may still send, or replies of it are in flight.
    bool isRunning() const { return m_Sender || !m_InFlight.isEmpty(); }
    int inFlight() const { return int(m_InFlight.size()); }
    // The most requests of the current run that were in flight at once.
    int peakInFlight() const { return m_Peak; }

    // Whether a run of that many requests to the service (named as the
    // question names it) may go ahead: at most ConfirmAbove go ahead
    // unasked; for more the user is asked, with the count.
    static bool confirm(QWidget* parent, qint64 requests, const QString& service);

private:
    // Sends until the limit is reached or the run has nothing more.
    void fill();
    void replyFinished(QNetworkReply* reply);

    Sender m_Sender;                    // empty once the run has sent all or stopped
    QSet<QNetworkReply*> m_InFlight;
    int m_Peak = 0;
    bool m_Filling = false;
};
