#pragma once

#include "canvas/XOverlaySettingTable.h"

class XCaptionItem;

// The setting table of a caption: name, text, interaction, opacity,
// colour, font family, weight and style, alignment and shadow.
class XCaptionSettingTable : public XOverlaySettingTable
{
    Q_OBJECT
public:
    XCaptionSettingTable(XCaptionItem* item, QWidget* parent);

public slots:
    void ValueChanged(int row, int column) override;

private:
    XCaptionItem* m_Caption;
};
