/*
 * Records each call as a text event. setValue calls the hook instead of the base class, while
 * setProgress and setVisible also forward to XProgressBar.
 */
#include "support/PageProgressBar.h"

void PageProgressBar::setProgress(int value, int maximum)
{
    events << QStringLiteral("progress %1/%2").arg(value).arg(maximum);
    XProgressBar::setProgress(value, maximum);
}

void PageProgressBar::setValue(int value)
{
    events << QStringLiteral("value %1").arg(value);
    // An empty hook is skipped.
    if (onValue)
        onValue(value);
}

void PageProgressBar::setVisible(bool visible)
{
    events << (visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
    XProgressBar::setVisible(visible);
}
