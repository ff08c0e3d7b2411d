#pragma once

#include <QString>

// The application's cap on selected features (GAppData::m_MaxSelectedFeatures)
// as the selection commands of the site layers apply it, and the warnings
// they give when a selection would pass it.
class SelectionLimit
{
public:
    SelectionLimit() = delete;

    // The cap; 0 without application state.
    static int limit();
    // Whether a selection of count features passes the cap.
    static bool exceeded(int count);
    // opening + count + ") may not exceed " + the cap, e.g. "The number of
    // selected wells (" 505 ") may not exceed 500": a warning over the main
    // window titled with the program's name.
    static void warn(const QString& opening, int count);
    // The refusal of a "Select All": "Total number of displayed <things> is
    // <count>. \nThe number of selected <things> may not exceed <cap>".
    static void warnDisplayed(const QString& things, int count);
};
