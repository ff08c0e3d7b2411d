/*
 * One static slot holds the registered menu; update forwards through it and does nothing while the
 * slot is empty.
 */
#include "framework/ReportActions.h"

namespace {
ReportActions* s_Current = nullptr;
}

ReportActions::~ReportActions()
{
    if (s_Current == this)
        s_Current = nullptr;
}

ReportActions* ReportActions::current()
{
    return s_Current;
}

void ReportActions::setCurrent(ReportActions* actions)
{
    s_Current = actions;
}

void ReportActions::update()
{
    if (s_Current)
        s_Current->updateReportActions();
}
