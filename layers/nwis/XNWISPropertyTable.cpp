// The property table of an NWIS layer: the picked site's rows and its
// inventory link.
#include "layers/nwis/XNWISPropertyTable.h"

#include "layers/nwis/NWISInventoryLink.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

#include <QDesktopServices>

XNWISPropertyTable::XNWISPropertyTable(XNWISItem* item, QWidget* parent)
    : PublicSitePropertyTable(parent)
    , m_Item(item)
    , m_ZoomTo(QStringLiteral(":/images/zoomto.png"))
{
    // The section starts open or closed from the data's saved flag. Without an item or data it
    // starts closed.
    setHeaderRow(m_Item && m_Item->m_NWISData && m_Item->m_NWISData->m_SiteDataExpanded);
    m_Initialised = true;
}

XNWISPropertyTable::~XNWISPropertyTable() = default;

bool* XNWISPropertyTable::sectionFlag(int sectionRow) const
{
    // Only the section row, with rows present, maps to a flag. The pointer goes into the data
    // object, so folding the section changes the state saved with the layer.
    if (sectionRow != SectionRow || !m_Item || !m_Item->m_NWISData || rowCount() == 0)
        return nullptr;
    return &m_Item->m_NWISData->m_SiteDataExpanded;
}

void XNWISPropertyTable::showSite(const QString& siteID)
{
    const ZNWISData* data = m_Item ? m_Item->m_NWISData : nullptr;
    // The default iterator is used only when there is no data. In that case startSite gets false
    // and the method returns before the iterator is read.
    const auto found = data ? data->m_Sites.constFind(siteID) : QMap<QString, NWISSite>::const_iterator();
    if (!startSite(data && found != data->m_Sites.cend()))
        return;
    showSiteRows(siteID, RowCount, data->m_SiteDataExpanded,
        {
            { NameRow, tr("Name"), found->m_SiteName, &m_ZoomTo },
            { SiteIdRow, tr("Site ID"), found->m_SiteID },
            { LatitudeRow, tr("Latitude"), coordinateText(found->m_Latitude) },
            { LongitudeRow, tr("Longitude"), coordinateText(found->m_Longitude) },
        });
}

void XNWISPropertyTable::CellClicked(int row, int column)
{
    if (row == SectionRow && column == 0) {
        XPropertyTableWidget::CellClicked(row, column);
        return;
    }
    // The link is built from the Site ID cell's text, with its whitespace simplified. A click
    // works only while a site is shown and that cell exists.
    if (row == NameRow && column == 1 && !m_FeatureId.isEmpty() && item(SiteIdRow, 1))
        QDesktopServices::openUrl(NWISInventoryLink::url(item(SiteIdRow, 1)->text().simplified()));
}
