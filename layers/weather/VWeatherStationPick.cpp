// What the weather-station visual does for a pick: the station of a picked cell, the pick cross,
// the yellow hover label and the station's rows in the property table.
#include "layers/weather/VWeatherStation.h"

#include "framework/SiteMarks.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/XWeatherStationPropertytable.h"
#include "layers/weather/ZWeatherStation.h"

QString VWeatherStation::pickedFeatureId(vtkProp* prop, vtkIdType cellId)
{
    if (!prop || cellId < 0)
        return QString();
    const QStringList& networkIDs = m_Data->m_NetworkList.m_IDs;
    // Only the actor recorded for network k matches. A prop matching no network, such as a
    // leader-line or label actor, yields an empty id.
    for (int k = 0; k < MaxNetworks && k < networkIDs.size(); ++k) {
        if (m_NetworkActors[k] != prop)
            continue;
        // The network's id is its list text read as an integer, and stations are matched against
        // it.
        const int networkID = networkIDs.at(k).toInt();
        vtkIdType count = 0;
        // The count must follow buildSymbols exactly: the same map order and the same OutOfView
        // test, so the cellId-th station found is the one whose square was cell cellId.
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
    const auto station = m_Data->m_Stations.constFind(stationID);
    if (station == m_Data->m_Stations.constEnd())
        return;
    const double p = pixelSize();
    double centre[3] = { station->DisplayX, station->DisplayY, drawingDepth() };
    // The highlight has the same size as the selection square, twice the half-width plus one pixel
    // on each side, placed at the displayed (possibly fanned-out) position.
    SiteMarks::highlight(centre, 2.0 * (halfWidth(p) + p), render);
}

bool VWeatherStation::onFeaturePicked(const QString& stationID)
{
    SiteMarks::clearHoverLabel();
    // Label display 3 shows no hover label; any earlier one is already cleared.
    if (m_Data->m_LabelDisplay == 3)
        return false;
    const double p = pixelSize();
    double anchor[3] = { 0.0, 0.0, drawingDepth() };
    QString text;
    const auto station = m_Data->m_Stations.constFind(stationID);
    if (station != m_Data->m_Stations.constEnd()) {
        text = labelText(*station);
        // The same horizontal offset as the map labels, raised by ten pixels. An unknown id passes
        // empty text anchored at the origin.
        anchor[0] = station->DisplayX + halfWidth(p) + (station->Selected ? 9.0 : 1.0) * p;
        anchor[1] = station->DisplayY + 10.0 * p;
    }
    return SiteMarks::showHoverLabel(text, anchor, p, m_Data->m_Opacity / 100.0);
}
