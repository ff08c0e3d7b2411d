#include "layers/wells/WellViewerSet.h"

#include "layers/crosssection/CrossSectionBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

// With no open viewer every update below is complete as it is; the
// cross-section refresh reaches the owning item's open viewer.

WellViewerSet::WellViewerSet(QObject* parent)
    : QObject(parent)
{
}

WellViewerSet::~WellViewerSet() = default;

int WellViewerSet::openViewerCount() const
{
    return 0;
}

void WellViewerSet::selectOneWell(const QString&, const WellData&)
{
}

void WellViewerSet::deselectOneWell(const QString&)
{
}

void WellViewerSet::addOneByOne(const QString&)
{
}

void WellViewerSet::afterAdding(bool)
{
}

void WellViewerSet::addList(const QStringList&)
{
}

void WellViewerSet::removeList(const QStringList&)
{
}

void WellViewerSet::deselectAll(const QStringList&)
{
}

void WellViewerSet::removeOneFromDisplay(const QString&, bool)
{
}

void WellViewerSet::removeListFromDisplay(const QStringList&, bool, bool)
{
}

void WellViewerSet::addListBack(const QStringList&, bool)
{
}

void WellViewerSet::clearCurrentWell()
{
}

void WellViewerSet::addToEachViewer(const QString&, const std::function<void()>&)
{
}

void WellViewerSet::removeFromEachViewer(const QString&, const std::function<void()>&)
{
}

void WellViewerSet::refreshCrossSection()
{
    auto* item = qobject_cast<XStationItem*>(parent());
    if (!item || !item->m_CrossSectionDialog)
        return;
    if (item->m_CurrentBaseline && item->m_CollectionData
        && item->m_CollectionData->m_Baselines.contains(item->m_CurrentBaseline))
        item->m_CurrentBaseline->LoadData();
    item->m_CrossSectionDialog->UpdateCrossSection();
}
