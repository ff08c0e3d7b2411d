// The legend row of a GeoTracker monitoring-well collection.
#include "layers/envsites/XGTWellsSymbolCheckListItem.h"

#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

// The collection's classVisible list is passed, so the check box reads and writes the same
// visibility flags the layer's parameters store and save.
XGTWellsSymbolCheckListItem::XGTWellsSymbolCheckListItem(int classIndex, XGTWellItem* owner, const QString& name)
    : XEnvSiteSymbolCheckListItem(classIndex, owner, &owner->m_WellsData->m_Parameters.classVisible, name)
{
}

XGTWellsSymbolCheckListItem::~XGTWellsSymbolCheckListItem() = default;
