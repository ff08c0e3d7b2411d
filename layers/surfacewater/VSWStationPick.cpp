// What the station visual does for a pick: the station of a picked cell from the numbering the
// build kept, the pick cross, the yellow probe label and the station's row in the property table.
#include "layers/surfacewater/VSWStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/labelQuads.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/XSWStationPropertyTable.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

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
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    vtkPropCollection* marks = g_AppData->m_Canvas->m_HighlightProps;
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    const auto station = m_Data->m_Stations.constFind(ZSWStationData::stationKey(stationID));
    if (station != m_Data->m_Stations.constEnd()) {
        double centre[3] = { station->MapX, station->MapY, drawingHeight() };
        double white[3] = { 1, 1, 1 };
        addIcon(marks, centre, 16.0 * unitsPerPixel(), g_AppData->m_SelectionCrossTexture, white, 0.95);
    }
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

bool VSWStation::onFeaturePicked(const QString& stationID)
{
    if (m_Data->m_LabelDisplay == 3 || !g_AppData || !g_AppData->m_Canvas)
        return false;
    vtkPropCollection* probe = g_AppData->m_Canvas->m_ProbeProps;
    XUtility::removePropsFromRenderer(probe, g_AppData->m_Renderer, false);
    bool shown = false;
    const auto station = m_Data->m_Stations.constFind(ZSWStationData::stationKey(stationID));
    if (station != m_Data->m_Stations.constEnd()) {
        const QString label = m_Data->GetStationLabel(*station);
        if (!label.isEmpty()) {
            const double p = unitsPerPixel();
            double anchor[3] = { station->MapX + (station->Selected ? 16.0 : 8.0) * p, station->MapY + 10.0 * p,
                drawingHeight() };
            double yellow[3] = { 1, 1, 0 };
            addTextLabel(probe, label, anchor, p, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
                std::min(m_Data->m_Opacity / 100.0, 1.0));
            XUtility::addPropsToRenderer(probe, g_AppData->m_Renderer, false);
            shown = true;
        }
    }
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
    return shown;
}
