// The rebuild of a classed layer's visual.
#include "layers/grids/VClassedLayer.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/VLogo.h"
#include "canvas/XCanvas3D.h"

#include "framework/ClassificationParameters.h"

#include <vtkLookupTable.h>
#include <vtkPropCollection.h>

#include <algorithm>

VClassedLayer::VClassedLayer(XObjectItem* owner, ZObjectData* data)
    : VObject(data)
{
    m_OwnerItem = owner;
}

VClassedLayer::~VClassedLayer()
{
    if (m_LookupTable)
        m_LookupTable->Delete();
}

bool VClassedLayer::Build()
{
    return Rebuild(false, true);
}

bool VClassedLayer::Rebuild(bool render, bool unused)
{
    Q_UNUSED(unused);
    for (vtkPropCollection* props : { m_MainProps, m_SecondProps, m_OverlayProps, m_FourthProps })
        props->RemoveAllItems();
    if (!showsInView()) {
        XUtility::releasePick(this, render);
        return true;
    }
    bool cursor = XUtility::setWaitCursor();
    drawLayer();
    if (g_AppData && g_AppData->m_Canvas && g_AppData->m_Canvas->m_Logo)
        g_AppData->m_Canvas->m_Logo->updateTimePeriodCaption(render);
    XUtility::clearHighlight(render);
    XUtility::restoreCursor(cursor);
    return true;
}

void VClassedLayer::buildClassLookupTable(const ClassificationParameters* classes)
{
    if (m_LookupTable)
        m_LookupTable->Delete();
    m_LookupTable = vtkLookupTable::New();
    const int n = classes ? classes->m_ClassColors.size() : 0;
    m_LookupTable->SetNumberOfTableValues(n);
    if (classes) {
        int i = 0;
        for (auto it = classes->m_ClassColors.constBegin(); it != classes->m_ClassColors.constEnd(); ++it, ++i)
            m_LookupTable->SetTableValue(i, it.value().redF(), it.value().greenF(), it.value().blueF(), 1.0);
    }
    m_LookupTable->SetTableRange(0.0, std::max(0, n - 1));
    m_LookupTable->Build();
}
