/*
 * Legend widget whose drag start makes the owning layer the tree's current item and which
 * remembers the last cursor state. A helper sets a legend picture's opacity.
 */
#include "framework/XvtkLogoWidget.h"

#include "app/GAppData.h"
#include "framework/XObjectItem.h"

#include <QTreeWidget>

#include <vtkLogoRepresentation.h>
#include <vtkObjectFactory.h>
#include <vtkProperty2D.h>

vtkStandardNewMacro(XvtkLogoWidget);

void XvtkLogoWidget::StartInteraction()
{
    if (m_Item) {
        QTreeWidget* tree = m_Item->treeWidget();
        // OnClicked runs only when the item is not already current or has no tree, so grabbing an
        // already selected legend does not select it again.
        if (!tree || tree->currentItem() != m_Item)
            m_Item->OnClicked();
    }
    vtkLogoWidget::StartInteraction();
}

void XvtkLogoWidget::EndInteraction()
{
    vtkLogoWidget::EndInteraction();
}

void XvtkLogoWidget::SetCursor(int state)
{
    m_LastCursorState = state;
    vtkLogoWidget::SetCursor(state);
}

void setLegendWidgetOpacity(vtkLogoWidget* widget, double opacity)
{
    vtkLogoRepresentation* representation
        = widget ? vtkLogoRepresentation::SafeDownCast(widget->GetRepresentation()) : nullptr;
    if (!representation)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    representation->GetImageProperty()->SetOpacity(opacity);
}
