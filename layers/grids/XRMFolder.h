#pragma once

#include "framework/XStateFolder.h"

class XRMItem;

// The "Raster Maps" folder (type 3021, key "Gridded Map"): gridded-map layers, made through the
// creation dialog or read from a project. It passes time-period changes to its layers and tells
// the main window how many of them show the View menu's current time step. Its expanded and shown
// state is entry 23 of the application state's folder arrays.
class XRMFolder : public XStateFolder
{
    Q_OBJECT
public:
    XRMFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // Every layer's legend rows anew, and the pick of a layer announced again.
    void setTimePeriod(int periodId) override;
    // A layer from a project stream: the display name, the third type string and the class key,
    // then the family's data object. An unknown class key, or a layer not built, is dropped.
    void restoreItem(QDataStream& in) override;

    // The layers checked up to the root that show the current time step (display type 2 or 3).
    int countTimeStepItems();

public slots:
    // "Add...": asks to save an untitled project first, runs the creation dialog and makes the
    // layer of the chosen data type. A layer that could not be built takes its stored steps along.
    void AddXItem() override;
    // "Import...": a rectilinear grid layer from a grid text file, after the request to save an
    // untitled project; a file that was not imported leaves no layer.
    void ImportXItem() override;

private:
    // A new layer into the tree with its usage line, or deleted with its stored steps when it
    // could not be built.
    void adoptLayer(XRMItem* item, const QString& usageLine);
};
