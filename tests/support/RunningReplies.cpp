/*
 * Samples, at each finished signal of the manager, how many of its direct child replies were in
 * flight, keeping the largest count.
 */
#include "support/RunningReplies.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

RunningReplies::RunningReplies(QNetworkAccessManager* manager)
    : QObject(manager)
    , m_Manager(manager)
{
    connect(manager, &QNetworkAccessManager::finished, this, &RunningReplies::finished);
}

void RunningReplies::finished(QNetworkReply* reply)
{
    // Starting at 1 counts the finishing reply itself, which is skipped below.
    int running = 1;
    for (QNetworkReply* other : m_Manager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly))
        running += other != reply && other->isRunning();
    m_Peak = qMax(m_Peak, running);
}
