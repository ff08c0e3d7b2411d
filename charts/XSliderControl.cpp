/*
 * Builds a table cell made of an LCD read-out beside a horizontal slider, both set from the
 * constructor's range and value. Each slider change shows at once on the read-out and as
 * sliderMoved, while releasing the mouse emits valueChanged and cellChanged(row, column).
 * cellChanged is forwarded to the table's own cellChanged signal, so the table's handlers see the
 * cell as edited.
 */
#include "charts/XSliderControl.h"

#include "charts/XSlider.h"

#include <QHBoxLayout>
#include <QLCDNumber>
#include <QPalette>
#include <QTableWidget>

#include <cmath>

namespace {
// Digits the read-out needs for the maximum; a maximum of 0 or less (whose
// logarithm is undefined) gets one digit.
int readOutDigits(int maximum)
{
    if (maximum <= 0)
        return 1;
    // Rounds up half a digit beyond the logarithm: maximum 100 gives 2 + 0.5, so 3 digits; 255
    // gives 2.41 + 0.5, so 3; 9 gives 0.95 + 0.5, so 2.
    return static_cast<int>(std::ceil(std::log10(static_cast<float>(maximum)) + 0.5f));
}
} // namespace

XSliderControl::XSliderControl(QTableWidget* table, int row, int column, int minimum, int maximum, int value)
    : QWidget(table)
    , m_LCD(new QLCDNumber(this))
    , m_Slider(new XSlider(this))
    , m_Minimum(minimum)
    , m_Maximum(maximum)
    , m_Value(value)
    , m_Row(row)
    , m_Column(column)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(1, 1, 1, 1);

    const int h = fontMetrics().size(Qt::TextSingleLine, QStringLiteral("X")).height();
    // Sized from the font's line height h: h + 8 high and 2.5 times that wide, e.g. h 14 gives 22
    // by 55.
    m_LCD->setFixedSize(static_cast<int>((h + 8) * 2.5), h + 8);
    m_LCD->setDigitCount(readOutDigits(m_Maximum));
    m_LCD->display(m_Value);
    m_LCD->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Dark green digits on a black background for every frame and fill role.
    QPalette palette = m_LCD->palette();
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    palette.setColor(QPalette::Text, Qt::darkGreen);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Light, QPalette::Dark, QPalette::Mid, QPalette::Base})
        palette.setColor(role, Qt::black);
    m_LCD->setPalette(palette);
    m_LCD->setAutoFillBackground(true);

    m_Slider->setOrientation(Qt::Horizontal);
    m_Slider->setRange(m_Minimum, m_Maximum);
    m_Slider->setValue(m_Value);
    m_Slider->setSingleStep(1);
    // Both steps are 1, so each key or page press moves the value by one.
    m_Slider->setPageStep(1);
    m_Slider->setTickPosition(QSlider::NoTicks);
    m_Slider->setFixedHeight(h + 8);

    layout->addWidget(m_LCD, 0, Qt::AlignVCenter);
    layout->addWidget(m_Slider, 0, Qt::AlignVCenter);

    // qOverload chooses the int overload of display.
    connect(m_Slider, &QSlider::valueChanged, m_LCD, qOverload<int>(&QLCDNumber::display));
    connect(m_Slider, &QSlider::valueChanged, this, &XSliderControl::sliderValueChanged);
    connect(m_Slider, &XSlider::mouseButtonReleased, this, &XSliderControl::sliderReleased);
    // A signal-to-signal connection, made only when a table is given.
    if (table)
        connect(this, &XSliderControl::cellChanged, table, &QTableWidget::cellChanged);
}

float XSliderControl::value() const
{
    return static_cast<float>(m_Slider->value());
}

void XSliderControl::setValue(float value)
{
    m_Slider->setValue(static_cast<int>(value));
}

void XSliderControl::setEnabled(bool enabled)
{
    m_LCD->setEnabled(enabled);
    m_Slider->setEnabled(enabled);
}

void XSliderControl::sliderReleased()
{
    // valueChanged fires only on release and carries the slider's value at that moment, not each
    // drag step.
    emit valueChanged(m_Slider->value());
    emit cellChanged(m_Row, m_Column);
}

void XSliderControl::sliderValueChanged(int value)
{
    emit sliderMoved(value);
}
