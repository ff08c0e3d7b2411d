// The Water Quality Portal data-map item: creating a map (name, download,
// classes, visual), restoring a saved one and the picks of its records;
// showing and hiding are in XDataMapItem.
#include "layers/wqp/XWQP_DMItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/TreeReactionPause.h"
#include "framework/XFolder.h"
#include "layers/wqp/VWQP_DM.h"
#include "layers/wqp/XWQP_DMFolder.h"
#include "layers/wqp/XWQP_DMPropertyTable.h"
#include "layers/wqp/XWQP_DMSettingTable.h"
#include "layers/wqp/ZWQP_DM.h"

XWQP_DMItem::XWQP_DMItem(XWQP_DMFolder* folder, ZWQP_DM* data, const QString& text)
    : XDataMapItem(folder, text)
{
    if (!data)
        return;
    attach(folder, data);
    m_WQPData->m_Name = XFolder::lowestFreeCaption(folder, m_WQPData->m_Analyte);
    setText(0, m_WQPData->m_Name);
    bool cursor = XUtility::setWaitCursor();
    if (m_WQPData->Retrieve()) {
        m_WQPData->m_Classification.setStandardClasses();
        // The drawn flag stays as the build found it: a map built under a hidden folder is drawn
        // when the folder is shown.
        if (buildVisual()) {
            m_WQPData->m_ItemExpanded = true;
            m_WQPData->m_ItemChecked = true;
            setChecked(true, false);
            showBuiltMap();
        }
    }
    XUtility::restoreCursor(cursor);
    if (m_WQPData->m_MapRecords.isEmpty()) {
        m_Created = false;
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            tr("Could not find any data within the selected area and time period."));
    }
}

XWQP_DMItem::XWQP_DMItem(XWQP_DMFolder* folder, QDataStream& in, const QString& text)
    : XDataMapItem(folder, text)
{
    attach(folder, new ZWQP_DM);
    m_WQPData->read(in);
    if (in.status() != QDataStream::Ok)
        return;
    // The tree reports caption, check and expansion changes while the node is set up: the stored
    // states are kept apart, and the check comes first so that a checked map goes on the map at once.
    const TreeReactionPause pause(treeWidget());
    setText(0, m_WQPData->m_Name);
    setChecked(m_WQPData->m_ItemChecked, false);
    if (!buildVisual())
        return;
    showBuiltMap();
    if (m_WQPData->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XWQP_DMItem::~XWQP_DMItem()
{
    releaseMap();
    m_WQPVisual = nullptr;
    m_WQPData = nullptr;
}

void XWQP_DMItem::attach(XWQP_DMFolder* folder, ZWQP_DM* data)
{
    m_Folder = folder;
    m_WQPData = data;
    adoptMap(data);
}

bool XWQP_DMItem::buildVisual()
{
    m_WQPVisual = new VWQP_DM(this, m_WQPData);
    m_Visual = m_WQPVisual;
    return buildSiteVisual();
}

void XWQP_DMItem::createTables(QWidget* settingDock, QWidget* propertyDock)
{
    m_SettingTable = new XWQP_DMSettingTable(this, settingDock);
    m_PropertyTable = new XWQP_DMPropertyTable(this, propertyDock);
}

int XWQP_DMItem::type() const
{
    return TypeId;
}
