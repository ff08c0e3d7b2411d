#pragma once

#include "framework/VObject.h"

#include <QString>

class WeatherStationRecord;
class XWeatherStationItem;
class ZWeatherStation;

// The map visual of one weather-station collection: per network one textured grid with a square
// per station in view and one label actor, the fan-out of the stations crowding round the picked
// one with its leader lines, selection squares in the overlay, the pick cross and the hover
// label. Sizes are screen pixels turned into map units at the drawing depth, so every redraw
// rebuilds all actors.
class VWeatherStation : public VObject
{
public:
    static constexpr int MaxNetworks = 100;

    VWeatherStation(XWeatherStationItem* item, ZWeatherStation* data);

    bool Build() override;
    // Rebuilds everything from the collection; always true.
    bool Rebuild(bool option, bool render) override;
    // The station of the picked cell of a network actor: the cellId-th station of that network
    // in view, in map order; empty for any other prop.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    void refreshOverlay() override;
    void showFeatureProperties(const QString& stationID) override;
    void highlightFeature(const QString& stationID, bool render) override;
    // The yellow hover label; false when nothing was shown.
    bool onFeaturePicked(const QString& stationID) override;
    // Selection squares of the selected, displayed stations in view.
    void drawOverlay() override;
    // Symbols and labels of every visible network, after the fan-out.
    virtual void buildSymbols();

    // Whether the zoom lets the collection be drawn: a pixel under 500 map units, or under 5000
    // for fewer than 10000 stations.
    bool isDrawable() const;
    // The label of a station by the collection's label field, simplified.
    QString labelText(const WeatherStationRecord& station) const;
    // The drawing depth: -20 times the layer, in single precision.
    double drawingDepth() const;
    // The symbol half-width in map units at pixel size p.
    double halfWidth(double p) const;
    // Map units per screen pixel at the drawing depth (unclamped).
    double rawPixelSize() const;
    // The same, at least 0.1.
    double pixelSize() const;

    XWeatherStationItem* m_Item;
    ZWeatherStation* m_Data;
    vtkProp* m_NetworkActors[MaxNetworks] = {};   // network position -> its symbol actor, or null

private:
    // Places the crowd round the picked station on a ring and draws the leader lines.
    void fanOut(double p, double z);
    // Whether labels are drawn at this pixel size.
    bool labelsOn(double p) const;
};
