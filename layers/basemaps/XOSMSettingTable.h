#pragma once

#include "canvas/XOverlaySettingTable.h"

class XOSMItem;
class XSliderControl;

// The Settings dock's table of a web base map: its name, opacity, drawing
// layer and zoom range. Edits change the map at once; a new layer or zoom
// range reloads its tiles.
class XOSMSettingTable : public XOverlaySettingTable
{
    Q_OBJECT
public:
    enum Row { GeneralRow, NameRow, OpacityRow, LayerRow, MinZoomRow, MaxZoomRow, RowCount };

    XOSMSettingTable(XOSMItem* item, QWidget* dock);

    XOSMItem* m_Owner;
    XSliderControl* m_Opacity;
    XSliderControl* m_Layer;
    XSliderControl* m_MinZoom;
    XSliderControl* m_MaxZoom;

public slots:
    void ValueChanged(int row, int column) override;

private:
    XSliderControl* addSlider(int row, const QString& label, int minimum, int maximum, int value);
    // Puts the slider back to the value without reporting a change.
    void restoreSlider(XSliderControl* slider, int value);
    void applyZoomRange();
};
