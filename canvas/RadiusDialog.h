#pragma once

#include "framework/XDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for the search radius of the within-radius selections: a positive
// number and its unit (combo index = unit code of XUtility::convertLength:
// 0 metres, 1 kilometres, 2 feet, 3 miles). The last accepted radius and
// unit live in the application state; callers read them after acceptance.
class RadiusDialog : public XDialog
{
    Q_OBJECT
public:
    RadiusDialog(QWidget* parent, Qt::WindowFlags flags);

    // Restores the saved place and shows the last radius in its unit.
    virtual void initialize();

    QLineEdit* m_RadiusEdit;
    QComboBox* m_UnitCombo;
    QPushButton* m_OKButton;
    QPushButton* m_CancelButton;

public slots:
    // Converts the shown radius into the chosen unit.
    virtual void unitChanged(int index);
    // Stores radius, unit and place, and accepts; a radius that is no
    // positive number is refused with a message.
    virtual void OKClicked();
    virtual void CancelClicked();

private:
    // The shown radius when it is a number greater than 0; otherwise the
    // warning is shown and false answered.
    bool shownRadius(double* radius);

    int m_Unit = 3;     // the unit of the value shown
};
