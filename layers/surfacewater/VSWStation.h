#pragma once

#include "framework/VObject.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

class SWStationData;
class XSWStationItem;
class ZSWStationData;

// The map visual of one surface-water station collection. Each legend group (station type or
// station group) is one textured actor with a square per displayed station, its labels batched
// into one label actor; arrows of the flow network join the stations, and the overlay holds the
// selection squares and the document and photo indicators. Stations crowding round the picked
// one are spread on a circle with leader lines. Sizes are screen pixels turned into world units
// at the layer's drawing height, so symbols keep their size at every zoom.
class VSWStation : public VObject
{
public:
    VSWStation(XSWStationItem* item, ZSWStationData* data);
    ~VSWStation() override;

    bool Build() override;
    bool Rebuild(bool option, bool render) override;
    // The station of the picked cell of a group actor, from the numbering of the last build;
    // empty for a prop that is no group actor or a cell it does not have.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    // Redraws the selection squares and indicators only.
    void refreshOverlay() override;
    void showFeatureProperties(const QString& stationID) override;
    // The pick cross on the station, in the canvas's highlight collection.
    void highlightFeature(const QString& stationID, bool render) override;
    // The yellow label of a probed station, in the canvas's probe collection; false when none
    // was shown.
    bool onFeaturePicked(const QString& stationID) override;
    void drawOverlay() override;
    virtual void drawDocumentIndicators();
    virtual void drawPhotoIndicators();

    // The map units per screen pixel at the drawing height, at least 0.1.
    double unitsPerPixel() const;
    // The height of all station geometry: -20 times the drawing layer.
    double drawingHeight() const;

    XSWStationItem* m_Item;
    ZSWStationData* m_Data;
    QMap<int, vtkProp*> m_GroupProps;   // legend group -> its symbol actor of the last build

private:
    // Puts every station back to its loaded position, groups the stations by legend group and
    // spreads the crowd round the picked station; done once per build for all groups.
    void prepareBuild();
    void spreadAroundPick();
    // The symbols and labels of one legend group; false when it has no station to draw.
    bool DrawGroup(int groupID);
    void DrawFlowNetwork();
    bool insideExtent(double x, double y) const;
    // Squares of half side 16 pixels over the displayed stations inside the extent that pass,
    // as one overlay actor.
    template <typename Condition>
    void drawOverlaySquares(vtkTexture* texture, const double color[3], Condition condition);

    double m_Extent[4] = { 0, 0, 0, 0 };                    // xmin, xmax, ymin, ymax of the build
    QHash<int, QVector<SWStationData*>> m_GroupStations;    // group -> its stations, in key order
    QHash<int, SWStationData*> m_StationsById;              // for the ends of the flow links
    QHash<int, QVector<QString>> m_GroupCells;              // group -> the station id of each cell
};
