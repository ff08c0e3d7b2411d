// The property table of a weather-station collection: the attributes of the picked station.
#include "layers/weather/XWeatherStationPropertytable.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/CoordinateText.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"

#include <QHeaderView>
#include <QPixmap>

namespace {

// Row labels indexed by table row: entry 0 is the group header and entries 1 to 14 label the value
// rows, in the same order as the values array in showStation, so a new row means changing both
// lists and RowCount.
const char* const WxPropertyLabels[XWeatherStationPropertytable::RowCount] = { "General", "Network", "Station Name",
    "Station ID within Quorvel", "Station ID within Network", "WMO ID", "WBAN ID", "NWS ID", "Latitude", "Longitude",
    "Elevation", "Is Active", "Connect Date", "Disconnect Date", "Operating Agency" };

// Replaces an empty text; showStation uses it only for the connect and disconnect dates and the
// operating agency, so other empty fields show as empty cells.
QString wxOrNotAvailable(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("information not available") : text;
}

} // namespace

XWeatherStationPropertytable::XWeatherStationPropertytable(XWeatherStationItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumns(tr("Property"), tr("Value"));
    connect(this, &QTableWidget::cellClicked, this, &XWeatherStationPropertytable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    // Set last, once the columns and both signal connections exist.
    m_Initialised = true;
}

bool XWeatherStationPropertytable::groupOpen() const
{
    // With no item or no collection data the group counts as open, so every row is shown.
    const ZWeatherStation* data = m_Item ? m_Item->m_CollectionData : nullptr;
    return !data || data->m_GroupOpen[3];
}

void XWeatherStationPropertytable::CellClicked(int row, int column)
{
    ZWeatherStation* data = m_Item ? m_Item->m_CollectionData : nullptr;
    // Only a click on the header's label cell toggles, and only once showStation has built all
    // rows; the flag lives in the collection, so the next showStation keeps the open or closed
    // state.
    if (row != 0 || column != 0 || !data || rowCount() < RowCount)
        return;
    data->m_GroupOpen[3] = !data->m_GroupOpen[3];
    const bool open = data->m_GroupOpen[3];
    setSectionIndicator(0, open);
    for (int i = 1; i < RowCount; ++i)
        setRowHidden(i, !open);
}

QString XWeatherStationPropertytable::elevationText(int elevationUnitID, double elevation)
{
    // The unit id -999999 gives "Unknown" before any factor is looked up.
    if (elevationUnitID == -999999)
        return QStringLiteral("Unknown");
    // Unit system 2 converts to metres; any other system, or missing app or user data, converts to
    // feet.
    const bool metric = g_AppData && g_AppData->m_UserData && g_AppData->m_UserData->m_UnitSystemID == 2;
    const std::optional<double> factor
        = UnitFactor::between(elevationUnitID, metric ? UnitFactor::Metres : UnitFactor::Feet);
    if (!factor)
        return QStringLiteral("Unknown");
    // The converted value is rounded to three decimals and printed with up to nine significant
    // digits, trailing zeros dropped, so a factor of 0.3048 turns 100 into "30.48 [m]".
    return QStringLiteral("%1 [%2]")
        .arg(XUtility::roundToDecimals(elevation * *factor, 3), 0, 'g', 9)
        .arg(metric ? QStringLiteral("m") : QStringLiteral("ft"));
}

void XWeatherStationPropertytable::showStation(int stationId)
{
    // Cleared first, so an id the collection does not hold leaves empty cells and leaves
    // m_FeatureId as it was.
    clearContents();
    const ZWeatherStation* data = m_Item ? m_Item->m_CollectionData : nullptr;
    const auto found = data ? data->m_Stations.constFind(QString::number(stationId))
                            : QMap<QString, WeatherStationRecord>::const_iterator();
    if (!data || found == data->m_Stations.constEnd())
        return;
    m_FeatureId = QString::number(stationId);
    const WeatherStationRecord& s = found.value();
    setColumnCount(2);
    setRowCount(RowCount);
    const bool open = groupOpen();
    setSectionItem(0, tr(WxPropertyLabels[0]), open);
    auto* header = new QTableWidgetItem;
    header->setFlags(Qt::ItemIsEnabled);
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItem(0, 1, header);
    // A positive IsActive reads "yes", zero reads "no", and a negative value reads as having no
    // information.
    const QString active = s.IsActive >= 1 ? QStringLiteral("yes")
        : s.IsActive == 0                  ? QStringLiteral("no")
                                           : QStringLiteral("information not available");
    // values[i] belongs to row i + 1, matching WxPropertyLabels[i + 1] in the loop below.
    const QString values[RowCount - 1] = { s.NetworkName, s.StationName,
        QString::number(s.StationID), s.NetworkStationID, s.WMOID, s.WBANID, s.NWSID, CoordinateText::degrees(s.Latitude),
        CoordinateText::degrees(s.Longitude), elevationText(s.ElevationUnitID, s.Elevation), active,
        wxOrNotAvailable(s.ConnectDate), wxOrNotAvailable(s.DisconnectDate), wxOrNotAvailable(s.OperatingAgency) };
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int row = 1; row < RowCount; ++row) {
        setReadOnlyItem(row, 0, tr(WxPropertyLabels[row]), open, &nothing);
        setReadOnlyItem(row, 1, values[row - 1], open);
    }
}
