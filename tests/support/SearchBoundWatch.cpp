/*
 * Counts one search's requests against a baseline of devweb's received count taken at
 * construction, and checks them against RequestPool::MaxInFlight. The peak at the manager comes
 * from the RunningReplies attached to it, and the peak at devweb from devweb itself, from the same
 * baseline. endedEarly combines the received count and both peaks for a search that stopped early;
 * announcedRequests reads the request count out of the confirmation question.
 */
#include "support/SearchBoundWatch.h"

#include "support/DevWeb.h"

#include "service/RequestPool.h"

#include <QRegularExpression>
#include <QTest>

SearchBoundWatch::SearchBoundWatch(const DevWeb& web, QNetworkAccessManager* manager)
    : m_Web(web)
    , m_Running(new RunningReplies(manager))
    , m_Before(web.receivedCount())
{
}

int SearchBoundWatch::received() const
{
    return m_Web.receivedCount() - m_Before;
}

int SearchBoundWatch::peakOpen() const
{
    return m_Web.peakOpen(m_Before);
}

QString SearchBoundWatch::endedEarly(int answered, int strips) const
{
    // The wait gives requests that were aborted in flight time to reach devweb before anything is
    // counted.
    QTest::qWait(600);
    const int sent = received();
    // Requests already in flight at the stop may still arrive, so up to MaxInFlight beyond the
    // answered strips are allowed; with 3 answered, more than 3 + MaxInFlight received fails, and
    // so does sending every strip.
    if (sent > answered + RequestPool::MaxInFlight || sent >= strips)
        return QStringLiteral("%1 of %2 strips sent, %3 answered").arg(sent).arg(strips).arg(answered);
    if (peakRunning() > RequestPool::MaxInFlight || peakOpen() > RequestPool::MaxInFlight)
        return QStringLiteral("%1 in flight at once, %2 open at devweb").arg(peakRunning()).arg(peakOpen());
    return QString();
}

int SearchBoundWatch::announcedRequests(const QString& question, const QString& service)
{
    // The service name is escaped so that it matches literally, and the bound in the text must
    // equal MaxInFlight, or nothing matches and -1 comes back.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^This search sends (\\d+) requests to %1, at most %2 at a time, and may "
                                            "take a long time.\n\nDo you want to start it\\?$")
                                 .arg(QRegularExpression::escape(service))
                                 .arg(RequestPool::MaxInFlight))
              .match(question);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
