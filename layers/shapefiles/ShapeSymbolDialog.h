#pragma once

#include "ui_ShapeSymbolDialog.h"

#include <QDialog>

#include <memory>

class QResizeEvent;
class ZShapeData;
class ZSymbolData;

// "Symbology": the three styles of a shapefile layer's symbology on three
// pages (single symbol, unique values, graduated colours). The dialog edits
// a working copy of the layer's record with the record's rules and on OK
// writes every page's choices back into the layer's own record and fill
// colour; Cancel leaves the layer as it was.
//
// The opener constructs it, shows it, calls fillColorRampList and
// showFillColor, sets m_Initialized and runs it; until m_Initialized is set
// the slots that rebuild the tables do nothing.
class ShapeSymbolDialog : public QDialog, public Ui::ShapeSymbolDialogBase
{
    Q_OBJECT
public:
    ShapeSymbolDialog(ZShapeData* data, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ShapeSymbolDialog() override;

    // The 58 ramp previews at the list's width; selects the ramp the record
    // had when the dialog opened.
    void fillColorRampList();
    // Paints the swatch in the layer's fill colour.
    void showFillColor();

    ZShapeData* m_ShapeData;                    // not owned
    std::unique_ptr<ZSymbolData> m_SymbolData;  // the working copy
    bool m_SortDescending = false;              // order of the unique-value table
    bool m_Initialized = false;

public slots:
    // Refuses an empty table of the chosen style; otherwise writes the record.
    void accept() override;
    virtual void valueFieldChanged(int field);
    virtual void showTypeChanged(int type);
    virtual void colorSchemeChanged(int scheme);
    virtual void FillColorButtonReleased();
    virtual void Table1dblClicked(int row, int col);
    virtual void Table1HeaderClicked(int col);
    virtual void RangeClicked();
    virtual void Table2dblClicked(int row, int col);
    virtual void Table2ValueChanged(int row, int col);
    virtual void classesChanged(int classes);
    virtual void GraduateValueChanged(int Entry);
    virtual void normalizationChanged(int field);
    virtual void ColorRampChanged(int iColorRamp);
    virtual void PopulateGraduatedColors();
    virtual void PopulateGraduatedValues();
    virtual void languageChange();

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Fills the lists, the tables and the swatch-free parts of the form from
    // the working copy.
    void fillForm();
    // The unique-value table from the copy's entries; numeric fields sort by
    // number.
    void fillUniqueTable(bool collapseTexts, bool numeric);
    // The graduated table from the copy's breaks, one row per class count.
    void fillGraduatedTable();
    // Recomputes the data range for the chosen fields, then the breaks, the
    // colours and the table.
    void rebuildGraduated();
    void sortUniqueTable();
    // Offers a new colour for a "Symbol" cell.
    void chooseCellColor(QTableWidget* table, int row, int col);
    // Whether value-field position f names a field of type "N" or "F".
    bool isNumericField(int fieldPosition) const;
    // The attribute field named by the graduated value list; -1 for none.
    int graduatedValueColumn() const;
};
