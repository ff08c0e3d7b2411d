#pragma once

#include "layers/grids/XMapSettingTable.h"

#include <QPair>
#include <QString>
#include <QVector>

// The Settings dock's table of a classed grid layer (the gridded maps and the vegetation index):
// the General section opens with the name, Opacity, Layer, Display Type and Colors in rows 1 to 5
// and holds a Pickable row; its open state and that of an observation span section are the data
// object's first two section flags. A new display type aggregates the layer again.
class GridSettingTable : public XMapSettingTable
{
    Q_OBJECT
public:
    enum GridRow { OpacityRow = 2, LayerRow, DisplayTypeRow, ColorsRow };

protected:
    // The section title rows: General in row 0, the legend's, and the span's (-1 for none).
    GridSettingTable(XObjectItem* item, int rowCount, int legendSectionRow, int spanSectionRow, int pickableRow,
                     QWidget* parent);

    // The name, Opacity, Layer, Display Type (the entries, the current one by its code) and Colors rows.
    void addGridRows(int layer, const QVector<QPair<QString, int>>& displayTypes, int displayType);
    // An edit of Opacity, Layer, Display Type or Pickable applied; false for another row.
    bool applyGridRow(int row, int& layer, qint32& displayType);
    // The data object's section flags (the General section's first, the span's second); null
    // without a data object.
    virtual bool* sectionOpen() const = 0;
    // The layer aggregated again for a new display type.
    virtual void aggregateDisplayType() = 0;

    bool* sectionFlag(int sectionRow) const override;

private:
    XObjectItem* m_Grid;
    int m_LegendSectionRow;
    int m_SpanSectionRow;
    int m_PickableRow;
};
