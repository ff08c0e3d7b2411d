#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress display of the main window's status bar: a message and a bar,
// and a second message and bar for an inner loop. Service calls run on the
// GUI thread, so most operations repaint at once and let pending events run.
class XProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit XProgressBar(QWidget* parent = nullptr);

    // First bar; the maximum is always set before the value.
    virtual void setProgress(int value, int maximum);
    virtual void setValue(int value);
    virtual void setMaximum(int maximum);
    // Does nothing while the bar is busy (minimum equals maximum); otherwise
    // steps and processes all pending events, user input included.
    virtual void stepBy(int step);

    // Second bar; stepping processes events without user input.
    virtual void setSecondMaximum(int maximum);
    virtual void setSecondProgress(int value, int maximum);
    virtual void setSecondValue(int value);
    virtual void stepSecondBy(int step);

    // Show or hide a message together with its bar.
    virtual void showFirstBar(bool show);
    virtual void showSecondBar(bool show);

    // The first message; also shows the first bar (not the widget).
    void setMessage(const QString& message);
    void setSecondMessage(const QString& message);

    QLabel* m_FirstLabel;
    QProgressBar* m_FirstBar;
    QLabel* m_SecondLabel;
    QProgressBar* m_SecondBar;

public slots:
    // Hides the widget and the second line and leaves the first bar busy
    // (0 of 0) until a caller gives it a range again.
    virtual void hide();
    virtual void updateProgress(int step, int totalStep, const QString& label);

private:
    static void step(QProgressBar* bar, int step, bool allowUserInput);
};
