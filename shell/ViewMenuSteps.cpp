// The View menu's animation: the step arithmetic of the seven step lengths,
// the slider over the current time period, the current step and the play
// loops.
#include "shell/ViewMenu.h"

#include "app/GAppData.h"
#include "app/GlobalDataView.h"
#include "app/XUtility.h"
#include "charts/XSlider.h"
#include "service/ZTimePeriod.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPointer>
#include <QToolTip>

namespace {
QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

// The months of a step of the length; 0 for the lengths counted in days or years.
int stepMonths(int length)
{
    switch (length) {
    case ViewMenu::Month:
        return 1;
    case ViewMenu::Quarter:
        return 3;
    case ViewMenu::HalfYear:
        return 6;
    default:
        return 0;
    }
}

// The years of a step of the length; 0 for the lengths counted in days or months.
int stepYears(int length)
{
    switch (length) {
    case ViewMenu::Year:
        return 1;
    case ViewMenu::FiveYears:
        return 5;
    case ViewMenu::Decade:
        return 10;
    default:
        return 0;
    }
}
} // namespace

bool ViewMenu::currentPeriod(QDate* first, QDate* last) const
{
    GlobalDataView* view = g_AppData->m_GlobalDataView;
    QComboBox* box = view ? view->timePeriodBox() : nullptr;
    const int index = box ? box->currentIndex() : -1;
    const QList<ZTimePeriod*>& periods = g_AppData->m_DBTimePeriod.m_TimePeriods;
    if (index < 0 || index >= periods.size())
        return false;
    *first = periods[index]->m_StartDateTime.date();
    *last = periods[index]->m_EndDateTime.date();
    return true;
}

void ViewMenu::setDateRange(const QDate& min, const QDate& max)
{
    m_StartDateEdit->setDateRange(min, max);
    m_EndDateEdit->setDateRange(min, max);
}

void ViewMenu::clearDateRange()
{
    for (QDateEdit* edit : { m_StartDateEdit, m_EndDateEdit }) {
        edit->clearMinimumDate();
        edit->clearMaximumDate();
    }
}

void ViewMenu::setTimeStepIndex(int index)
{
    // Blocked rather than disconnected: a connection made again would come
    // after the one that stores the length, and a user's later change would
    // store the length before the step is computed with it.
    const QSignalBlocker blocker(m_TimeStepBox);
    m_TimeStepBox->setCurrentIndex(index);
    timeStepLengthChangedSlot(m_TimeStepBox->currentIndex());
}

void ViewMenu::setTimeSliderPosition(const QDate& date)
{
    QToolTip::hideText();
    QDate first, last;
    if (!currentPeriod(&first, &last))
        return;
    const qint64 span = first.daysTo(last);
    const qint64 range = m_TimeSlider->maximum() - m_TimeSlider->minimum();
    // Rounded up, so that releasing the slider where it was put finds the
    // date again rather than the day before it. A period of one day puts the
    // slider at its start.
    const qint64 offset = span > 0 ? (first.daysTo(date) * range + span - 1) / span : 0;
    const QSignalBlocker blocker(m_TimeSlider);
    m_TimeSlider->setValue(int(m_TimeSlider->minimum() + offset));
}

QDate ViewMenu::stepEnd(int length, const QDate& start)
{
    if (length == Day)
        return start;
    if (const int months = stepMonths(length))
        return firstOfMonth(start).addMonths(months).addDays(-1);
    return QDate(start.year() + stepYears(length) - 1, 12, 31);
}

void ViewMenu::stepHolding(int length, const QDate& date, QDate* start, QDate* end)
{
    if (length == Day)
        *start = date;
    else if (const int months = stepMonths(length))
        *start = QDate(date.year(), (date.month() - 1) / months * months + 1, 1);
    else
        *start = QDate(date.year(), 1, 1);
    *end = stepEnd(length, *start);
}

void ViewMenu::nextStep(int length, const QDate& start, QDate* nextStart, QDate* nextEnd)
{
    if (length == Day) {
        *nextStart = start.addDays(1);
    } else if (const int months = stepMonths(length)) {
        // A step that would begin in the next year begins on its first day.
        *nextStart = start.month() + months > 12 ? QDate(start.year() + 1, 1, 1)
                                                 : QDate(start.year(), start.month() + months, 1);
    } else {
        *nextStart = QDate(start.year() + stepYears(length), 1, 1);
    }
    *nextEnd = stepEnd(length, *nextStart);
}

void ViewMenu::previousStep(int length, const QDate& start, QDate* previousStart, QDate* previousEnd)
{
    if (length == Day) {
        *previousStart = start.addDays(-1);
        *previousEnd = *previousStart;
    } else if (const int months = stepMonths(length)) {
        *previousStart = start.addMonths(-months);
        *previousEnd = previousStart->addMonths(months).addDays(-1);
    } else {
        *previousStart = QDate(start.year() - stepYears(length), 1, 1);
        *previousEnd = stepEnd(length, *previousStart);
    }
}

QDate ViewMenu::sliderDate(const QDate& first, const QDate& last) const
{
    const double fraction = double(m_TimeSlider->value()) / (m_TimeSlider->maximum() - m_TimeSlider->minimum());
    return first.addDays(qint64(first.daysTo(last) * fraction));
}

void ViewMenu::timeSliderReleasedSlot()
{
    QDate first, last;
    if (!currentPeriod(&first, &last))
        return;
    const int length = m_TimeStepBox->currentIndex();
    QDate start, end;
    stepHolding(length, sliderDate(first, last), &start, &end);
    if (start < first) {
        start = first;
        end = stepEnd(length, start);
    }
    if (end > last)
        end = last;
    setTimeStep(start, end, false);
}

void ViewMenu::timeSliderValueChangedSlot(int)
{
    QDate first, last;
    if (!currentPeriod(&first, &last))
        return;
    QDate start, end;
    stepHolding(m_TimeStepBox->currentIndex(), sliderDate(first, last), &start, &end);
    QToolTip::showText(m_TimeSlider->mapToGlobal(QPoint(0, 12)), start.toString(QStringLiteral("MM/dd/yyyy")),
        m_TimeSlider);
}

void ViewMenu::timeStepLengthChangedSlot(int index)
{
    g_AppData->m_TimeStepIndex = index;
}

void ViewMenu::showTimeStep(const QDate& start, const QDate& end)
{
    m_StartDateEdit->setDate(start);
    m_EndDateEdit->setDate(end);
    setTimeSliderPosition(start);
}

void ViewMenu::setTimeStep(const QDate& start, const QDate& end, bool force)
{
    GAppData& app = *g_AppData;
    // The edits clamp their dates to the period's range, so they alone may
    // show a span that the application's time window does not hold.
    if (!force && m_StartDateEdit->date() == start && m_EndDateEdit->date() == end && app.m_StartDate == start
        && app.m_EndDate == end)
        return;
    // The layers that follow the step redraw without rendering one by one;
    // the caption below renders once.
    const bool renderImmediately = app.m_RenderImmediately;
    app.m_RenderImmediately = false;
    app.m_Modified = true;
    app.m_StartDate = start;
    app.m_EndDate = end;
    emit DateChanged(start, end);
    showTimeStep(start, end);
    app.m_RenderImmediately = renderImmediately;
    updateLogoCaption();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ViewMenu::playStepForwardSlot()
{
    m_StepForwardAction->setChecked(false);
    QDate first, last;
    if (!currentPeriod(&first, &last)) {
        m_Stop = true;
        return;
    }
    const int length = m_TimeStepBox->currentIndex();
    QDate start, end;
    nextStep(length, m_StartDateEdit->date(), &start, &end);
    if (start > last) {
        m_Stop = true;
        return;
    }
    if (end > last) {
        end = last;
        // A 5-year play shows its cut step and stops at the next one.
        if (length != FiveYears)
            m_Stop = true;
    }
    setTimeStep(start, end, false);
}

void ViewMenu::playStepBackwardSlot()
{
    m_StepBackwardAction->setChecked(false);
    QDate first, last;
    if (!currentPeriod(&first, &last)) {
        m_Stop = true;
        return;
    }
    QDate start, end;
    previousStep(m_TimeStepBox->currentIndex(), m_StartDateEdit->date(), &start, &end);
    if (start < first) {
        m_Stop = true;
        return;
    }
    setTimeStep(start, end, false);
}

void ViewMenu::stopSlot()
{
    m_Stop = true;
    m_StopAction->setChecked(false);
}

void ViewMenu::playForwardSlot()
{
    play(true);
}

void ViewMenu::playBackwardSlot()
{
    play(false);
}

void ViewMenu::play(bool forward)
{
    QAction* own = forward ? m_ForwardAction : m_BackwardAction;
    if (m_Playing)
        return;
    const QList<QAction*> others = { m_StepBackwardAction, m_StepForwardAction,
        forward ? m_BackwardAction : m_ForwardAction };
    m_Playing = true;
    m_Stop = false;
    for (QAction* other : others)
        other->setEnabled(false);
    // The menu may go with its window while events are processed.
    const QPointer<ViewMenu> alive(this);
    while (true) {
        if (forward)
            playStepForwardSlot();
        else
            playStepBackwardSlot();
        QCoreApplication::processEvents();
        if (!alive)
            return;
        if (!m_Stop)
            XUtility::sleep(g_AppData->m_FrameDelay);
        QCoreApplication::processEvents();
        if (!alive)
            return;
        if (m_Stop || g_AppData->m_Closing)
            break;
    }
    m_Playing = false;
    own->setChecked(false);
    for (QAction* other : others)
        other->setEnabled(true);
}
