#pragma once

#include "support/RunningReplies.h"

#include <QString>

class DevWeb;
class QNetworkAccessManager;

// Watches one site search against devweb from its start: the requests in
// flight at once, at the search's network manager and at devweb, and what
// devweb received. Shared by the searches of the NWIS and the Water Quality
// Portal families, whose bounds are the same.
class SearchBoundWatch
{
public:
    SearchBoundWatch(const DevWeb& web, QNetworkAccessManager* manager);

    // The requests devweb received since the watch began.
    int received() const;
    // The most requests in flight at once: at the manager, at devweb.
    int peakRunning() const { return m_Running->peak(); }
    int peakOpen() const;
    // For a search that ended early (Stop, the cap) with that many strips
    // answered: waits for requests aborted on their way, then checks that
    // no more went out than were in flight at the end, fewer than all the
    // strips, never more in flight than the bound. Empty when so, else
    // what went wrong.
    QString endedEarly(int answered, int strips) const;

    // The number of requests that a search's question announces for the
    // service; -1 when the text is not that question.
    static int announcedRequests(const QString& question, const QString& service);

private:
    const DevWeb& m_Web;
    RunningReplies* m_Running;      // child of the manager
    int m_Before;
};
