// What the main window and its docks ask of the application state: the
// levels of the chosen time period and the redraw timer after resizes.
#include "app/GAppData.h"

#include "app/XUpdateTimer.h"
#include "app/XUtility.h"

void GAppData::UpdateGWLByTimePeriod()
{
    if (m_DBTimePeriod.m_TimePeriods.isEmpty())
        return;
    bool cursorSet = XUtility::setWaitCursor();
    m_DBGWLByTimePeriodData.m_TimePeriodID = m_TimePeriodID;
    m_DBGWLByTimePeriodData.run();
    XUtility::restoreCursor(cursorSet);
}

void GAppData::RestartUpdateTimer(int milliseconds, bool singleShot)
{
    if (!m_UpdateTimer || !m_UpdateTimer->targetReady())
        return;
    m_UpdateTimer->stop();
    m_UpdateTimer->setSingleShot(singleShot);
    m_UpdateTimer->start(milliseconds);
}
