#pragma once

#include "canvas/XOverlaySettingTable.h"

class XViewItem;

// The setting table of a saved view: name, opacity, polygon colour and
// whether the vertex markers are shown.
class XViewSettingTable : public XOverlaySettingTable
{
    Q_OBJECT
public:
    XViewSettingTable(XViewItem* item, QWidget* parent);

public slots:
    void ValueChanged(int row, int column) override;

private:
    XViewItem* m_View;
};
