/*
 * Maps a range of doubles onto QScrollBar's integer ticks. moveSlider turns a covered part of the
 * base into a range, a page step and a centre tick, all with signals blocked. The two private
 * slots turn an integer value back into base values through sliderRange and emit them with the
 * orientation. setInverted and setBase change their state and then lay out the slider again from
 * the values read at the current tick.
 */
#include "charts/ScrollBar.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

ScrollBar::ScrollBar(Qt::Orientation o, QWidget* parent)
    : QScrollBar(o, parent)
{
    init();
}

void ScrollBar::init()
{
    m_Inverted = orientation() == Qt::Vertical;
    m_BaseTicks = 1000000;
    m_MinBase = 0.0;
    m_MaxBase = 1.0;
    // At first the slider covers the whole base: 1000000 visible ticks, range 500000..500000, page
    // 1000000.
    moveSlider(m_MinBase, m_MaxBase);
    connect(this, SIGNAL(sliderMoved(int)), SLOT(catchSliderMoved(int)));
    connect(this, SIGNAL(valueChanged(int)), SLOT(catchValueChanged(int)));
}

void ScrollBar::setInverted(bool inverted)
{
    if (inverted == m_Inverted)
        return;
    m_Inverted = inverted;
    moveSlider(minSliderValue(), maxSliderValue());
}

void ScrollBar::setBase(double min, double max)
{
    if (min == m_MinBase && max == m_MaxBase)
        return;
    m_MinBase = min;
    m_MaxBase = max;
    moveSlider(minSliderValue(), maxSliderValue());
}

void ScrollBar::moveSlider(double min, double max)
{
    // For a base of 0..10 showing 2..4, visibleTicks = 0.2 * 1000000 = 200000, the range is
    // 100000..900000, and the single step is 1000.
    const int visibleTicks =
        static_cast<int>(std::lround((max - min) / (m_MaxBase - m_MinBase) * m_BaseTicks));
    // Signals stay blocked while the range and position change, so moveSlider never reaches
    // catchValueChanged.
    const QSignalBlocker blocker(this);
    // The value is the slider's centre, so the range starts and ends half a page in from each end
    // and the slider never leaves the base.
    setRange(visibleTicks / 2, m_BaseTicks - visibleTicks / 2);
    setSingleStep(qMax(visibleTicks / 200, 1));
    setPageStep(visibleTicks);

    int tick = static_cast<int>((min + (max - min) / 2 - m_MinBase) / (m_MaxBase - m_MinBase) * m_BaseTicks);
    // Continuing the example, the centre 3 gives tick 300000; a reversed bar sets 700000.
    if (isReversed())
        tick = m_BaseTicks - tick;
    setSliderPosition(tick);
}

double ScrollBar::minSliderValue() const
{
    double min = 0.0;
    double max = 0.0;
    sliderRange(value(), &min, &max);
    return min;
}

double ScrollBar::maxSliderValue() const
{
    double min = 0.0;
    double max = 0.0;
    sliderRange(value(), &min, &max);
    return max;
}

int ScrollBar::extent() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    // The orientation is added to the state, so the style measures the bar's cross size for that
    // direction.
    if (orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, &option, this);
}

void ScrollBar::catchValueChanged(int value)
{
    double min = 0.0;
    double max = 0.0;
    sliderRange(value, &min, &max);
    emit valueChanged(orientation(), min, max);
}

void ScrollBar::catchSliderMoved(int value)
{
    double min = 0.0;
    double max = 0.0;
    sliderRange(value, &min, &max);
    emit sliderMoved(orientation(), min, max);
}

bool ScrollBar::isReversed() const
{
    return (orientation() == Qt::Vertical && !m_Inverted) || (orientation() == Qt::Horizontal && m_Inverted);
}

double ScrollBar::baseValue(int tick) const
{
    return m_MinBase + (m_MaxBase - m_MinBase) * tick / m_BaseTicks;
}

void ScrollBar::sliderRange(int value, double* min, double* max) const
{
    if (isReversed())
        value = m_BaseTicks - value;
    // The page step is the covered width in ticks. With page 200000 and value 300000, min is tick
    // 200000 (2.0) and max is tick 400000 (4.0).
    const int half = pageStep() / 2;
    *min = baseValue(value - half);
    *max = baseValue(value + half);
}
