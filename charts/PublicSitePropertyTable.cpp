// The site rows of the public-site layers' property tables.
#include "charts/PublicSitePropertyTable.h"

#include "app/XUtility.h"

#include <QHeaderView>

// Row 0 is the only row until a site is shown, and m_Nothing is the blank indicator that
// showSiteRows puts before every label.
PublicSitePropertyTable::PublicSitePropertyTable(QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Nothing(QStringLiteral(":/images/IndicatorNothing.png"))
{
    setColumns(tr("Property"), tr("Value"));
    setRowCount(1);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

PublicSitePropertyTable::~PublicSitePropertyTable() = default;

void PublicSitePropertyTable::setHeaderRow(bool open)
{
    setSectionItem(0, tr("Site Data"), open);
    setReadOnlyItem(0, 1, QString(), true);
    // The header's value cell is greyed so that row 0 stands apart from the site rows below it.
    item(0, 1)->setBackground(QBrush(QColor(240, 240, 240)));
    setRowHidden(0, false);
}

bool PublicSitePropertyTable::startSite(bool siteHeld)
{
    // Items and spans go but the row count stays while a site is held, since showSiteRows sets it
    // again; with no site, the rows drop to none.
    clearContents();
    clearSpans();
    m_FeatureId.clear();
    if (!siteHeld)
        setRowCount(0);
    return siteHeld;
}

void PublicSitePropertyTable::showSiteRows(const QString& siteID, int rowCount, bool open, const QList<SiteRow>& rows)
{
    m_FeatureId = siteID;
    setColumnCount(2);
    // Rows must exist before setHeaderRow and the loop write into them; rowCount includes the
    // header in row 0.
    setRowCount(rowCount);
    setHeaderRow(open);
    for (const SiteRow& row : rows) {
        setReadOnlyItem(row.row, 0, row.label, open, &m_Nothing);
        // valueIcon may be null, so a row gets a value icon only when the derived table gives one.
        setReadOnlyItem(row.row, 1, row.value, open, row.valueIcon);
    }
}

QString PublicSitePropertyTable::coordinateText(double value)
{
    // Always six decimals: for example, -77.5 becomes "-77.500000".
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}
