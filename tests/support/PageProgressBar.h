#pragma once

#include "app/XProgressBar.h"

#include <QStringList>

#include <functional>

// A progress widget that records what a run of result pages does with it: "progress 0/3",
// "shown", "value 1", ..., "hidden". A hook runs after each value, as the page's event
// processing would run a timer.
class PageProgressBar : public XProgressBar
{
public:
    QStringList events;
    std::function<void(int value)> onValue;

    void setProgress(int value, int maximum) override;
    void setValue(int value) override;
    void setVisible(bool visible) override;
};
