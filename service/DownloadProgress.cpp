/*
 * Drives g_AppData's shared progress widget for one multi-page download, from construction to
 * destruction. With one page or no g_AppData, m_Bar stays null and every method does nothing.
 * m_ShowedWidget lets the destructor hide only a widget this object showed.
 */
#include "service/DownloadProgress.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"

DownloadProgress::DownloadProgress(int pages, const QString& firstMessage, const QString& secondMessage)
    : m_Bar(pages > 1 && g_AppData ? g_AppData->m_ProgressBar : nullptr)
{
    if (!m_Bar)
        return;
    // An already visible widget, such as one for an enclosing download, keeps its message and
    // first bar.
    if (m_Bar->isHidden()) {
        m_Bar->setMessage(firstMessage);
        m_Bar->show();
        m_Bar->showFirstBar(false);
        m_ShowedWidget = true;
    }
    m_Bar->showSecondBar(true);
    // The range is 0 to pages, so five pages fill the bar in five steps.
    m_Bar->setSecondProgress(0, pages);
    m_Bar->setSecondMessage(secondMessage);
}

DownloadProgress::~DownloadProgress()
{
    if (!m_Bar)
        return;
    m_Bar->showSecondBar(false);
    if (m_ShowedWidget) {
        m_Bar->hide();
        m_Bar->showFirstBar(false);
    }
}

void DownloadProgress::step()
{
    if (m_Bar)
        m_Bar->stepSecondBy(1);
}

void DownloadProgress::setSecondMessage(const QString& message)
{
    if (m_Bar)
        m_Bar->setSecondMessage(message);
}
