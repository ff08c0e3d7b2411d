// What the weather-station visual does for a pick: the station of a picked cell, the pick cross,
// the yellow hover label and the station's rows in the property table.
#include "layers/weather/VWeatherStation.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/labelQuads.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/XWeatherStationPropertytable.h"
#include "layers/weather/ZWeatherStation.h"

#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

QString VWeatherStation::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    if (!prop || cellId < 0)
        return QString();
    const QStringList& networkIDs = m_Data->m_NetworkList.m_IDs;
    for (int k = 0; k < MaxNetworks && k < networkIDs.size(); ++k) {
        if (m_NetworkActors[k] != prop)
            continue;
        const int networkID = networkIDs.at(k).toInt();
        vtkIdType count = 0;
        for (const WeatherStationRecord& station : qAsConst(m_Data->m_Stations)) {
            if (station.OutOfView || station.NetworkID != networkID)
                continue;
            if (count++ == cellId)
                return QString::number(station.StationID);
        }
    }
    return QString();
}

void VWeatherStation::refreshActors()
{
    refreshPointLayerActors();
}

void VWeatherStation::showFeatureProperties(const QString& stationID)
{
    if (auto* table = m_Item ? qobject_cast<XWeatherStationPropertytable*>(m_Item->m_PropertyTable) : nullptr)
        table->showStation(stationID.toInt());
}

void VWeatherStation::highlightFeature(const QString& stationID, bool render)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return;
    const auto station = m_Data->m_Stations.constFind(stationID);
    if (station == m_Data->m_Stations.constEnd())
        return;
    vtkPropCollection* marks = g_AppData->m_Canvas->m_HighlightProps;
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    marks->RemoveAllItems();
    const double p = pixelSize();
    double centre[3] = { station->DisplayX, station->DisplayY, drawingDepth() };
    double white[3] = { 1, 1, 1 };
    addIcon(marks, centre, 2.0 * (halfWidth(p) + p),
        g_AppData->m_SelectionCrossTexture, white, 0.95);
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

bool VWeatherStation::onFeaturePicked(const QString& stationID)
{
    if (!g_AppData || !g_AppData->m_Canvas)
        return false;
    vtkPropCollection* hover = g_AppData->m_Canvas->m_ProbeProps;
    XUtility::removePropsFromRenderer(hover, g_AppData->m_Renderer, false);
    if (m_Data->m_LabelDisplay == 3)
        return false;
    bool shown = false;
    const auto station = m_Data->m_Stations.constFind(stationID);
    if (station != m_Data->m_Stations.constEnd()) {
        const QString text = labelText(*station);
        if (!text.isEmpty()) {
            const double p = pixelSize();
            double anchor[3] = { station->DisplayX + halfWidth(p) + (station->Selected ? 9.0 : 1.0) * p,
                station->DisplayY + 10.0 * p, drawingDepth() };
            double yellow[3] = { 1, 1, 0 };
            addTextLabel(hover, text, anchor, p, g_AppData->m_Font, g_AppData->m_FontTexture, yellow,
                m_Data->m_Opacity / 100.0);
            XUtility::addPropsToRenderer(hover, g_AppData->m_Renderer, false);
            shown = true;
        }
    }
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
    return shown;
}
