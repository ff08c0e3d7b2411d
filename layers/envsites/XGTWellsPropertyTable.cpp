// The property table of a picked GeoTracker monitoring well: its own values,
// its site's details from the data service and the two public pages.
#include "layers/envsites/XGTWellsPropertyTable.h"

#include "app/XUtility.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/GTSiteDetails.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

#include <QDesktopServices>

// The base table and this table get the same wells data object of the owner, so the fold flags and
// well records read here are the ones the base works with.
XGTWellsPropertyTable::XGTWellsPropertyTable(XGTWellItem* owner, QWidget* parent)
    : XEnvSitePropertyTable(owner, owner->m_WellsData, parent)
    , m_WellsData(owner->m_WellsData)
{
}

XGTWellsPropertyTable::~XGTWellsPropertyTable() = default;

// The record index is taken as the well ID, and showWell looks it up by its decimal text.
void XGTWellsPropertyTable::showSite(int recordIndex)
{
    showWell(recordIndex);
}

// The column-0 section item carries the title and open state, and column 1 is an empty gray
// read-only cell. The row is always unhidden, so a folded section can still be clicked open.
void XGTWellsPropertyTable::setHeader(int row, const QString& title, bool open)
{
    setSectionItem(row, title, open);
    setReadOnlyItem(row, 1, QString(), true);
    item(row, 1)->setBackground(QBrush(QColor(240, 240, 240)));
    setRowHidden(row, false);
}

// Every well row follows the well section's stored open state. Column 1 gets the zoom-to picture
// only when asked, which showWell does just for the field point name.
void XGTWellsPropertyTable::setWellRow(int row, const QString& label, const QString& value, bool zoomPicture)
{
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    QPixmap zoomTo(QStringLiteral(":/images/zoomto.png"));
    const bool open = m_WellsData->m_WellSectionExpanded;
    setReadOnlyItem(row, 0, label, open, &nothing);
    setReadOnlyItem(row, 1, value, open, zoomPicture ? &zoomTo : nullptr);
}

// Runs a remote query for the SiteID whose GlobalID equals the well's quoted Global ID. No row,
// two or more rows, or text that is not a number all give 0, so no site section is built.
int XGTWellsPropertyTable::siteId() const
{
    const QStringList rows = XUtility::getContent(
        QStringLiteral("Use GeoTracker3; select SiteID from site where GlobalID = ") + XUtility::sqlString(m_GlobalID)
            + QStringLiteral(";"),
        1, true);
    return rows.size() == 1 ? rows.first().toInt() : 0;
}

void XGTWellsPropertyTable::showWell(int wellID)
{
    // Everything is cleared before the lookup, so a well missing from the collection leaves an
    // empty table and not the previous well's rows.
    clearContents();
    clearSpans();
    setRowCount(0);
    // The wells are keyed by the ID's decimal text, so well 42 is found under "42".
    const auto found = m_WellsData->m_Wells.constFind(QString::number(wellID));
    if (found == m_WellsData->m_Wells.cend())
        return;
    const GTWellRecord& well = *found;
    // These are kept in members because siteId, fillSite and CellClicked read them after this
    // method returns.
    m_GlobalID = well.m_GlobalID;
    m_WellName = well.m_WellName;
    m_County = well.m_County;
    const int site = siteId();
    // The row count is set before filling. Without a site it is 8 (the header and seven values).
    // With one it is 25, and fillSite writes from row 8 on.
    setRowCount(site > 0 ? SiteRows : WellRows);
    setHeader(0, tr("Monitoring Well"), m_WellsData->m_WellSectionExpanded);
    setWellRow(1, tr("Field Point Name"), m_WellName, true);
    setWellRow(2, tr("County"), m_County);
    setWellRow(3, tr("Latitude"), coordinateText(well.m_Latitude));
    setWellRow(4, tr("Longitude"), coordinateText(well.m_Longitude));
    setWellRow(5, tr("Value Count (WL)"), QString::number(well.m_WLCount));
    setWellRow(6, tr("Value Count (WQ)"), QString::number(well.m_WQCount));
    setWellRow(7, tr("Last Monitoring Data Update "), well.m_LastUpdate);
    if (site > 0)
        fillSite(site);
}

// A failed fetch writes nothing and returns false. Otherwise the header goes to row 8 and
// attribute i to row 9 + i, and only the first attribute gets the last flag set. Its value, now
// the well's Global ID, is what CellClicked opens from row 9.
bool XGTWellsPropertyTable::fillSite(int site)
{
    std::optional<QVector<GTSiteDetails::Attribute>> details = GTSiteDetails::fetch(site);
    if (!details)
        return false;
    // The well's own Global ID stands for its site's.
    (*details)[0].value = m_GlobalID;
    setHeader(8, tr("Site Data"), sectionOpen());
    for (int i = 0; i < details->size(); ++i)
        addAttribute(9 + i, details->at(i).label, details->at(i).value, details->at(i).toolTip, i == 0);
    return true;
}

// The flag is flipped through the reference, so the new state stays in the data object for the
// next well. Rows are hidden or shown from first up to end, but never past rowCount. With header
// 8, first 9 and end 25, that is rows 9 to 24.
void XGTWellsPropertyTable::foldSection(int header, int first, int end, bool& open)
{
    open = !open;
    setSectionIndicator(header, open);
    for (int r = first; r < end && r < rowCount(); ++r)
        setRowHidden(r, !open);
}

void XGTWellsPropertyTable::CellClicked(int row, int column)
{
    // Row 0 folds rows 1 to 7. Row 8 folds rows 9 to 24 with sectionExpanded[3], and only when row
    // 8 holds an item.
    if (column == 0) {
        if (row == 0 && rowCount() > 0)
            foldSection(0, 1, WellRows, m_WellsData->m_WellSectionExpanded);
        else if (row == WellRows && item(row, 0))
            foldSection(WellRows, WellRows + 1, SiteRows, m_WellsData->sectionExpanded[3]);
        return;
    }
    // Only column 1 cells that exist open pages.
    if (column != 1 || !item(row, column))
        return;
    // Both the Global ID and the cell text are simplified, which trims them and collapses inner
    // whitespace, before the well page link is built.
    if (row == 1) {
        QDesktopServices::openUrl(
            EnvSiteLinks::geoTrackerWellProfileUrl(m_GlobalID.simplified(), item(row, column)->text().simplified()));
    } else if (row == 9) {
        QDesktopServices::openUrl(EnvSiteLinks::geoTrackerProfileUrl(item(row, column)->text().simplified()));
    }
}
