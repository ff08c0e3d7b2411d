// The GeoTracker cleanup-site layer item: its visual, tables, legend rows
// and export.
#include "layers/envsites/XGTSiteItem.h"

#include "app/GAppData.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/envsites/EnvSiteShapefile.h"
#include "layers/envsites/VGTSite.h"
#include "layers/envsites/XGTSitePropertyTable.h"
#include "layers/envsites/XGTSiteSettingTable.h"
#include "layers/envsites/XGTSymbolCheckListItem.h"
#include "layers/envsites/ZGTSite.h"

#include <QPixmap>

// Builds the layer from the given collection data.
XGTSiteItem::XGTSiteItem(XItem* folder, ZGTSite* data, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_GTData(data)
{
    createLayer(data, name);
}

// Reads a saved collection from the stream into a new ZGTSite.
XGTSiteItem::XGTSiteItem(XItem* folder, QDataStream& in, const QString& name)
    : XEnvSiteItem(folder, name)
    , m_GTData(new ZGTSite)
{
    restoreLayer(m_GTData, in);
}

XGTSiteItem::~XGTSiteItem() = default;

int XGTSiteItem::type() const
{
    return TypeId;
}

VEnvSite* XGTSiteItem::createVisual()
{
    return new VGTSite(this, m_GTData);
}

void XGTSiteItem::createTables()
{
    // Without app data the dock windows are null, and the tables are still created.
    m_SettingTable = new XGTSiteSettingTable(this, m_GTData, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XGTSitePropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XGTSiteItem::siteCount() const
{
    // 0 without collection data.
    return m_GTData ? m_GTData->records.size() : 0;
}

QString XGTSiteItem::attributeTableTitle() const
{
    return QStringLiteral("GeoTracker Site Attributes [") + m_GTData->m_Name + QLatin1Char(']');
}

QString XGTSiteItem::attributeTableUsage() const
{
    return QStringLiteral("XGTSiteItem::OpenAttributeTable");
}

void XGTSiteItem::ExportToShapefile()
{
    if (m_GTData)
        EnvSiteShapefile::exportGTSites(*m_GTData);
}

// Legend rows are made only for site types 0 to 5 that occur, each with the image at the same
// index. Other codes are ignored. Records with codes 5, 0, 5 and 9 give two rows: type 0, then
// type 5, always in type order.
void XGTSiteItem::legendPixmap()
{
    if (!m_GTData)
        return;
    static const char* const pictures[] = { ":/images/GeoTracker/landdisposal.png",
        ":/images/GeoTracker/militaryPrivatizedSite.png", ":/images/GeoTracker/militaryUSTSite.png",
        ":/images/GeoTracker/militaryCleanUpSite.png", ":/images/GeoTracker/other.png",
        ":/images/GeoTracker/lust.png" };
    bool present[6] = {};
    for (const GTSiteRecord& record : qAsConst(m_GTData->records)) {
        if (record.siteTypeCode >= 0 && record.siteTypeCode < 6)
            present[record.siteTypeCode] = true;
    }
    fillLegendRows([this, &present]() {
        for (int t = 0; t < 6; ++t) {
            if (present[t]) {
                addLegendRow(new XGTSymbolCheckListItem(t, this, m_GTData, ZGTSite::siteTypeName(t)),
                    QPixmap(QString::fromLatin1(pictures[t])));
            }
        }
    });
}
