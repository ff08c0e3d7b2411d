#pragma once

#include "charts/XPickingZoomer.h"

#include <QPointer>

// The zoomer of a site viewer's time-series chart whose right click takes the axis scales of the
// viewer the chart's layer item has open, and whose click that ends no drag picks the nearest site
// curve with or without modifier keys. Item is the layer item, Viewer its viewer dialog (with
// UpdateAxisScales()); the derived zoomer names which of the item's viewers it serves.
template <class Item, class Viewer>
class SiteChartZoomer : public XPickingZoomer
{
public:
    using OpenViewer = QPointer<Viewer> Item::*;

    SiteChartZoomer(QWidget* canvas, OpenViewer openViewer)
        : XPickingZoomer(canvas)
        , m_OpenViewer(openViewer)
    {
    }

    Item* m_Item = nullptr;  // set by the chart

protected:
    void rescaleToData() override
    {
        if (Viewer* viewer = m_Item ? (m_Item->*m_OpenViewer).data() : nullptr)
            viewer->UpdateAxisScales();
    }

    std::optional<bool> modifierClick(Qt::KeyboardModifiers, QMouseEvent* mouse, QObject* object,
                                      QEvent* event) override
    {
        return pickAt(mouse, object, event);
    }

private:
    OpenViewer m_OpenViewer;
};
