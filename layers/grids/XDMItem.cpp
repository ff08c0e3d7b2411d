// The data-map layer item: creating a map (name, download, production defaults, visual),
// restoring a saved one, picks of sites and the View menu's date window. Showing and hiding are
// in XDataMapItem; menus, zoom, exports, the attribute table and the legend rows in XDMItemMenus.cpp.
#include "layers/grids/XDMItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XFolder.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMFolder.h"
#include "layers/grids/XDMPropertyTable.h"
#include "layers/grids/XDMSettingTable.h"
#include "layers/grids/ZDM.h"

namespace {

// Shows the wait cursor for the life of the scope.
class DataMapWaitCursor
{
public:
    DataMapWaitCursor() : m_Set(XUtility::setWaitCursor()) {}
    ~DataMapWaitCursor() { XUtility::restoreCursor(m_Set); }
    DataMapWaitCursor(const DataMapWaitCursor&) = delete;
    DataMapWaitCursor& operator=(const DataMapWaitCursor&) = delete;

private:
    bool m_Set;
};

// Production maps: more transparent, circles, up to "XXL".
constexpr double DMProductionOpacity = 60.0;
constexpr int DMProductionMaxSizeIndex = 6;
constexpr int DMProductionSymbol = 8;

} // namespace

XDMItem::XDMItem(XDMFolder* folder, ZDM* data, const QString& text)
    : XDataMapItem(folder, text)
{
    if (!data)
        return;
    attach(folder, data);
    m_DMData->m_Name = XFolder::lowestFreeCaption(folder, m_DMData->dataName());
    {
        DataMapWaitCursor cursor;
        if (m_DMData->Retrieve()) {
            m_DMData->m_SpanClasses.setStandardClasses();
            if (m_DMData->m_DataType == ZDM::Production) {
                m_DMData->m_Opacity = DMProductionOpacity;
                m_DMData->m_SpanClasses.m_MaxSizeIndex = DMProductionMaxSizeIndex;
                m_DMData->m_SpanClasses.m_SymbolType = DMProductionSymbol;
            }
            m_DMData->m_StepClasses = m_DMData->m_SpanClasses;
            if (buildVisual()) {
                m_DMData->m_Drawn = true;
                m_DMData->m_ItemExpanded = true;
                m_DMData->m_ItemChecked = true;
                setChecked(true, false);
                finishMap();
                Redraw(false);
            }
        }
    }
    if (m_DMData->m_Records.isEmpty())
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         tr("Could not find any data within the selected area and time period."));
}

XDMItem::XDMItem(XDMFolder* folder, QDataStream& in, const QString& text)
    : XDataMapItem(folder, text)
{
    attach(folder, new ZDM);
    m_DMData->read(in);
    if (in.status() != QDataStream::Ok)
        return;
    m_DMData->m_ShowProgress = false;
    if (m_DMData->Retrieve() && buildVisual()) {
        // The tree reports check changes while the node is set up: the stored state is kept apart.
        const bool checked = m_DMData->m_ItemChecked;
        setChecked(checked, false);
        finishMap();
        if (m_DMData->m_Legend.m_Visible)
            CreateOnMapLegend();
    }
    m_DMData->m_ShowProgress = true;
}

XDMItem::~XDMItem()
{
    releaseMap();
    m_DMVisual = nullptr;
    m_DMData = nullptr;
}

void XDMItem::attach(XDMFolder* folder, ZDM* data)
{
    m_Folder = folder;
    m_DMData = data;
    adoptMap(data);
}

bool XDMItem::buildVisual()
{
    m_DMVisual = new VDM(this, m_DMData);
    m_Visual = m_DMVisual;
    setText(0, m_DMData->m_Name);
    m_Created = m_DMVisual->Build();
    return m_Created;
}

void XDMItem::createTables(QWidget* settingDock, QWidget* propertyDock)
{
    m_SettingTable = new XDMSettingTable(this, settingDock);
    m_PropertyTable = new XDMPropertyTable(this, propertyDock);
}

void XDMItem::finishMap()
{
    showBuiltMap();
    if (g_AppData && g_AppData->m_FollowTimeSteps)
        g_AppData->m_FollowTimeSteps(this, [this](QDate start, QDate end) { ViewMenuDateChanged(start, end); });
}

int XDMItem::type() const
{
    return TypeId;
}

void XDMItem::FeaturePicked(const QString& recordNumber, int a)
{
    XDataMapItem::FeaturePicked(recordNumber, a);
    if (g_AppData)
        emit PointPickedSignal(recordNumber);
}

void XDMItem::ViewMenuDateChanged(QDate start, QDate end)
{
    // The download reads the window from the application data.
    Q_UNUSED(start);
    Q_UNUSED(end);
    if (!m_DMData || !m_DMData->showsTimeStep())
        return;
    DataMapWaitCursor cursor;
    if (g_AppData && m_DMVisual && g_AppData->m_SelectedItem == m_DMVisual)
        g_AppData->m_SelectedFeatureID.clear();
    m_DMData->Retrieve();
    Redraw(false);
    if (auto* table = qobject_cast<XDMPropertyTable*>(m_PropertyTable))
        table->showRecord(-1);
}
