#pragma once

#include <QScrollBar>

// A scroll bar over a range of doubles (the base): its slider covers a part
// of the base, and it reports the covered part rather than a position. The
// base is divided into m_BaseTicks integer steps; a reversed bar (vertical
// and not inverted, or horizontal and inverted) counts them from the other
// end.
class ScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation o, QWidget* parent);

    void setInverted(bool inverted);
    bool isInverted() const { return m_Inverted; }

    // The base values of the slider's two ends.
    double minSliderValue() const;
    double maxSliderValue() const;

    // The width of a scroll bar in the current style.
    int extent() const;

signals:
    void sliderMoved(Qt::Orientation o, double min, double max);
    void valueChanged(Qt::Orientation o, double min, double max);

public slots:
    // A new base; the slider keeps its tick position.
    virtual void setBase(double min, double max);
    // Places the slider over min .. max of the base without emitting anything.
    virtual void moveSlider(double min, double max);

private slots:
    void catchValueChanged(int value);
    void catchSliderMoved(int value);

private:
    void init();
    bool isReversed() const;
    double baseValue(int tick) const;
    // The base range that the slider covers at the integer value.
    void sliderRange(int value, double* min, double* max) const;

    bool m_Inverted = false;
    double m_MinBase = 0.0;
    double m_MaxBase = 1.0;
    int m_BaseTicks = 1000000;
};
