#pragma once

#include "framework/XBaseTableModel.h"

#include <QList>

class ZObjectData;

// The attribute table of a layer: one row per record, one column per
// attribute, filled by the layer's data object (ZObjectData::FillAttributeTable)
// and read-only. It can write itself to a spreadsheet workbook.
class AttributeTableModel : public XBaseTableModel
{
    Q_OBJECT
public:
    // Fills the model from the data object inside a model reset.
    explicit AttributeTableModel(ZObjectData* data);

    // One column per header text.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Fills the model again; true.
    bool refresh() override;
    // The table is read-only: every edit is refused.
    bool validate(const QModelIndex& index, const QVariant& value) override;

    // Asks for a workbook file and writes the table to its sheet "Sheet1":
    // a header row, then the rows in model order; hidden columns are
    // skipped, numeric columns written as numbers. The saved file is opened
    // with the desktop's application.
    void exportToExcel();

    int m_LatitudeColumn = -1;      // latitude in decimal degrees (WGS 84); -1 when none
    int m_LongitudeColumn = -1;
    int m_IdColumn = -1;            // the feature id the layer and the map use; -1 when none
    QList<int> m_HiddenColumns;     // hidden by the view, skipped by the export
    QList<int> m_NumericColumns;    // written as numbers by the export
    ZObjectData* m_Data;            // not owned

private:
    void fill();
};
