// The data-map layer item's menu entries and actions: the attribute table, the shapefile export,
// "Zoom to", and the legend rows (one per value class).
#include "layers/grids/XDMItem.h"

#include "app/GAppData.h"
#include "framework/MenuEntry.h"
#include "layers/grids/DataMapShapefileExport.h"
#include "layers/grids/MapBoxFlight.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMSymbolCheckListItem.h"
#include "layers/grids/ZDM.h"

#include <QMenu>

#include <algorithm>
#include <cfloat>

void XDMItem::addAttributeTableEntry(QMenu* menu, bool shown)
{
    MenuEntry::add(menu, ":/images/table.png", tr("Open Attribute Table"), this, &XDMItem::OpenAttributeTableSlot,
        shown);
}

bool XDMItem::zoomNeedsShownMap() const
{
    // Data maps answer true unconditionally.
    return true;
}

void XDMItem::ExportToShapefile()
{
    DataMapShapefileExport::FieldSet set;
    // A data type without a field set exports nothing and shows no message.
    if (m_DMData && DataMapShapefileExport::fieldSetOf(m_DMData->m_DataType, set))
        DataMapShapefileExport::exportShapefile(*m_DMData, set);
}

void XDMItem::OpenAttributeTableSlot()
{
    if (!m_DMData)
        return;
    openAttributeTable(QStringLiteral("XDMItem::OpenAttributeTable"),
        tr("Scatter Map Attributes [") + m_DMData->m_Name + QStringLiteral("]"), m_PickedID);
}

void XDMItem::ZoomToAllDMs()
{
    if (!g_AppData || !m_DMData)
        return;
    // The project is marked modified even when there are no sites to zoom to.
    g_AppData->m_Modified = true;
    if (m_DMData->m_Records.isEmpty())
        return;
    // The bounds start inverted, so the first record sets all four. A single site gives a box of
    // zero size.
    double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
    for (const DataMappingRecord& record : m_DMData->m_Records) {
        xmin = std::min(xmin, record.m_X);
        xmax = std::max(xmax, record.m_X);
        ymin = std::min(ymin, record.m_Y);
        ymax = std::max(ymax, record.m_Y);
    }
    MapBoxFlight::flyTo(xmin, ymin, xmax, ymax);
}

QString XDMItem::classLabel(int dataType, double lower, double upper)
{
    // Quality, soil and soil-gas values at or below 0 are non-detects.
    const bool nonDetects = dataType != ZDM::Production && dataType != ZDM::LevelElevation
        && dataType != ZDM::LevelDepth;
    // Each break is judged on its own. A quality class from 0 to 5 reads " ND to 5", while a
    // production class from 0 to 5 reads " 0 to 5".
    const QString low = nonDetects && lower <= 0.0 ? QStringLiteral("ND") : QString::number(lower, 'g', 6);
    const QString high = nonDetects && upper <= 0.0 ? QStringLiteral("ND") : QString::number(upper, 'g', 6);
    return QStringLiteral(" ") + low + QStringLiteral(" to ") + high;
}

const ClassificationParameters* XDMItem::legendClasses()
{
    // Null only without a data object. legendPixmap then builds no rows, so legendText below never
    // runs without m_DMData.
    return m_DMData ? &m_DMData->currentClasses() : nullptr;
}

QString XDMItem::legendText(double lower, double upper)
{
    return classLabel(m_DMData->m_DataType, lower, upper);
}

XClassCheckListItem* XDMItem::makeLegendRow(int classIndex, const QString& text)
{
    // The class index ties the row to its class in the classification.
    return new XDMSymbolCheckListItem(classIndex, this, text);
}
