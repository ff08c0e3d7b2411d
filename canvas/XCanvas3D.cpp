#include "canvas/XCanvas3D.h"

#include "app/GAppData.h"

#include <vtkCellPicker.h>
#include <vtkPropCollection.h>

XCanvas3D::XCanvas3D(QWidget* parent)
    : QWidget(parent)
    , m_Picker(vtkCellPicker::New())
    , m_BlinkProps(vtkPropCollection::New())
    , m_HighlightProps(vtkPropCollection::New())
{
    if (g_AppData)
        g_AppData->m_Canvas = this;
    m_Picker->SetTolerance(0.005);
}

XCanvas3D::~XCanvas3D()
{
    if (g_AppData && g_AppData->m_Canvas == this)
        g_AppData->m_Canvas = nullptr;
    m_HighlightProps->Delete();
    m_BlinkProps->Delete();
    m_Picker->Delete();
}
