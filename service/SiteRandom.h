#pragma once

#include <QColor>

#include <functional>

// The pseudo-random numbers that give new site records, and wells whose own colour would be
// yellow, a colour: the standard rand() unless a source of its own was put in (tests).
class SiteRandom
{
public:
    SiteRandom() = delete;

    using Source = std::function<int()>;

    // The next non-negative number.
    static int next();
    // XUtility::colorByIndex of the next number modulo 16, blue for 0.
    static QColor color();
    // Replaces the source; an empty function restores rand().
    static void setSource(Source source);
};
