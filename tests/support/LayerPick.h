#pragma once

#include <QString>

class XObjectItem;

// A feature picked on the map for tests without one: in the layer of a tree item (which gets a plain
// visual of its own when it has none, so that its picks can be told from other layers'), or in
// another layer. The application state (g_AppData) must exist.
class LayerPick
{
public:
    LayerPick() = delete;

    // The feature becomes the application's pick, owned by the item's layer.
    static void inLayer(XObjectItem* item, const QString& featureID);
    // The feature becomes the application's pick, owned by no layer of the test.
    static void elsewhere(const QString& featureID);
    // No feature is picked.
    static void none();
};
