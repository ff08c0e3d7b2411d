// The gridded-map layer item's menu actions, the text export and "Zoom to", and the classes and rows
// of its legend (one row per value class, in the display unit).
#include "layers/grids/XRMItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/grids/MapBoxFlight.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XRMSymbolCheckListItem.h"
#include "layers/grids/ZRM.h"


void XRMItem::ZoomTo()
{
    if (!g_AppData || !m_RMData)
        return;
    g_AppData->m_Modified = true;
    const double* e = m_RMData->m_Extents;
    MapBoxFlight::flyTo(e[0], e[1], e[4], e[5]);
}

void XRMItem::ExportData()
{
    if (m_RMData)
        m_RMData->exportText(QString(), true);
}

const ClassificationParameters* XRMItem::legendClasses()
{
    return m_RMData ? m_RMData->activeClassification() : nullptr;
}

double XRMItem::legendValue(double value)
{
    int unit = m_RMData->m_GridData.unitID;
    QString label;
    m_RMData->toDisplayUnit(value, unit, label);
    return value;
}

XClassCheckListItem* XRMItem::makeLegendRow(int classIndex, const QString& text)
{
    return new XRMSymbolCheckListItem(classIndex, this, text);
}
