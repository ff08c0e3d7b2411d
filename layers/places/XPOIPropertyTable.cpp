// The property table of a place collection: the current place's data and
// what an edit of each row changes.
#include "layers/places/XPOIPropertyTable.h"

#include "app/GAppData.h"
#include "framework/CoordinateText.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/ZPOI.h"

#include <QHeaderView>
#include <QSignalBlocker>

XPOIPropertyTable::XPOIPropertyTable(XPOIItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumns(tr("Property"), tr("Value"));
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    // cellChanged drives the two-int ValueChanged slot; the signal of the same name carries the
    // index and the place.
    connect(this, &QTableWidget::cellChanged, this, qOverload<int, int>(&XPOIPropertyTable::ValueChanged));
    m_Initialised = true;
}

bool* XPOIPropertyTable::sectionFlag(int sectionRow) const
{
    ZPOI* places = m_Item ? m_Item->m_Places : nullptr;
    // The header row has an expand flag only while the table shows a full place. An emptied table
    // has no section.
    return sectionRow == HeaderRow && places && rowCount() == RowCount ? &places->m_PlaceDataExpanded : nullptr;
}

int XPOIPropertyTable::sectionEnd(int sectionRow) const
{
    Q_UNUSED(sectionRow);
    // The single section runs from the header to the end of the table.
    return RowCount;
}

POIRecord* XPOIPropertyTable::currentPlace() const
{
    ZPOI* places = m_Item ? m_Item->m_Places : nullptr;
    // An index of -1, or one left past the end after a removal, gives null.
    if (!places || m_Index < 0 || m_Index >= places->m_Places.size())
        return nullptr;
    return &places->m_Places[m_Index];
}

void XPOIPropertyTable::showPlace(int index)
{
    // Blocking signals keeps the cells built here from firing cellChanged and being taken as
    // edits.
    const QSignalBlocker blocker(this);
    m_Index = index;
    m_FeatureId = QString::number(index);
    // The rows are cleared first, so an index that names no place leaves an empty table.
    setRowCount(0);
    const POIRecord* place = currentPlace();
    if (!place)
        return;
    setRowCount(RowCount);
    const bool open = m_Item->m_Places->m_PlaceDataExpanded;
    setSectionItem(HeaderRow, tr("Place Data"), open);
    setReadOnlyItem(HeaderRow, 1, QString(), true);
    // Captions are indexed by row minus NameRow, so their order must follow the Row enum.
    const QString captions[] = { tr("Name"), tr("Address"), tr("Longitude"), tr("Latitude"), tr("Comments") };
    for (int row = NameRow; row < RowCount; ++row) {
        setReadOnlyItem(row, 0, captions[row - NameRow], open);
        setEditableItem(row, 1, QString(), open);
    }
    showValues();
}

void XPOIPropertyTable::showValues()
{
    const POIRecord* place = currentPlace();
    // The row check keeps values out of a table that showPlace has emptied.
    if (!place || rowCount() != RowCount)
        return;
    const QSignalBlocker blocker(this);
    const QString values[] = { place->m_Name, place->m_Address, CoordinateText::degrees(place->m_Longitude),
        CoordinateText::degrees(place->m_Latitude), place->m_Comments };
    for (int row = NameRow; row < RowCount; ++row) {
        if (QTableWidgetItem* cell = item(row, 1))
            cell->setText(values[row - NameRow]);
    }
}

void XPOIPropertyTable::refreshPlace()
{
    // Once the current place is gone, -1 empties the table.
    showPlace(currentPlace() ? m_Index : -1);
}

void XPOIPropertyTable::showFeature(const QString& featureId)
{
    bool ok = false;
    const int index = featureId.toInt(&ok);
    showPlace(ok ? index : -1);
}

void XPOIPropertyTable::refreshFeature()
{
    refreshPlace();
}

void XPOIPropertyTable::ValueChanged(int row, int column)
{
    POIRecord* place = currentPlace();
    // Edits are ignored while the item is being destroyed, in the caption column, and when no
    // place is shown.
    if (m_Closing || column != 1 || !place || !item(row, column))
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    const QString text = item(row, column)->text();
    switch (row) {
    case NameRow:
        place->m_Name = text;
        break;
    case AddressRow: {
        // Without the geocoding right the typed address is not taken.
        if (!PlaceLookup::mayGeocode())
            break;
        double latitude = 0.0, longitude = 0.0, x = 0.0, y = 0.0;
        QString found;
        // On success, the address becomes the text the lookup found and the place moves to the
        // found point. On failure, the typed text is kept as the address and the coordinates are
        // unchanged.
        if (PlaceLookup::geocode(PlaceLookup::queryText(text), &latitude, &longitude, &found, true)
            && PlaceLookup::toMap(latitude, longitude, &x, &y)) {
            place->m_Address = found;
            place->m_Latitude = latitude;
            place->m_Longitude = longitude;
            place->m_X = x;
            place->m_Y = y;
        } else {
            place->m_Address = text;
        }
        break;
    }
    case LongitudeRow:
    case LatitudeRow: {
        bool ok = false;
        // Text that is not a number changes nothing. showValues then puts the old value back into
        // the cell.
        const double value = text.simplified().toDouble(&ok);
        if (!ok)
            break;
        // Only the edited coordinate comes from the cell; the other is kept from the place. Typing
        // longitude 10.5 for a place at latitude 48 converts (48, 10.5).
        double longitude = row == LongitudeRow ? value : place->m_Longitude;
        double latitude = row == LatitudeRow ? value : place->m_Latitude;
        double x = 0.0, y = 0.0;
        if (!PlaceLookup::toMap(latitude, longitude, &x, &y))
            break;
        if (PlaceLookup::mayGeocode()) {
            double foundLongitude = longitude, foundLatitude = latitude;
            QString found;
            // With the geocoding right, a changed position also replaces the address, with
            // "undetermined" when no address is found.
            place->m_Address = PlaceLookup::reverseGeocode(&foundLongitude, &foundLatitude, &found, true)
                ? found
                : QStringLiteral("undetermined");
        }
        place->m_Longitude = longitude;
        place->m_Latitude = latitude;
        place->m_X = x;
        place->m_Y = y;
        break;
    }
    case CommentsRow:
        place->m_Comments = text;
        break;
    default:
        // The header row returns before showValues and the signal, so no redraw follows.
        return;
    }
    // The cells show what the place holds now, refused edits included.
    showValues();
    // Even a refused edit is announced, and the item redraws.
    emit ValueChanged(m_Index, place);
}
