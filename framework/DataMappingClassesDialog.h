#pragma once

#include "framework/ClassificationParameters.h"
#include "framework/XDialog.h"
#include "ui_DataMappingClassesDialog.h"

class QResizeEvent;

// "Classes": the editor of a layer's classification. A table of the breaks
// (colour, value) in ascending order, a colour-ramp chooser, and buttons to
// rebuild the classes from a count and range, add and delete breaks, and
// save or import the classification as a colour-class file. The caller
// hands in a copy with setParameters, runs the dialog modally and on
// acceptance takes m_Parameters back.
class DataMappingClassesDialog : public XDialog, public Ui::DataMappingClassesDialog
{
    Q_OBJECT
public:
    explicit DataMappingClassesDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Takes the classification, selects its ramp, fills the table and
    // restores the saved window place.
    void setParameters(ClassificationParameters parameters);

    // The tag that opens a colour-class file, before the stored classification.
    static const QString FileTag;

    ClassificationParameters m_Parameters;
    bool m_Initialised = false;     // setParameters has run

public slots:
    virtual void languageChange();
    // Redraws the ramp pictures at the new width once initialised.
    void resizeEvent(QResizeEvent* event) override;
    virtual void SetupColorRampComboBox();
    // Recolours the breaks along the chosen ramp while the dialog is shown.
    virtual void ColorRampChanged(int index);
    virtual void ClassifyClicked();
    virtual void AddClicked();
    virtual void DeleteClicked();
    // A double click on a colour cell offers a new colour for that break.
    virtual void CellDoubleClicked(int row, int column);
    // An edited value moves that break.
    virtual void CellChanged(int row, int column);
    virtual void initialize();
    // Keeps the window place and accepts.
    void accept() override;
    virtual void SaveParameter();
    virtual void ReadParameter();

private:
    void fillTable();
    // The break shown in that row: the row-th in ascending order, so that
    // equal values are told apart by their place.
    QMultiMap<double, QColor>::iterator breakAt(int row);
    int breakPosition(QMultiMap<double, QColor>::const_iterator it) const;
};
