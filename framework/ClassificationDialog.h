#pragma once

#include "framework/ClassificationParameters.h"
#include "framework/XDialog.h"
#include "ui_ClassificationDialog.h"

// "Classify": the four inputs of the ramp builder (number of classes,
// minimum, maximum, logarithmic spacing) edited on a copy of a
// classification. It builds nothing; the caller reads m_Parameters after
// the dialog was accepted.
class ClassificationDialog : public XDialog, public Ui::ClassificationDialog
{
    Q_OBJECT
public:
    ClassificationDialog(const ClassificationParameters& parameters, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());

    ClassificationParameters m_Parameters;

public slots:
    virtual void languageChange();
    // Restores the default count and range and clears the logarithmic switch.
    virtual void DefaultClicked();
    // Refuses a minimum above the maximum with a warning and stays open.
    void accept() override;
    // The logarithmic switch is offered only for two positive values.
    virtual void MinMaxChanged();

private:
    void selectClassCount(int count);
};
