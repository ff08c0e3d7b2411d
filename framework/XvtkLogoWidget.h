#pragma once

#include <vtkLogoWidget.h>

class XObjectItem;

// The widget of a layer's on-map legend. Grabbing the legend makes its
// layer the current item of the object tree; the cursor state it sets
// last tells the map tools whether the mouse is over a legend.
class XvtkLogoWidget : public vtkLogoWidget
{
public:
    static XvtkLogoWidget* New();
    vtkTypeMacro(XvtkLogoWidget, vtkLogoWidget);

    int m_LastCursorState = 0;          // the border state of the last cursor; 0: outside the legend
    XObjectItem* m_Item = nullptr;      // the layer that owns the legend

protected:
    XvtkLogoWidget() = default;
    ~XvtkLogoWidget() override = default;

    void StartInteraction() override;
    void EndInteraction() override;
    void SetCursor(int state) override;

private:
    XvtkLogoWidget(const XvtkLogoWidget&) = delete;
    void operator=(const XvtkLogoWidget&) = delete;
};

// Sets the opacity (0 to 1) of the legend picture and marks the project
// modified; nothing for a widget without a representation.
void setLegendWidgetOpacity(vtkLogoWidget* widget, double opacity);
