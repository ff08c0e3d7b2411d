/*
 * Brackets a site-series download. The constructor prepares the main progress bar, raises the
 * loading flag and opens a heap operation. finish undoes all three exactly once, whether it is
 * called directly or from the destructor.
 */
#include "framework/SiteDownloadProgress.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "platform/HeapRetention.h"

#include <QCoreApplication>
#include <QProgressBar>

SiteDownloadProgress::SiteDownloadProgress(const QString& message, int total, SingleSite single)
    : m_Bar(g_AppData ? g_AppData->m_ProgressBar : nullptr)
    , m_Total(total)
    , m_Single(single)
{
    if (m_Bar) {
        m_Bar->setProgress(0, total);
        m_Bar->setMessage(message);
        m_Bar->show();
        // For 0 or 1 site the first bar is hidden, with its label in BarAndLabelHidden mode;
        // finish reverses this from the same stored total and mode.
        if (total < 2) {
            if (single == SingleSite::BarAndLabelHidden)
                m_Bar->showFirstBar(false);
            else
                m_Bar->m_FirstBar->hide();
        }
    }
    QCoreApplication::processEvents();
    if (g_AppData)
        g_AppData->m_Loading = true;
    HeapRetention::beginOperation();
}

SiteDownloadProgress::~SiteDownloadProgress()
{
    finish();
}

void SiteDownloadProgress::setDone(int done)
{
    if (m_Bar)
        m_Bar->setValue(done);
}

void SiteDownloadProgress::step()
{
    if (m_Bar)
        m_Bar->stepBy(1);
}

void SiteDownloadProgress::finish()
{
    // After an explicit finish, the destructor's call returns here, so the heap operation ends
    // only once.
    if (m_Finished)
        return;
    m_Finished = true;
    if (m_Bar) {
        m_Bar->hide();
        if (m_Single == SingleSite::BarHidden)
            m_Bar->m_FirstBar->show();
        else if (m_Total < 2)
            m_Bar->showFirstBar(true);
    }
    if (g_AppData)
        g_AppData->m_Loading = false;
    HeapRetention::endOperation();
}
