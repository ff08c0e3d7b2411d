// The tables of a station collection: its attribute table and its tab-separated station file.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/GAppData.h"
#include "app/TsvFileExport.h"
#include "framework/AttributeTableModel.h"
#include "framework/CoordinateText.h"

#include <QTextStream>

namespace {

// The name of an id in a lookup list; empty below 1 or when the list lacks it.
QString stationLookupName(const DBGetMappedList& list, int id)
{
    return id < 1 ? QString() : list.m_IDToName.value(QString::number(id));
}

} // namespace

// Rebuilds the column description and the cells from scratch, and the header texts also serve as
// the column names. Only stations marked Displayed get a row, in the key order of m_Stations.
void ZSWStationData::FillAttributeTable(AttributeTableModel* model)
{
    model->m_ColumnKinds.clear();
    model->m_ColumnWidths.clear();
    model->m_HeaderToolTips.clear();
    model->m_Cells.clear();
    model->m_HeaderTexts = QStringList { QStringLiteral("Station ID"), QStringLiteral("Station Name"),
        QStringLiteral("Longitude"), QStringLiteral("Latitude"), QStringLiteral("Station Group"),
        QStringLiteral("Station Type"), QStringLiteral("County") };
    model->m_ColumnNames = model->m_HeaderTexts;
    // Every column starts with the same kind, a width of 70 and the sorting tooltip. The name
    // column is then widened to 140.
    for (int column = 0; column < model->m_HeaderTexts.size(); ++column) {
        model->m_ColumnKinds.append(5);
        model->m_ColumnWidths.append(70);
        model->m_HeaderToolTips.append(QStringLiteral("Click header to sort\nDrag header to move column"));
    }
    model->m_ColumnWidths[1] = 140;
    // These indexes follow the header order, where Longitude is column 2 and Latitude is column 3.
    model->m_LatitudeColumn = 3;
    model->m_LongitudeColumn = 2;
    model->m_IdColumn = 0;
    model->m_NumericColumns = QList<int> { 3, 2 };
    // Without app data the lookup lists are out of reach, so the model keeps its columns but gets
    // no rows.
    if (!g_AppData)
        return;
    for (const SWStationData& station : qAsConst(m_Stations)) {
        if (!station.Displayed)
            continue;
        // Each row goes into m_Cells flat: a leading 0, then the seven values in header order.
        model->m_Cells << 0 << station.SWStationID << station.Name << CoordinateText::degrees(station.Longitude)
                       << CoordinateText::degrees(station.Latitude)
                       << stationLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID)
                       << stationLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID)
                       << stationLookupName(g_AppData->m_DBCountyList, station.CountyID);
    }
}

// Unlike the attribute table, the file lists every station, Displayed or not, puts latitude before
// longitude and has no County column. Lines end in CRLF.
void ZSWStationData::ExportTSV()
{
    TsvFileExport::save([this](QTextStream& out) {
        out << "StationID\tStationName\tLatitude\tLongitude\tStationGroup\tStationType\r\n";
        for (const SWStationData& station : qAsConst(m_Stations)) {
            // Without app data the group and type fields are written empty.
            const QString group =
                g_AppData ? stationLookupName(g_AppData->m_DBStationGroupList2, station.StationGroupID) : QString();
            const QString type =
                g_AppData ? stationLookupName(g_AppData->m_DBStationTypeList, station.StationTypeID) : QString();
            for (const QString& field : { QString::number(station.SWStationID), station.Name,
                     CoordinateText::degrees(station.Latitude), CoordinateText::degrees(station.Longitude), group, type })
                out << field << '\t';
            out << "\r\n";
        }
    });
}
