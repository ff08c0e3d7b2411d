#pragma once

// What the layer framework needs of the Report menu: re-evaluating which
// report entries are offered after the layers of the folders changed. The
// Report menu implements it and registers itself while it exists.
class ReportActions
{
public:
    virtual ~ReportActions();

    virtual void updateReportActions() = 0;

    // The registered menu (not owned), or null.
    static ReportActions* current();
    static void setCurrent(ReportActions* actions);
    // Lets the registered menu, if any, update its entries.
    static void update();
};
