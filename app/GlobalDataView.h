#pragma once

class QComboBox;
class QDate;

// What the global-data block of a project applies to the main window: its
// time-period box and the animation panel of the View menu. The main window
// implements it and hands itself to GAppData::m_GlobalDataView.
class GlobalDataView
{
public:
    virtual ~GlobalDataView();

    // The tool bar's time-period box; null when there is none.
    virtual QComboBox* timePeriodBox() = 0;
    // The check state of the animation panel's check box.
    virtual void setAnimationCheckState(int state) = 0;
    // Limits both date edits of the animation panel to the range.
    virtual void setDateRange(const QDate& min, const QDate& max) = 0;
    // Selects an entry of the time-step box without running its change handler.
    virtual void setTimeStepIndex(int index) = 0;
    // Makes the span the current animation step (unless it is unchanged and
    // not forced): the application's time window, the date edits, a render.
    virtual void setTimeStep(const QDate& start, const QDate& end, bool force) = 0;
};
