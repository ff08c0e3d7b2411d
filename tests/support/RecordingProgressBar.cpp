/*
 * Passes each progress call on to XProgressBar while recording it: first-bar changes go to
 * firstBar as the bar's own "value/maximum", read after the base call, and second-bar and
 * visibility calls go to events. Each step raises its counter and then calls the matching hook
 * with the new count, so a hook sees 1 on the first step.
 */
#include "support/RecordingProgressBar.h"

#include <QLabel>
#include <QProgressBar>

void RecordingProgressBar::setProgress(int value, int maximum)
{
    XProgressBar::setProgress(value, maximum);
    // Reading the bar back records what the base class set on it, not the arguments asked for.
    firstBar << QStringLiteral("%1/%2").arg(m_FirstBar->value()).arg(m_FirstBar->maximum());
}

void RecordingProgressBar::stepBy(int step)
{
    XProgressBar::stepBy(step);
    firstBar << QStringLiteral("%1/%2").arg(m_FirstBar->value()).arg(m_FirstBar->maximum());
    ++firstSteps;
    if (onFirstStep)
        onFirstStep(firstSteps);
}

void RecordingProgressBar::setSecondProgress(int value, int maximum)
{
    // The event is recorded before the base call, so it is listed ahead of anything that call
    // leads to.
    events << QStringLiteral("second %1/%2").arg(value).arg(maximum);
    XProgressBar::setSecondProgress(value, maximum);
}

void RecordingProgressBar::stepSecondBy(int step)
{
    events << QStringLiteral("step");
    XProgressBar::stepSecondBy(step);
    ++steps;
    if (onStep)
        onStep(steps);
}

void RecordingProgressBar::showFirstBar(bool show)
{
    // Only hiding the first bar is recorded; showing it leaves no event.
    if (!show)
        events << QStringLiteral("first bar hidden");
    XProgressBar::showFirstBar(show);
}

void RecordingProgressBar::showSecondBar(bool show)
{
    events << (show ? QStringLiteral("second bar shown") : QStringLiteral("second bar hidden"));
    XProgressBar::showSecondBar(show);
}

void RecordingProgressBar::hide()
{
    events << QStringLiteral("widget hidden");
    XProgressBar::hide();
}

QString RecordingProgressBar::message() const
{
    return m_FirstLabel->text();
}

QString RecordingProgressBar::secondMessage() const
{
    return m_SecondLabel->text();
}
