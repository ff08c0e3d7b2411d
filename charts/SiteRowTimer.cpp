// The delay from a site viewer's current-row move to its pick.
#include "charts/SiteRowTimer.h"

SiteRowTimer::SiteRowTimer(QObject* parent)
    : QTimer(parent)
{
    setSingleShot(true);
    setInterval(DelayMs);
}

void SiteRowTimer::rowChanged(bool live, int currentRow, int previousRow)
{
    if (!live || currentRow == previousRow)
        return;
    stop();
    start();
}
