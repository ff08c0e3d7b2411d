// The shared frame of the environmental-site property tables: the section,
// the attribute rows and the profile link of the Global ID.
#include "layers/envsites/XEnvSitePropertyTable.h"

#include "app/XUtility.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QDesktopServices>
#include <QHeaderView>

// m_Nothing goes before every label, and m_ZoomTo before a value that asks for it. Both pictures
// are loaded once here.
XEnvSitePropertyTable::XEnvSitePropertyTable(XObjectItem* owner, ZEnvSiteData* data, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_OwnerItem(owner)
    , m_SiteData(data)
    , m_Nothing(QStringLiteral(":/images/IndicatorNothing.png"))
    , m_ZoomTo(QStringLiteral(":/images/zoomto.png"))
{
    setColumns(tr("Property"), tr("Value"));
    setRowCount(0);
    connect(this, &QTableWidget::cellClicked, this, &XEnvSitePropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
}

XEnvSitePropertyTable::~XEnvSitePropertyTable() = default;

void XEnvSitePropertyTable::showFeature(const QString& featureId)
{
    bool ok = false;
    // Feature ids are decimal record indexes: "12" shows record 12, while "abc" empties the table.
    const int index = featureId.toInt(&ok, 10);
    if (ok)
        showSite(index);
    else
        beginSite(0);
}

bool XEnvSitePropertyTable::sectionOpen() const
{
    return m_SiteData->sectionExpanded[3];
}

QString XEnvSitePropertyTable::coordinateText(double value)
{
    return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
}

void XEnvSitePropertyTable::beginSite(int rows)
{
    // Contents and spans are cleared before the row count changes, so no title span stays from the
    // previous site.
    clearContents();
    clearSpans();
    setRowCount(rows);
    if (rows == 0)
        return;
    setSectionItem(0, tr("Site Data"), sectionOpen());
    setReadOnlyItem(0, 1, QString(), true);
    item(0, 1)->setBackground(QBrush(QColor(240, 240, 240)));
    setRowHidden(0, false);
}

void XEnvSitePropertyTable::addAttribute(int row, const QString& label, const QString& value,
    const QString& toolTip, bool zoomPicture)
{
    const bool open = sectionOpen();
    setReadOnlyItemWithToolTip(row, 0, label, open, toolTip, &m_Nothing);
    setReadOnlyItemWithToolTip(row, 1, value, open, toolTip, zoomPicture ? &m_ZoomTo : nullptr);
}

QUrl XEnvSitePropertyTable::profileUrl(const QString& globalId) const
{
    Q_UNUSED(globalId);
    // By default there is no profile page, and CellClicked opens nothing for an empty address.
    return QUrl();
}

void XEnvSitePropertyTable::CellClicked(int row, int column)
{
    // The rowCount() > 0 test keeps an emptied table from toggling the flag.
    if (row == 0 && column == 0 && rowCount() > 0) {
        bool& open = m_SiteData->sectionExpanded[3];
        open = !open;
        setSectionIndicator(0, open);
        // Rows 1 onward follow the flag, while the title row stays visible so the section can be
        // opened again.
        for (int r = 1; r < rowCount(); ++r)
            setRowHidden(r, !open);
        return;
    }
    if (row == 1 && column == 1 && item(row, column)) {
        // The cell's text is simplified before the address is built, so spaces around the Global
        // ID do not reach the link.
        const QUrl url = profileUrl(item(row, column)->text().simplified());
        if (url.isValid() && !url.isEmpty())
            QDesktopServices::openUrl(url);
    }
}
