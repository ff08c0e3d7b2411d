#pragma once

#include "framework/VObject.h"

#include <QHash>
#include <QString>
#include <QVector>

class DBGetMappedListWithSymbol;
class WellData;
class XStationItem;
class ZStationData;

// The map visual of one well collection. Each legend class of the current
// category is one textured actor holding a square per well (one poly data
// per class however many wells it has), with its name and level labels
// batched into two label actors. Around the symbols it draws the selection,
// period, document, photo and lithology marks, the pick cross, the probe
// label, and spreads the wells crowding round the picked well on a circle
// with leader lines. Sizes are screen pixels turned into world units at the
// layer's drawing height, so symbols keep their size at every zoom.
class VStation : public VObject
{
public:
    static constexpr int ClassCount = 100;

    VStation(XStationItem* item, ZStationData* data);
    ~VStation() override;

    bool Rebuild(bool option, bool render) override;
    bool Build() override;
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    void refreshOverlay() override;
    void showFeatureProperties(const QString& featureId) override;
    void highlightFeature(const QString& featureId, bool render) override;
    bool onFeaturePicked(const QString& featureId) override;
    void drawOverlay() override;
    virtual void drawPeriodMarks();
    virtual void drawDocumentMarks();
    virtual void drawPhotoMarks();
    virtual void drawLithologyMarks();

    // The actor, labels and leader lines of one legend class; false when no
    // well of the collection has that class.
    bool buildWellGeometry(int classCode);
    // The class whose actor the prop is; 0 when none.
    int classOfActor(vtkProp* prop) const;
    QString labelText(const WellData& well) const;

    // The lookup list of a legend category (0 to 4), null for any other.
    static DBGetMappedListWithSymbol* lookupList(int category);
    // The well's class code in the legend category; -1 outside 0 to 4.
    static int classCode(const WellData& well, int category);

    XStationItem* m_Item;
    ZStationData* m_Data;
    vtkProp* m_ClassActors[ClassCount];

private:
    double drawingHeight() const;
    double unitsPerPixel() const;
    double labelScale() const;
    // Groups the wells by class and places the crowd round the picked well
    // once per build; every class's geometry reads the result.
    void prepareBuild();
    void spreadAroundPick(double u, double z);
    // Squares over the displayed wells inside the extent that meet the
    // condition, into the overlay collection.
    template <typename Condition>
    void drawMarks(vtkTexture* texture, const double color[3], Condition condition);

    double m_Extent[4] = { 0, 0, 0, 0 };            // xmin, xmax, ymin, ymax of the last build
    QHash<int, QVector<WellData*>> m_ClassWells;    // class code -> its wells, in well-ID order
    QVector<QString> m_CellWells[ClassCount];       // per class: the well id of each symbol cell
    QHash<int, double> m_PeriodLevels;              // well id -> its current-period level
};
