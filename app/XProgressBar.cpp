/*
 * Lays out a status-bar row of message and bar, a fixed gap, a second message and bar, and an
 * expanding spacer; the second pair starts hidden. The setters change a bar and repaint at once,
 * so progress shows while the GUI thread is busy. The step and message calls also let pending
 * events run, the first bar's step with user input and the rest without it. hide() leaves the
 * first bar at 0 of 0, which step() treats as having no value to advance.
 */
#include "app/XProgressBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>

namespace {
QProgressBar* makeBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // The fixed size keeps the bar from growing or shrinking with the message length.
    bar->setFixedSize(200, 14);
    bar->setTextVisible(false);
    return bar;
}

void processEventsWithoutInput()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

XProgressBar::XProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_FirstLabel(new QLabel(QStringLiteral("Reading: "), this))
    , m_FirstBar(makeBar(this))
    , m_SecondLabel(new QLabel(QStringLiteral("test"), this))
    , m_SecondBar(makeBar(this))
{
    // The second line stays hidden until showSecondBar(true).
    m_SecondLabel->hide();
    m_SecondBar->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);
    layout->addWidget(m_FirstLabel);
    layout->addWidget(m_FirstBar);
    layout->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Minimum));
    layout->addWidget(m_SecondLabel);
    layout->addWidget(m_SecondBar);
    // The expanding spacer pushes the items to the left edge.
    layout->addItem(new QSpacerItem(10, 12, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void XProgressBar::setProgress(int value, int maximum)
{
    // QProgressBar ignores a value outside its range, so the maximum goes first: with a maximum of
    // 10, setting 50 before raising it to 100 would leave the old value.
    m_FirstBar->setMaximum(maximum);
    m_FirstBar->setValue(value);
    // repaint paints now, since the event loop may not run until the work ends.
    m_FirstBar->repaint();
}

void XProgressBar::setValue(int value)
{
    m_FirstBar->setValue(value);
    m_FirstBar->repaint();
}

void XProgressBar::setMaximum(int maximum)
{
    m_FirstBar->setMaximum(maximum);
    m_FirstBar->repaint();
}

void XProgressBar::stepBy(int step)
{
    XProgressBar::step(m_FirstBar, step, true);
}

void XProgressBar::setSecondMaximum(int maximum)
{
    m_SecondBar->setMaximum(maximum);
    m_SecondBar->repaint();
}

void XProgressBar::setSecondProgress(int value, int maximum)
{
    m_SecondBar->setMaximum(maximum);
    m_SecondBar->setValue(value);
    m_SecondBar->repaint();
}

void XProgressBar::setSecondValue(int value)
{
    m_SecondBar->setValue(value);
    m_SecondBar->repaint();
}

void XProgressBar::stepSecondBy(int step)
{
    XProgressBar::step(m_SecondBar, step, false);
}

void XProgressBar::step(QProgressBar* bar, int step, bool allowUserInput)
{
    // A busy bar (as after hide()) has no value to step.
    if (bar->minimum() == bar->maximum())
        return;
    // A step past the maximum is ignored by the bar: at 9 of 10, a step of 2 asks for 11 and the
    // bar stays at 9.
    bar->setValue(bar->value() + step);
    bar->repaint();
    if (allowUserInput)
        QCoreApplication::processEvents();
    else
        processEventsWithoutInput();
}

void XProgressBar::showFirstBar(bool show)
{
    m_FirstLabel->setVisible(show);
    m_FirstBar->setVisible(show);
    processEventsWithoutInput();
}

void XProgressBar::showSecondBar(bool show)
{
    m_SecondLabel->setVisible(show);
    m_SecondBar->setVisible(show);
    processEventsWithoutInput();
}

void XProgressBar::setMessage(const QString& message)
{
    m_FirstLabel->setText(message);
    m_FirstLabel->repaint();
    m_FirstBar->show();
    processEventsWithoutInput();
}

void XProgressBar::setSecondMessage(const QString& message)
{
    m_SecondLabel->setText(message);
    m_SecondLabel->repaint();
    processEventsWithoutInput();
}

void XProgressBar::hide()
{
    // The second line is hidden, and events run, before the widget itself is hidden.
    showSecondBar(false);
    QWidget::hide();
    setWindowModality(Qt::NonModal);
    // The value is set to 0 while the old range still holds it; a maximum of 0 then makes the
    // range 0 to 0.
    m_FirstBar->setValue(0);
    m_FirstBar->setMaximum(0);
}

void XProgressBar::updateProgress(int step, int totalStep, const QString& label)
{
    // Unlike setMessage, this shows the whole widget, and it does not let pending events run.
    show();
    m_FirstBar->show();
    m_FirstLabel->setText(label);
    m_FirstBar->setMaximum(totalStep);
    m_FirstBar->setValue(step);
    m_FirstBar->repaint();
}
