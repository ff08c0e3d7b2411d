#pragma once

#include <QMultiHash>
#include <QWidget>

class VObject;
class vtkCellPicker;
class vtkProp;
class vtkPropCollection;

// The map widget. It owns the scene's shared collections: the pick registry
// (every pickable prop and the visual that owns it), the props of selected
// features that blink, and the props that mark the picked feature.
class XCanvas3D : public QWidget
{
    Q_OBJECT
public:
    explicit XCanvas3D(QWidget* parent = nullptr);
    ~XCanvas3D() override;

    vtkCellPicker* m_Picker;                    // the interactor's picker, tolerance 0.005
    QMultiHash<vtkProp*, VObject*> m_PickHash;  // pickable prop -> owning visual
    bool m_MouseInside = false;                 // the pointer is over the map
    vtkPropCollection* m_BlinkProps;            // actors of selected features that blink
    vtkPropCollection* m_HighlightProps;        // props marking the picked feature, filled by highlightFeature
};
