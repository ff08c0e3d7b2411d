// The demo Piper layer of the map tests, made through its folder.
#include "support/PiperTestLayer.h"

#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QDateTime>

void PiperTestLayer::answerWithDemoArea()
{
    XPiperFolder::setLayerDialog([](ZPiper* data) {
        data->m_DataType = 2;
        data->m_MinLongitude = -122.5;
        data->m_MaxLongitude = -121.0;
        data->m_MinLatitude = 38.0;
        data->m_MaxLatitude = 40.0;
        data->m_StartDate = QDateTime(QDate(1950, 1, 1), QTime(0, 0));
        data->m_EndDate = QDateTime(QDate(2040, 1, 1), QTime(0, 0));
        return true;
    });
}

void PiperTestLayer::restoreDialog()
{
    // A default-constructed LayerDialog replaces the demo callback.
    XPiperFolder::setLayerDialog(XPiperFolder::LayerDialog());
}

XPiperItem* PiperTestLayer::add(XPiperFolder* folder)
{
    if (!folder)
        return nullptr;
    // When AddXItem leaves the child count unchanged the result is null; otherwise the new layer
    // is the last child, and the cast gives null if that is not an XPiperItem.
    const int before = folder->childCount();
    folder->AddXItem();
    if (folder->childCount() == before)
        return nullptr;
    return dynamic_cast<XPiperItem*>(folder->child(folder->childCount() - 1));
}
