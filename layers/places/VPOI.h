#pragma once

#include "framework/VObject.h"

#include <QList>
#include <QString>

#include <vtkSmartPointer.h>

class POIRecord;
class XPOIItem;
class ZPOI;
class vtkTexture;

// The map visual of one place collection: one textured actor of 16-pixel
// icons of the collection's symbol for the places that are on and in view,
// one actor of their labels, the pick cross and the yellow hover label.
// Sizes are screen pixels turned into map units at the drawing height, so
// every redraw rebuilds the actors.
class VPOI : public VObject
{
public:
    // Map units per pixel from which nothing is drawn unless labels show
    // "Always", and below which labels shown "When Zoomed In" appear.
    static constexpr double DrawLimit = 200.0;
    static constexpr double LabelLimit = 7.0;

    VPOI(XPOIItem* item, ZPOI* places);

    bool Build() override;
    // Empties the layer and, when the scale allows, builds it again; always true.
    bool Rebuild(bool option, bool render) override;
    // The icons and labels of the places that are on and in view.
    void rebuildGlyphs();
    // The index of the place under the picked icon cell, as decimal text.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    void showFeatureProperties(const QString& id) override;
    void highlightFeature(const QString& id, bool render) override;
    // The yellow label of the place; false when nothing was shown.
    bool onFeaturePicked(const QString& id) override;

    QString labelText(const POIRecord& place) const;
    double drawingHeight() const;
    // Map units per pixel at the drawing height, at least 0.1.
    double pixelSize() const;

    XPOIItem* m_Item;
    ZPOI* m_Places;
    QList<vtkProp*> m_Actors;       // made by the last build, the icon actor first

private:
    bool isDrawable() const;
    // Sets the places' outside and drawn flags for the current view; the
    // number of drawn places.
    int markPlaces();
    // The index of the place, or -1 when it names none.
    int placeIndex(const QString& id) const;
    vtkTexture* symbolTexture();

    vtkSmartPointer<vtkTexture> m_Texture;  // of m_TextureSymbol
    QString m_TextureSymbol;
};
