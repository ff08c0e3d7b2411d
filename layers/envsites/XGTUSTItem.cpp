// The permitted UST layer item: its visual, tables, legend row and export.
#include "layers/envsites/XGTUSTItem.h"

#include "app/GAppData.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/envsites/EnvSiteShapefile.h"
#include "layers/envsites/VGTUST.h"
#include "layers/envsites/XGTUSTPropertyTable.h"
#include "layers/envsites/XGTUSTSettingTable.h"
#include "layers/envsites/XGTUSTSymbolCheckListItem.h"
#include "layers/envsites/ZGTUST.h"

#include <QPixmap>

// A new collection: the item keeps the data pointer it is given and builds its layer from it under
// the given name.
XGTUSTItem::XGTUSTItem(XItem* folder, ZGTUST* data, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_USTData(data)
{
    createLayer(data, name);
}

// A stored collection: the item makes an empty ZGTUST itself, and restoreLayer fills it from the
// stream, so the stream must be at this item's layer data.
XGTUSTItem::XGTUSTItem(XItem* folder, QDataStream& in, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_USTData(new ZGTUST)
{
    restoreLayer(m_USTData, in);
}

XGTUSTItem::~XGTUSTItem() = default;

int XGTUSTItem::type() const
{
    return TypeId;
}

VEnvSite* XGTUSTItem::createVisual()
{
    return new VGTUST(this, m_USTData);
}

void XGTUSTItem::createTables()
{
    // Each table gets its dock window as parent only while g_AppData exists. The property table
    // reads the same collection pointer from this item.
    m_SettingTable = new XGTUSTSettingTable(this, m_USTData, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XGTUSTPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XGTUSTItem::siteCount() const
{
    // With no collection the count is zero.
    return m_USTData ? m_USTData->records.size() : 0;
}

QString XGTUSTItem::noSitesText() const
{
    return QStringLiteral("Could not find any UST sites within the selected area.");
}

QString XGTUSTItem::attributeTableTitle() const
{
    // The collection's own name goes in the brackets: a collection named "Collection #2" gives
    // "GeoTracker UST Attributes [Collection #2]".
    return QStringLiteral("GeoTracker UST Attributes [") + m_USTData->m_Name + QLatin1Char(']');
}

QString XGTUSTItem::attributeTableUsage() const
{
    return QStringLiteral("XGTUSTItem::OpenAttributeTable");
}

bool XGTUSTItem::attributeTableNeedsMap() const
{
    return false;
}

QString XGTUSTItem::shapefileEntryText() const
{
    return tr("Export Sites to Shapefile ");
}

void XGTUSTItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    // The empty id and caller -1 only activate the node at the XObjectItem level. The record
    // number itself is handled afterwards by XEnvSiteItem.
    XObjectItem::FeaturePicked(QString(), -1);
    XEnvSiteItem::FeaturePicked(recordNumber, callerId);
}

void XGTUSTItem::ExportToShapefile()
{
    // Without a collection the call does nothing.
    if (m_USTData)
        EnvSiteShapefile::exportGTUST(*m_USTData);
}

void XGTUSTItem::legendPixmap()
{
    if (!m_USTData)
        return;
    // fillLegendRows runs the lambda, which adds the single row with class index 0. That row's
    // check box is bound to this collection's classVisible.
    fillLegendRows([this]() {
        addLegendRow(new XGTUSTSymbolCheckListItem(0, this, m_USTData, tr("Permitted UST")),
            QPixmap(QStringLiteral(":/images/GeoTracker/ust.png")));
    });
}
