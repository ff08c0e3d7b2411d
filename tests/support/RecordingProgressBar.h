#pragma once

#include "app/XProgressBar.h"

#include <QStringList>

#include <functional>

// A progress widget that records what a download does with it: "second 0/2", "step", "second bar
// shown", "second bar hidden", "first bar hidden", "widget hidden". Each step can run a hook, as a
// timer would during the step's event processing.
class RecordingProgressBar : public XProgressBar
{
public:
    using XProgressBar::XProgressBar;

    QStringList events;
    int steps = 0;
    std::function<void(int step)> onStep;
    // Steps of the first bar, counted apart from the events; the hook runs after each.
    int firstSteps = 0;
    std::function<void(int step)> onFirstStep;
    // The first bar as "value/maximum" when its range is set and after each step of it.
    QStringList firstBar;

    void setProgress(int value, int maximum) override;
    void stepBy(int step) override;
    void setSecondProgress(int value, int maximum) override;
    void stepSecondBy(int step) override;
    void showFirstBar(bool show) override;
    void showSecondBar(bool show) override;
    void hide() override;

    QString message() const;
    QString secondMessage() const;
};
