// What the station visual does for a pick: the station of a picked cell from the numbering the
// build kept, the pick cross, the yellow probe label and the station's row in the property table.
#include "layers/surfacewater/VSWStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/SiteMarks.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationPropertyTable.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <vtkPropCollection.h>

QString VSWStation::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    for (auto it = m_GroupProps.cbegin(); it != m_GroupProps.cend(); ++it) {
        if (it.value() != prop)
            continue;
        const QVector<QString> cells = m_GroupCells.value(it.key());
        return cellId >= 0 && cellId < cells.size() ? cells.at(int(cellId)) : QString();
    }
    return QString();
}

void VSWStation::refreshActors()
{
    refreshPointLayerActors();
}

void VSWStation::showFeatureProperties(const QString& stationID)
{
    if (auto* table = m_Item ? qobject_cast<XSWStationPropertyTable*>(m_Item->m_PropertyTable) : nullptr)
        table->showFeature(stationID);
}

void VSWStation::highlightFeature(const QString& stationID, bool render)
{
    const auto station = m_Data->m_Stations.constFind(ZSWStationData::stationKey(stationID));
    if (station == m_Data->m_Stations.constEnd()) {
        // An unknown station only takes the cross off the map.
        if (g_AppData && g_AppData->m_Canvas)
            XUtility::removePropsFromRenderer(g_AppData->m_Canvas->m_HighlightProps, g_AppData->m_Renderer, render);
        return;
    }
    double centre[3] = { station->MapX, station->MapY, drawingHeight() };
    SiteMarks::highlight(centre, 16.0 * unitsPerPixel(), render);
}

bool VSWStation::onFeaturePicked(const QString& stationID)
{
    if (m_Data->m_LabelDisplay == 3)
        return false;
    SiteMarks::clearHoverLabel();
    const double p = unitsPerPixel();
    double anchor[3] = { 0.0, 0.0, drawingHeight() };
    QString label;
    const auto station = m_Data->m_Stations.constFind(ZSWStationData::stationKey(stationID));
    if (station != m_Data->m_Stations.constEnd()) {
        label = m_Data->GetStationLabel(*station);
        anchor[0] = station->MapX + (station->Selected ? 16.0 : 8.0) * p;
        anchor[1] = station->MapY + 10.0 * p;
    }
    return SiteMarks::showHoverLabel(label, anchor, p, std::min(m_Data->m_Opacity / 100.0, 1.0));
}
