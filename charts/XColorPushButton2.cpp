/*
 * Shows a shapefile layer's symbol colours in the shared ramp cell and reports the button's
 * release as changeColorClicked.
 */
#include "charts/XColorPushButton2.h"

#include "charts/XColorPushButton.h"

#include <QFrame>
#include <QPalette>
#include <QPushButton>

XColorPushButton2::XColorPushButton2(QWidget* parent)
    : QWidget(parent)
    , m_Frame(nullptr)
{
    m_Button = XColorPushButton::buildRampCell(this, &m_Frame);
    connect(m_Button, &QPushButton::released, this, &XColorPushButton2::ButtonReleased0);
}

void XColorPushButton2::setColorRamp(int symbolType, const QColor& singleColor,
    const QVector<QColor>& valueColors, const QVector<QColor>& classColors)
{
    // Types 1 and 2 both go through the shared band painter; an empty colour list gives a plain
    // white swatch.
    if (symbolType == 1) {
        XColorPushButton::paintRamp(m_Frame, valueColors);
    } else if (symbolType == 2) {
        XColorPushButton::paintRamp(m_Frame, classColors);
    } else {
        QPalette palette;
        palette.setColor(m_Frame->backgroundRole(), singleColor);
        m_Frame->setPalette(palette);
    }
}

void XColorPushButton2::ButtonReleased0()
{
    emit changeColorClicked();
}
