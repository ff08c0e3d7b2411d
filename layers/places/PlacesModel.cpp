// The places table model: its columns, the display of its cells, the checks
// of an edit (with geocoding for users who may use it) and the write-back of
// every change into the collection.
#include "layers/places/PlacesModel.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "framework/CoordinateText.h"
#include "framework/XObjectItem.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/ZPOI.h"

#include <QPixmap>

namespace {

// The address written when a geocoding lookup is tried and finds nothing.
const QString Undetermined = QStringLiteral("undetermined");

// A cell counts as off only for the texts "0", "False", "false" or an empty value, so any other
// text is on: "1", "true" and even "no" read as on. Cells hold either the bool from appendRow or
// the "1"/"0" written by setData, and both pass through here.
bool isOn(const QVariant& cell)
{
    const QString text = cell.toString();
    return !(text == QLatin1String("0") || text == QLatin1String("False") || text == QLatin1String("false")
        || text.isEmpty());
}

} // namespace

// The default pause blocks the calling thread for the given milliseconds. importPlaces calls it
// before every line, so replacing it changes all of an import's waiting.
std::function<void(qint64)> PlacesModel::s_Pause = [](qint64 milliseconds) { XUtility::sleep(milliseconds); };

// Whether edits may geocode is read once, when the model is made, and the rows are filled at once
// from the collection.
PlacesModel::PlacesModel(ZPOI* places, QObject* parent)
    : XBaseTableModel(parent)
    , m_Places(places)
    , m_Geocoding(PlaceLookup::mayGeocode())
    , m_OnIcon(QPixmap(QStringLiteral(":/images/onoff.png")))
{
    populate();
}

// Rebuilds every row from the collection and always reports success.
bool PlacesModel::refresh()
{
    populate();
    return true;
}

bool PlacesModel::validate(const QModelIndex& index, const QVariant& value)
{
    return validateCell(index, value);
}

// The header lists hold one entry per Column value, in the enum's order, and the column kinds and
// widths are indexed the same way. The reset brackets the clearing so views drop their old rows,
// and each place keeps its own on state.
void PlacesModel::populate()
{
    m_ColumnNames = QStringList{ tr("On"), tr("Name"), tr("Address"), tr("Longitude"), tr("Latitude"),
        tr("Comments"), tr("x"), tr("y") };
    m_HeaderTexts = m_ColumnNames;
    m_HeaderToolTips = m_ColumnNames;
    m_ColumnKinds = { 0, 2, 2, 2, 2, 2, 5, 5 };
    m_ColumnWidths = { 24, 120, 200, 100, 100, 100, 100, 100 };
    beginResetModel();
    m_Cells.clear();
    if (m_Places) {
        for (const POIRecord& place : qAsConst(m_Places->m_Places))
            appendRow(place, place.m_On);
    }
    endResetModel();
    m_Filled = true;
}

// Each row takes consecutive cells: a leading 0 ahead of the eight columns in Column order.
// deleteRow removes columnCount() + 1 cells from the row's stateIndex to match this layout.
void PlacesModel::appendRow(const POIRecord& place, bool on)
{
    m_Cells << 0 << on << place.m_Name << place.m_Address << place.m_Longitude << place.m_Latitude
            << place.m_Comments << place.m_X << place.m_Y;
}

// Out-of-range positions give an invalid QVariant, since QList::value returns a default value
// there.
QVariant PlacesModel::cell(int row, int column) const
{
    return m_Cells.value(cellIndex(row, column));
}

// Writes outside the cell list are dropped silently.
void PlacesModel::setCell(int row, int column, const QVariant& value)
{
    const int position = cellIndex(row, column);
    if (position >= 0 && position < m_Cells.size())
        m_Cells[position] = value;
}

// Only the display and check-state roles of some columns are changed here. The On column shows a
// single space when on and nothing when off, with its check box carrying the state. The
// coordinates are shown as degree text while the stored cell stays a double.
QVariant PlacesModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole) {
        const QVariant value = cell(index.row(), index.column());
        if (index.column() == OnColumn)
            return isOn(value) ? QStringLiteral(" ") : QString();
        if (index.column() == LongitudeColumn || index.column() == LatitudeColumn)
            return CoordinateText::degrees(value.toDouble());
    }
    if (index.isValid() && role == Qt::CheckStateRole && index.column() == OnColumn)
        return isOn(cell(index.row(), OnColumn)) ? Qt::Checked : Qt::Unchecked;
    return XBaseTableModel::data(index, role);
}

QVariant PlacesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The On column's header shows the icon and no text.
    if (orientation == Qt::Horizontal && section == OnColumn) {
        if (role == Qt::DisplayRole)
            return QString();
        if (role == Qt::DecorationRole)
            return m_OnIcon;
    }
    return XBaseTableModel::headerData(section, orientation, role);
}

bool PlacesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Rows past the last are refused.
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    if (role == Qt::CheckStateRole) {
        if (index.column() != OnColumn)
            return false;
        // A toggled box stores the strings "1" or "0", which isOn reads back.
        setCell(index.row(), OnColumn, value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (role == Qt::EditRole) {
        // An unchanged value is reported as done, with no signals, write-back or map refresh.
        if (cell(index.row(), index.column()) == value)
            return true;
        // A refused edit leaves the cell as it was, without a message.
        if (!validateCell(index, value))
            return true;
    } else {
        return XBaseTableModel::setData(index, value, role);
    }
    // From here every accepted change, check or edit, is pushed on. The view is told, the whole
    // collection is rewritten from the rows and the map is asked to redraw. For edits, the
    // collection's property table also reloads its feature.
    emit dataChanged(index, index);
    // The vertical header from the first row down to the edited one is marked changed.
    emit headerDataChanged(Qt::Vertical, 0, index.row());
    writeBack();
    refreshMap();
    if (role == Qt::EditRole && m_Places && m_Places->m_Item) {
        if (auto* table = qobject_cast<XPropertyTableWidget*>(m_Places->m_Item->m_PropertyTable))
            table->refreshFeature();
    }
    return true;
}

// Starts from the row's current address, coordinates and map point and lets the edited column
// change some of them. All of them are written back at the end, so one edit can rewrite several
// cells. Example: with geocoding on, entering a latitude of 40 keeps the longitude, recomputes x
// and y, and replaces the address by the reverse lookup's result or "undetermined".
bool PlacesModel::validateCell(const QModelIndex& index, const QVariant& value)
{
    const int row = index.row();
    const int column = index.column();
    QString address = cell(row, AddressColumn).toString();
    double longitude = cell(row, LongitudeColumn).toDouble();
    double latitude = cell(row, LatitudeColumn).toDouble();
    double x = cell(row, XColumn).toDouble();
    double y = cell(row, YColumn).toDouble();
    QVariant stored;
    switch (column) {
    case NameColumn: {
        const QString name = value.toString().simplified();
        // A name that is blank after simplifying is refused.
        if (name.isEmpty())
            return false;
        stored = name;
        break;
    }
    case AddressColumn: {
        const QString text = value.toString().simplified();
        // Without geocoding, the simplified text is kept and the coordinates stay. With geocoding,
        // a match replaces the address by the service's text and moves the place, while a failed
        // lookup stores "undetermined" and leaves the coordinates as they were.
        if (!m_Geocoding) {
            address = text;
        } else {
            double lat = 0.0, lon = 0.0, mapX = 0.0, mapY = 0.0;
            QString found;
            if (PlaceLookup::geocode(PlaceLookup::queryText(text), &lat, &lon, &found, true)
                && PlaceLookup::toMap(lat, lon, &mapX, &mapY)) {
                address = found;
                latitude = lat;
                longitude = lon;
                x = mapX;
                y = mapY;
            } else {
                address = Undetermined;
            }
        }
        stored = address;
        break;
    }
    case LongitudeColumn:
    case LatitudeColumn: {
        bool ok = false;
        const double number = value.toString().simplified().toDouble(&ok);
        // Longitude must lie in [-180, 180] and latitude in [-85, 85]. For example, "200" as a
        // longitude or "86" as a latitude is refused, and so is text that is not a number.
        const double limit = column == LongitudeColumn ? 180.0 : 85.0;
        if (!ok || number < -limit || number > limit)
            return false;
        (column == LongitudeColumn ? longitude : latitude) = number;
        double mapX = 0.0, mapY = 0.0;
        // If the conversion to map coordinates fails, the new number is still stored, but x, y and
        // the address stay unchanged.
        if (PlaceLookup::toMap(latitude, longitude, &mapX, &mapY)) {
            x = mapX;
            y = mapY;
            if (m_Geocoding) {
                double lon = longitude, lat = latitude;
                QString found;
                address = PlaceLookup::reverseGeocode(&lon, &lat, &found, true) ? found : Undetermined;
            }
        }
        stored = number;
        break;
    }
    case CommentsColumn:
        stored = value.toString().simplified();
        break;
    // On, x and y cannot be edited as text; the On column changes only through its check box.
    default:
        return false;
    }
    setCell(row, column, stored);
    setCell(row, AddressColumn, column == AddressColumn ? stored : QVariant(address));
    if (column != LongitudeColumn)
        setCell(row, LongitudeColumn, longitude);
    if (column != LatitudeColumn)
        setCell(row, LatitudeColumn, latitude);
    setCell(row, XColumn, x);
    setCell(row, YColumn, y);
    return true;
}

// Text is simplified again on the way out, so collapsed whitespace is what reaches the collection.
POIRecord PlacesModel::place(int row) const
{
    POIRecord place;
    place.m_On = isOn(cell(row, OnColumn));
    place.m_Name = cell(row, NameColumn).toString().simplified();
    place.m_Address = cell(row, AddressColumn).toString().simplified();
    place.m_Comments = cell(row, CommentsColumn).toString().simplified();
    place.m_Longitude = cell(row, LongitudeColumn).toDouble();
    place.m_Latitude = cell(row, LatitudeColumn).toDouble();
    place.m_X = cell(row, XColumn).toDouble();
    place.m_Y = cell(row, YColumn).toDouble();
    return place;
}

// The collection's list is replaced whole rather than patched. Row order becomes the collection's
// order, and any field place() does not fill starts from POIRecord's defaults.
void PlacesModel::writeBack()
{
    if (!m_Places)
        return;
    QList<POIRecord> places;
    for (int row = 0; row < rowCount(); ++row)
        places.append(place(row));
    m_Places->m_Places = places;
}

// Out-of-range rows are refused. The row's cells are removed from its stateIndex onward, and the
// shorter list is written back.
bool PlacesModel::deleteRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows(parent, row, row);
    const int first = stateIndex(row);
    for (int i = 0; i <= columnCount(); ++i)
        m_Cells.removeAt(first);
    endRemoveRows();
    writeBack();
    return true;
}

// Out-of-range rows are ignored. Every column is overwritten inside a reset, so views reload all
// rows, and then the collection is rewritten.
void PlacesModel::updateRow(int row, const POIRecord& place)
{
    if (row < 0 || row >= rowCount())
        return;
    beginResetModel();
    setCell(row, OnColumn, place.m_On);
    setCell(row, NameColumn, place.m_Name);
    setCell(row, AddressColumn, place.m_Address);
    setCell(row, LongitudeColumn, place.m_Longitude);
    setCell(row, LatitudeColumn, place.m_Latitude);
    setCell(row, XColumn, place.m_X);
    setCell(row, YColumn, place.m_Y);
    setCell(row, CommentsColumn, place.m_Comments);
    endResetModel();
    writeBack();
}

// The place is appended switched on whatever its own m_On says, unlike populate and importPlaces,
// which keep its state.
void PlacesModel::appendPlace(const POIRecord& place)
{
    beginResetModel();
    appendRow(place, true);
    endResetModel();
    writeBack();
}

// Asks the canvas's trackball style to update; with no app data, canvas or style, nothing happens.
void PlacesModel::refreshMap()
{
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (canvas && canvas->m_TrackballStyle)
        canvas->m_TrackballStyle->Update();
}
