#pragma once

#include "ui_XRangeDialog.h"

#include <QDialog>
#include <QString>

// "Range": a minimum and a maximum with a switch for a logarithmic scale
// between them and a button that restores the defaults. The caller sets the
// four numbers and the switch, calls setup(), runs the dialog and on
// acceptance reads m_Min, m_Max and the switch.
class XRangeDialog : public QDialog, public Ui::XRangeDialog
{
    Q_OBJECT
public:
    explicit XRangeDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Refuses a minimum above the maximum with a warning and stays open.
    void accept() override;

    double m_Min = 0.0;
    double m_Max = 0.0;
    double m_DefaultMin = 0.0;
    double m_DefaultMax = 0.0;

public slots:
    virtual void setup();
    virtual void defaultClicked();
    // A log scale needs positive values; only the edit that changed is tested.
    virtual void MinMaxChanged(const QString& value);
    virtual void languageChange();
};
