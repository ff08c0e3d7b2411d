#pragma once

#include "charts/XToolDialog.h"
#include "ui_RulerDialog.h"

// The measure tool's modeless dialog: the ground length of the straight line
// (tab "Line") and of the path (tab "Path") that the user draws on the map,
// each shown with two decimals in the unit of its tab (combo index = unit
// code of XUtility::convertLength: 0 metres, 1 kilometres, 2 feet, 3 miles).
// The units and the dialog's place are kept between runs.
class RulerDialog : public XToolDialog, public Ui::RulerDialog
{
    Q_OBJECT
public:
    explicit RulerDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // 0 for the line tab, 1 for the path tab: where a click of the measure
    // tool adds its point.
    int currentTab() const;

signals:
    void tabChanged();

public slots:
    // Both tabs back to "0.00", and both measuring lines off the map.
    virtual void clearClicked();
    // Converts the tab's shown value into the chosen unit.
    virtual void LineUnitChanged(int index);
    virtual void PathUnitChanged(int index);
    // A length in metres, shown in the tab's unit.
    virtual void setPathLength(double length);
    virtual void setLineLength(double length);
    // The units of the application state and the saved place.
    virtual void initialize();
    // Redraws both measuring lines in white.
    virtual void tabSelected();
    // The place, the units, and both measuring lines redrawn in white.
    void saveSettings() override;
    virtual void languageChange();

private:
    // The shared body of the two tabs: a length in metres shown in the unit
    // of the combo box, and a unit change of the shown value.
    static void showLength(QLabel* label, int unit, double metres);
    static void changeUnit(QLabel* label, QComboBox* combo, int* unit, int index);
    static void whitenMeasuringLines();

    int m_LineUnit = 0;     // the unit of each shown value
    int m_PathUnit = 0;
};
