// A run of web requests kept to a few in flight: refilled as replies finish,
// stopped at once, and large runs put to the user before they start.
#include "service/RequestPool.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

#include <QNetworkReply>

#include <utility>

RequestPool::RequestPool(QObject* parent)
    : QObject(parent)
{
}

RequestPool::~RequestPool()
{
    // The replies belong to their network manager; they only stop counting.
    for (QNetworkReply* reply : qAsConst(m_InFlight))
        disconnect(reply, nullptr, this, nullptr);
}

void RequestPool::start(const Sender& sender)
{
    stop();
    m_Sender = sender;
    m_Peak = 0;
    fill();
}

void RequestPool::stop()
{
    m_Sender = nullptr;
    // Taken out first: an aborted reply's handler may stop the run again.
    const QSet<QNetworkReply*> replies = std::exchange(m_InFlight, {});
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        if (reply->isRunning())
            reply->abort();
    }
}

void RequestPool::fill()
{
    // A reply that finishes while the sender works is counted, and the
    // loop below refills for it.
    if (m_Filling)
        return;
    m_Filling = true;
    while (m_Sender && m_InFlight.size() < MaxInFlight) {
        // A copy: the sender may end the run, and with it m_Sender.
        const Sender send = m_Sender;
        QNetworkReply* reply = send();
        if (!reply) {
            m_Sender = nullptr;
            break;
        }
        m_InFlight.insert(reply);
        m_Peak = qMax(m_Peak, int(m_InFlight.size()));
        connect(reply, &QNetworkReply::finished, this, [this, reply]() { replyFinished(reply); });
        connect(reply, &QObject::destroyed, this, [this, reply]() { m_InFlight.remove(reply); });
    }
    m_Filling = false;
}

void RequestPool::replyFinished(QNetworkReply* reply)
{
    disconnect(reply, nullptr, this, nullptr);
    if (m_InFlight.remove(reply))
        fill();
}

bool RequestPool::confirm(QWidget* parent, qint64 requests, const QString& service)
{
    if (requests <= ConfirmAbove)
        return true;
    const QString text = QStringLiteral("This search sends %1 requests to %2, at most %3 at a time, and may take a "
                                        "long time.\n\nDo you want to start it?")
                             .arg(requests)
                             .arg(service)
                             .arg(MaxInFlight);
    return XPrompt::question(parent, GAppData::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}
