#pragma once

#include <QWidget>

class QLCDNumber;
class QTableWidget;
class XSlider;

// An integer (mostly opacity) cell: a slider with a numeric read-out. Every
// change of the slider updates the read-out and emits sliderMoved; the table
// hears of the change (cellChanged(row, column)) only when the mouse button
// that dragged the slider is released.
class XSliderControl : public QWidget
{
    Q_OBJECT
public:
    XSliderControl(QTableWidget* table, int row, int column, int minimum, int maximum, int value);

    float value() const;
    // Sets the slider to the value truncated toward zero.
    void setValue(float value);

    QLCDNumber* m_LCD;
    XSlider* m_Slider;

signals:
    void valueChanged(int value);
    void sliderMoved(int value);
    void cellChanged(int row, int column);

public slots:
    // Enables or disables the read-out and the slider; the cell itself stays
    // enabled.
    virtual void setEnabled(bool enabled);
    virtual void sliderReleased();
    virtual void sliderValueChanged(int value);

private:
    int m_Minimum;
    int m_Maximum;
    int m_Value;
    int m_Row;
    int m_Column;
};
