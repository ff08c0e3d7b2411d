// The Piper layer's property table: one site's kind, id without its prefix,
// name and position to six decimals.
#include "layers/chemistry/XPiperPropertyTable.h"

#include "app/XUtility.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QHeaderView>
#include <QPixmap>

XPiperPropertyTable::XPiperPropertyTable(XPiperItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_PiperItem(item)
{
    setColumns(tr("Property"), tr("Value"));
    connect(this, &QTableWidget::cellClicked, this, &XPiperPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

bool XPiperPropertyTable::expanded() const
{
    // With no item or no layer data the section counts as open, so the rows stay visible.
    return !m_PiperItem || !m_PiperItem->m_PiperData || m_PiperItem->m_PiperData->m_PropertiesExpanded;
}

void XPiperPropertyTable::showFeature(const QString& siteID)
{
    m_FeatureId = siteID;
    const bool open = expanded();
    // Rebuilds all rows on every call, so the table is complete even when no section click has set
    // them up yet.
    setRowCount(RowCount);
    setSectionItem(GeneralRow, tr("General"), open);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    const QString captions[RowCount] = { QString(), tr("Site Type"), tr("Site ID"), tr("Site Name"), tr("Latitude"),
        tr("Longitude") };
    // Starts at TypeRow because row 0 is the "General" section header; captions[0] is never used.
    for (int row = TypeRow; row < RowCount; ++row)
        setReadOnlyItem(row, 0, captions[row], open, &nothing);
    const ZPiper* data = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    // The default iterator is never compared when data is null, because the || in the next test
    // stops first.
    const auto site = data ? data->m_Sites.constFind(siteID) : QMap<QString, PiperSite>::const_iterator();
    if (!data || site == data->m_Sites.constEnd()) {
        // Removes the value cells, so a previous site's values do not stay beside the captions.
        for (int row = TypeRow; row < RowCount; ++row)
            delete takeItem(row, 1);
        return;
    }
    const auto degrees = [](double value) {
        // Rounds, then prints exactly six decimals: 43.1234567 gives "43.123457", and 5 gives
        // "5.000000".
        return QString::number(XUtility::roundToDecimals(value, 6), 'f', 6);
    };
    setReadOnlyItem(TypeRow, 1, site->m_Kind == 0 ? tr("Well") : tr("Station"), open);
    // Drops the first character of the id, so "W12" shows as "12".
    setReadOnlyItem(IdRow, 1, site->m_ID.mid(1), open);
    setReadOnlyItem(NameRow, 1, site->m_Name, open);
    setReadOnlyItem(LatitudeRow, 1, degrees(site->m_Latitude), open);
    setReadOnlyItem(LongitudeRow, 1, degrees(site->m_Longitude), open);
}

void XPiperPropertyTable::CellClicked(int row, int column)
{
    ZPiper* data = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    // Only the "General" caption cell toggles, and only once showFeature has created the rows.
    if (row != GeneralRow || column != 0 || !data || rowCount() < RowCount)
        return;
    // The flag lives in the layer data, so the next showFeature opens or closes the section the
    // same way.
    data->m_PropertiesExpanded = !data->m_PropertiesExpanded;
    setSectionIndicator(GeneralRow, data->m_PropertiesExpanded);
    for (int r = TypeRow; r < RowCount; ++r)
        setRowHidden(r, !data->m_PropertiesExpanded);
}
