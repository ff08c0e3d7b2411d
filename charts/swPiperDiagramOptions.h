#pragma once

#include "ui_swPiperDiagramOptions.h"

#include <QDialog>

class PiperOptions;

// "Piper Diagram Options": colours, frame weight, symbols, highlight
// outline, legend switches and grid lines of one Piper diagram, edited over a
// PiperOptions record. The dialog keeps no copy of the record: SetData fills
// the widgets, GetData writes them back, and fields it does not show are left
// alone. The form's widgets are public so that callers can hide or relabel them.
class swPiperDiagramOptions : public QDialog, public Ui::swPiperDiagramOptions
{
    Q_OBJECT
public:
    explicit swPiperDiagramOptions(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void OKClicked();
    // Fills the six colour pickers with their standard colours.
    virtual void init();
    virtual void SetData(PiperOptions* pData);
    virtual void GetData(PiperOptions* pData);
    // Applies the form's texts again; the line-style lists show the form's
    // style names in place of the line samples.
    virtual void languageChange();
};
