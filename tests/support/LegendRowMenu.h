#pragma once

#include <QStringList>

class SiteLegendRow;
class XObjectList;

// The menu of a site collection's legend row, alike for wells and surface-water stations: its cases
// for a checked and an unchecked row, the row made current, and the entries its menu shows.
class LegendRowMenu
{
public:
    LegendRowMenu() = delete;

    // Data columns "checked" and "entries": a checked row offers every group entry, an unchecked
    // one its removal only.
    static void addCases();
    // The row checked as asked (its stations shown or hidden with it), made the tree's current and
    // selected row; the entries (as MenuProbe::describe) of the menu it opens.
    static QStringList open(XObjectList& tree, SiteLegendRow& row, bool checked);
    // Triggers "Select Group" of the row's menu.
    static void selectGroup(SiteLegendRow& row);
};
