// The property table of an NWIS layer: the picked site's rows and its
// inventory link.
#include "layers/nwis/XNWISPropertyTable.h"

#include "app/XUtility.h"
#include "layers/nwis/NWISInventoryLink.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

#include <QDesktopServices>
#include <QHeaderView>

namespace {

QString nwisCoordinateText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

} // namespace

XNWISPropertyTable::XNWISPropertyTable(XNWISItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
    , m_Nothing(QStringLiteral(":/images/IndicatorNothing.png"))
    , m_ZoomTo(QStringLiteral(":/images/zoomto.png"))
{
    setColumns(tr("Property"), tr("Value"));
    setRowCount(1);
    connect(this, &QTableWidget::cellClicked, this, &XNWISPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    setHeaderRow();
    m_Initialised = true;
}

XNWISPropertyTable::~XNWISPropertyTable() = default;

bool* XNWISPropertyTable::sectionFlag(int sectionRow) const
{
    if (sectionRow != SectionRow || !m_Item || !m_Item->m_NWISData || rowCount() == 0)
        return nullptr;
    return &m_Item->m_NWISData->m_SiteDataExpanded;
}

void XNWISPropertyTable::setHeaderRow()
{
    const bool open = m_Item && m_Item->m_NWISData && m_Item->m_NWISData->m_SiteDataExpanded;
    setSectionItem(SectionRow, tr("Site Data"), open);
    setReadOnlyItem(SectionRow, 1, QString(), true);
    item(SectionRow, 1)->setBackground(QBrush(QColor(240, 240, 240)));
    setRowHidden(SectionRow, false);
}

void XNWISPropertyTable::showSite(const QString& siteID)
{
    clearContents();
    clearSpans();
    m_FeatureId.clear();
    const ZNWISData* data = m_Item ? m_Item->m_NWISData : nullptr;
    const auto found = data ? data->m_Sites.constFind(siteID) : QMap<QString, NWISSite>::const_iterator();
    if (!data || found == data->m_Sites.cend()) {
        setRowCount(0);
        return;
    }
    m_FeatureId = siteID;
    setRowCount(RowCount);
    setHeaderRow();
    const bool open = data->m_SiteDataExpanded;
    const struct
    {
        int row;
        QString label;
        QString value;
    } rows[] = {
        { NameRow, tr("Name"), found->m_SiteName },
        { SiteIdRow, tr("Site ID"), found->m_SiteID },
        { LatitudeRow, tr("Latitude"), nwisCoordinateText(found->m_Latitude) },
        { LongitudeRow, tr("Longitude"), nwisCoordinateText(found->m_Longitude) },
    };
    for (const auto& row : rows) {
        setReadOnlyItem(row.row, 0, row.label, open, &m_Nothing);
        setReadOnlyItem(row.row, 1, row.value, open, row.row == NameRow ? &m_ZoomTo : nullptr);
    }
}

void XNWISPropertyTable::CellClicked(int row, int column)
{
    if (row == SectionRow && column == 0) {
        XPropertyTableWidget::CellClicked(row, column);
        return;
    }
    if (row == NameRow && column == 1 && !m_FeatureId.isEmpty() && item(SiteIdRow, 1))
        QDesktopServices::openUrl(NWISInventoryLink::url(item(SiteIdRow, 1)->text().simplified()));
}
