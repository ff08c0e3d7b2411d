// The property table of a Water Quality Portal site collection: the picked
// site's rows.
#include "layers/wqp/XNWQMCPropertyTable.h"

#include "app/XUtility.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHeaderView>

namespace {

QString nwqmcCoordinateText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

} // namespace

XNWQMCPropertyTable::XNWQMCPropertyTable(XNWQMCSiteItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
    , m_Nothing(QStringLiteral(":/images/IndicatorNothing.png"))
{
    setColumns(tr("Property"), tr("Value"));
    setRowCount(1);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    // Before any site the header follows the General section, as the setting table shows it.
    setHeaderRow(item && item->m_NWQMCData && item->m_NWQMCData->m_GeneralSectionOpen);
    m_Initialised = true;
}

XNWQMCPropertyTable::~XNWQMCPropertyTable() = default;

bool* XNWQMCPropertyTable::sectionFlag(int sectionRow) const
{
    if (sectionRow != SectionRow || !m_Item || !m_Item->m_NWQMCData || rowCount() == 0)
        return nullptr;
    return &m_Item->m_NWQMCData->m_SiteDataSectionOpen;
}

void XNWQMCPropertyTable::setHeaderRow(bool open)
{
    setSectionItem(SectionRow, tr("Site Data"), open);
    setReadOnlyItem(SectionRow, 1, QString(), true);
    item(SectionRow, 1)->setBackground(QBrush(QColor(240, 240, 240)));
    setRowHidden(SectionRow, false);
}

void XNWQMCPropertyTable::showFeature(const QString& featureId)
{
    showSite(featureId);
}

void XNWQMCPropertyTable::showSite(const QString& siteID)
{
    clearContents();
    clearSpans();
    m_FeatureId.clear();
    const ZNWQMCData* data = m_Item ? m_Item->m_NWQMCData : nullptr;
    if (!data || !data->m_Sites.contains(siteID)) {
        setRowCount(0);
        return;
    }
    const NWQMCSite site = data->m_Sites.value(siteID);
    m_FeatureId = siteID;
    setColumnCount(2);
    setRowCount(RowCount);
    const bool open = data->m_SiteDataSectionOpen;
    setHeaderRow(open);
    const struct
    {
        int row;
        QString label;
        QString value;
    } rows[] = {
        { NameRow, tr("Site Name"), site.m_SiteName },
        { SiteIdRow, tr("Site ID"), site.m_SiteID },
        { TypeRow, tr("Site Type"), site.m_SiteType },
        { LatitudeRow, tr("Latitude"), nwqmcCoordinateText(site.m_Latitude) },
        { LongitudeRow, tr("Longitude"), nwqmcCoordinateText(site.m_Longitude) },
        { OrgIdRow, tr("Organization ID"), site.m_OrgID },
        { OrgNameRow, tr("Organization Name"), site.m_OrgName },
        { HucRow, tr("8-Digit HUC"), site.m_HUC },
    };
    for (const auto& row : rows) {
        setReadOnlyItem(row.row, 0, row.label, open, &m_Nothing);
        setReadOnlyItem(row.row, 1, row.value, open);
    }
}
