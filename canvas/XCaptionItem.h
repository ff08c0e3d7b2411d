#pragma once

#include "canvas/XOverlayItem.h"

#include <vtkSmartPointer.h>

class QDataStream;
class XCaptionFolder;
class XvtkTextRepresentation;
class ZCaptionData;
class vtkTextWidget;

// A caption in the tree: a text widget over the map in the overlay
// renderer, with its own representation; no visual. The item owns its data
// object.
class XCaptionItem : public XOverlayItem
{
    Q_OBJECT
public:
    // A new caption "Caption #n", fitted to the upper left of the map.
    explicit XCaptionItem(XCaptionFolder* folder);
    // A caption read from a stored stream (after its type key).
    XCaptionItem(XCaptionFolder* folder, QDataStream& in);
    ~XCaptionItem() override;

    // Switches the widget on (off) when it was off (on).
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    // Brings widget and representation in line with the data: the text
    // (backslash-n breaks the line), the box fitted to the text, the font,
    // colour, opacity and shadow, and the interaction; the render argument
    // is not used.
    void Redraw(bool render) override;
    // Applies the data's opacity to the text alone.
    void applyOpacity();

    vtkSmartPointer<vtkTextWidget> m_Widget;
    vtkSmartPointer<XvtkTextRepresentation> m_Representation;
    XCaptionFolder* m_Folder;
    ZCaptionData* m_CaptionData = nullptr;      // owned

private:
    // The data object becomes the item's, and the setting table is made.
    void adopt(ZCaptionData* data);
};
