// The legend of a shapefile layer: one row under the item per class of its
// symbology with the class's picture and shown flag, and showing or hiding
// every class at once.
#include "layers/shapefiles/XShapeItem.h"

#include "app/XUtility.h"
#include "framework/XObjectList.h"
#include "layers/shapefiles/ShapeRecord.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/XShapeSymbolCheckListItem.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QPainter>

// Rebuilds the legend rows from scratch: old children are deleted, then one row is made per class
// of the current style. With no data, no rows remain.
void XShapeItem::legendPixmap()
{
    // The tree's m_Ready flag is held false while rows are deleted and added, then restored to its
    // earlier value, so a tree that was not ready stays not ready.
    auto* tree = qobject_cast<XObjectList*>(treeWidget());
    const bool ready = tree && tree->m_Ready;
    if (tree)
        tree->m_Ready = false;
    deleteChildren();
    if (m_ShapeData) {
        const ZSymbolData& symbology = *m_ShapeData->m_Symbology;
        auto addRow = [this](int style, int index, const QString& label, const QColor& fill) {
            auto* row = new XShapeSymbolCheckListItem(style, index, this, label);
            row->setData(0, Qt::DecorationRole, SymbolPixmap(Qt::black, fill));
            // The check box follows the stored shown flag. m_Live is set only afterwards, and
            // XShapeSymbolCheckListItem::setVisible redraws only for live rows.
            row->syncCheckState();
            row->m_Live = true;
        };
        if (symbology.m_ShowType == 1) {
            // For unique values, the row count is the smallest of m_UniqueValueCount and the sizes
            // of the value and colour lists, so neither list is read past its end.
            const int count = std::min(symbology.m_UniqueValues.size(), symbology.m_UniqueColors.size());
            for (int i = 0; i < std::min<int>(int(symbology.m_UniqueValueCount), count); ++i)
                addRow(1, i, symbology.m_UniqueValues.at(i).simplified(), symbology.m_UniqueColors.at(i));
        } else if (symbology.m_ShowType == 2) {
            // For graduated values, each row spans two neighbouring break values in the colour of
            // its lower break. So 4 breaks 0, 10, 20, 30 give 3 rows: "0 to 10", "10 to 20", "20
            // to 30". Rows also stop at the end of the colour list.
            const int breaks = std::min<int>(int(symbology.m_ClassCount), symbology.m_GraduateValues.size());
            for (int i = 0; i + 1 < breaks && i < symbology.m_GraduateColors.size(); ++i) {
                addRow(2, i,
                    QStringLiteral(" ") + symbology.m_GraduateValues.at(i).simplified() + QStringLiteral(" to ")
                        + symbology.m_GraduateValues.at(i + 1).simplified(),
                    symbology.m_GraduateColors.at(i));
            }
        } else {
            // Any other style is a single symbol: one row at index 0 in the layer's symbol colour.
            addRow(0, 0, symbology.m_SingleSymbolLabel, m_ShapeData->m_SymbolColor);
        }
    }
    if (tree)
        tree->m_Ready = ready;
}

QPixmap XShapeItem::SymbolPixmap(const QColor& outline, const QColor& fill) const
{
    // The picture is 17 by 15 and white. Shapes of any other type, or no data, leave it blank.
    QPixmap pixmap(17, 15);
    pixmap.fill(Qt::white);
    const int type = m_ShapeData ? m_ShapeData->m_ShapeType : -1;
    QPainter painter(&pixmap);
    if (ShapeRecord::isPointType(type) || ShapeRecord::isPolygonType(type)) {
        painter.setPen(QPen(outline, 1, Qt::SolidLine));
        painter.setBrush(fill);
        // The square runs from (1,1) to (14,14) with a one-pixel outline, always black as called
        // from legendPixmap.
        painter.drawPolygon(QPolygon({ QPoint(1, 1), QPoint(14, 1), QPoint(14, 14), QPoint(1, 14) }));
    } else if (ShapeRecord::isPolyLineType(type)) {
        // A line is drawn only in the fill colour; the outline colour is not used.
        painter.setPen(QPen(fill, 4, Qt::SolidLine));
        painter.drawLine(0, 7, 14, 7);
    }
    return pixmap;
}

// Writes the same shown flag, 1 or 0, to every class of the style in use. The flags of the other
// styles are kept.
void XShapeItem::SetAllShapeTypesVisible(bool visible)
{
    if (!m_ShapeData)
        return;
    ZSymbolData& symbology = *m_ShapeData->m_Symbology;
    const qint32 flag = visible ? 1 : 0;
    if (symbology.m_ShowType == 1)
        symbology.m_UniqueVisible.fill(flag);
    else if (symbology.m_ShowType == 2)
        symbology.m_GraduateVisible.fill(flag);
    else
        symbology.m_SingleSymbolVisible = flag;
    Redraw(true);
}

void XShapeItem::showAllShapeTypes()
{
    SetAllShapeTypesVisible(true);
    // The rows are rebuilt so that their check boxes take the new flags.
    legendPixmap();
    UpdateOnMapLegend();
}

void XShapeItem::hideAllShapeTypes()
{
    SetAllShapeTypesVisible(false);
    // The pick on the layer's visual is released before the rows are rebuilt.
    XUtility::releasePick(m_ShapeVisual, true);
    legendPixmap();
    UpdateOnMapLegend();
}
