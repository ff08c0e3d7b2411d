/*
 * Fills the shapefile layer's property table from its data object and lets the heading row fold
 * the attribute rows. showRecord rebuilds every row for one record: the heading goes in row 0 and
 * field i in row i + 1, and all rows are opened or closed by the data object's
 * m_FeatureDataExpanded flag. CellClicked flips that same flag, so the open or closed state
 * carries over to the next record shown.
 */
#include "layers/shapefiles/XShapefilePropertyTable.h"

#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/ZShapeData.h"

#include <QHeaderView>
#include <QPixmap>

XShapefilePropertyTable::XShapefilePropertyTable(XShapeItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setRowCount(0);
    setColumns(tr("Property"), tr("Value"));
    connect(this, &QTableWidget::cellClicked, this, &XShapefilePropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

void XShapefilePropertyTable::showRecord(int recordIndex)
{
    // A table with no layer, or a layer with no data object, keeps the rows it already has.
    const ZShapeData* data = m_Item ? m_Item->m_ShapeData : nullptr;
    if (!data)
        return;
    m_FeatureId = QString::number(recordIndex);
    clearContents();
    // A negative field count gives only the heading row.
    const int fields = std::max(data->m_FieldCount, 0);
    setRowCount(fields + 1);
    const bool open = data->m_FeatureDataExpanded;
    setSectionItem(0, tr("Feature Data"), open);
    setRowHidden(0, false);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int i = 0; i < fields; ++i) {
        // A field count above the length of the stored field list gives rows with empty names.
        const QString name = i < data->m_Fields.size() ? data->m_Fields.at(i).m_Name : QString();
        setReadOnlyItem(i + 1, 0, name, open, &nothing);
        setReadOnlyItem(i + 1, 1, data->attributeValue(i, recordIndex).simplified(), open);
    }
    resizeRowsToContents();
}

void XShapefilePropertyTable::CellClicked(int row, int column)
{
    ZShapeData* data = m_Item ? m_Item->m_ShapeData : nullptr;
    // Only the heading cell in column 0 toggles the section; clicks on any other cell do nothing.
    if (row != 0 || column != 0 || !data || rowCount() == 0)
        return;
    data->m_FeatureDataExpanded = !data->m_FeatureDataExpanded;
    setSectionIndicator(0, data->m_FeatureDataExpanded);
    for (int r = 1; r < rowCount(); ++r)
        setRowHidden(r, !data->m_FeatureDataExpanded);
}
