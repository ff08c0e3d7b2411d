// The measure dialog: lengths of the measuring line and path in a unit per
// tab, the Clear of both, and the units and place kept between runs.
#include "canvas/RulerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/VPolyline.h"
#include "canvas/XCanvas3D.h"
#include "framework/XDialogSettings.h"

namespace {
const char* const RulerGeometryGroup = "RulerDialogGeometry";

QString rulerLengthText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 2), 'f', 2);
}

XCanvas3D* rulerCanvas()
{
    return g_AppData ? g_AppData->m_Canvas : nullptr;
}
} // namespace

RulerDialog::RulerDialog(QWidget* parent, Qt::WindowFlags flags)
    : XToolDialog(parent, flags)
{
    // setupUi creates the tab widget, combos, labels and buttons that the connections below use.
    setupUi(this);
    connect(pbClear, &QPushButton::clicked, this, &RulerDialog::clearClicked);
    connect(cbLineUnit, QOverload<int>::of(&QComboBox::activated), this, &RulerDialog::LineUnitChanged);
    connect(cbPathUnit, QOverload<int>::of(&QComboBox::activated), this, &RulerDialog::PathUnitChanged);
    // Close only accepts; the units and position are kept by saveSettings.
    connect(pbClose, &QPushButton::clicked, this, &RulerDialog::accept);
    // Switching tabs shows which line the next click extends.
    connect(tabWidget, &QTabWidget::currentChanged, this, &RulerDialog::tabSelected);
}

int RulerDialog::currentTab() const
{
    return tabWidget->currentIndex();
}

void RulerDialog::initialize()
{
    if (g_AppData) {
        // The line tab's unit comes from m_RulerUnit1 and the path tab's from m_RulerUnit2.
        m_LineUnit = g_AppData->m_RulerUnit1;
        m_PathUnit = g_AppData->m_RulerUnit2;
        cbLineUnit->setCurrentIndex(m_LineUnit);
        cbPathUnit->setCurrentIndex(m_PathUnit);
    }
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(QLatin1String(RulerGeometryGroup)));
}

void RulerDialog::showLength(QLabel* label, int unit, double metres)
{
    // Lengths arrive in metres, unit 0, and are converted to the tab's unit; if that fails, the
    // label keeps its old text.
    if (!XUtility::convertLength(0, unit, &metres))
        return;
    label->setText(rulerLengthText(metres));
    // repaint paints the label at once rather than waiting for the event loop.
    label->repaint();
}

void RulerDialog::setLineLength(double length)
{
    showLength(lineLengthLabel, cbLineUnit->currentIndex(), length);
}

void RulerDialog::setPathLength(double length)
{
    showLength(pathLengthLabel, cbPathUnit->currentIndex(), length);
}

void RulerDialog::changeUnit(QLabel* label, QComboBox* combo, int* unit, int index)
{
    // The shown text, already rounded, is what is converted.
    double value = label->text().toDouble();
    // Example: "1.50" in kilometres changed to metres becomes "1500.00".
    if (XUtility::convertLength(*unit, index, &value)) {
        label->setText(rulerLengthText(value));
        *unit = index;
    } else {
        // On a failed conversion, the combo goes back to the unit the label is still in.
        combo->setCurrentIndex(*unit);
    }
}

void RulerDialog::LineUnitChanged(int index)
{
    changeUnit(lineLengthLabel, cbLineUnit, &m_LineUnit, index);
}

void RulerDialog::PathUnitChanged(int index)
{
    changeUnit(pathLengthLabel, cbPathUnit, &m_PathUnit, index);
}

void RulerDialog::clearClicked()
{
    // Both labels read "0.00" even when there is no canvas to clear.
    lineLengthLabel->setText(rulerLengthText(0.0));
    pathLengthLabel->setText(rulerLengthText(0.0));
    XCanvas3D* map = rulerCanvas();
    if (!map)
        return;
    for (VPolyline* line : { map->m_RulerLine, map->m_RulerPath }) {
        // The points of each line are dropped and its actors removed; the map renders once, after
        // both lines are cleared.
        line->clear();
        line->removeActors();
    }
    map->render();
}

void RulerDialog::whitenMeasuringLines()
{
    XCanvas3D* map = rulerCanvas();
    if (!map)
        return;
    for (VPolyline* line : { map->m_RulerLine, map->m_RulerPath }) {
        // Both measuring lines are set to white and rebuilt so the new colour is drawn.
        line->m_Color[0] = line->m_Color[1] = line->m_Color[2] = 1.0;
        line->Build();
    }
}

void RulerDialog::tabSelected()
{
    whitenMeasuringLines();
}

void RulerDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(QLatin1String(RulerGeometryGroup)));
    if (g_AppData) {
        // The units saved are the combos' current ones, which the next initialize restores.
        g_AppData->m_RulerUnit1 = cbLineUnit->currentIndex();
        g_AppData->m_RulerUnit2 = cbPathUnit->currentIndex();
    }
    // Saving also turns both measuring lines back to white.
    whitenMeasuringLines();
}

void RulerDialog::languageChange()
{
    // All texts made by setupUi are set again in the current language.
    retranslateUi(this);
}
