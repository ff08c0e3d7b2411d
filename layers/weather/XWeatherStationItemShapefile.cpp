// "Export Station to Shapefile" of a weather-station collection: the displayed stations as points
// of a layer "station" with sixteen attribute fields, written through the shapefile writer, which
// keeps an old shapefile of the name until the new one is complete and adds the projection file.
#include "layers/weather/XWeatherStationItem.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/weather/ZWeatherStation.h"

#include <ogrsf_frmts.h>

#include <iterator>

namespace {

// Each entry gives a field's name, OGR type and size, and only the text fields have a non-zero
// size. Every name fits within the ten-character limit that dBASE places on shapefile field names.
const ShapefileWriter::Field WeatherStationFields[] = {
    { "StationID", OFTString, 10 }, { "Name", OFTString, 200 }, { "Network", OFTString, 50 },
    { "GlobalID", OFTString, 50 }, { "WMOID", OFTString, 5 }, { "WBANID", OFTString, 5 },
    { "NWSID", OFTString, 5 }, { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 },
    { "Elevation", OFTReal, 0 }, { "ElevUnit", OFTString, 10 }, { "Active", OFTInteger, 0 },
    { "Connect", OFTString, 10 }, { "Disconnect", OFTString, 10 }, { "Agency", OFTString, 200 },
    { "County", OFTString, 50 },
};

void setWeatherText(OGRFeature* feature, const char* field, const QString& value)
{
    // The temporary UTF-8 byte array lives until the end of this full expression, so the pointer
    // stays valid for the SetField call.
    feature->SetField(field, value.toUtf8().constData());
}

} // namespace

void XWeatherStationItem::ExportStationsToShapefile()
{
    if (!m_CollectionData)
        return;
    // An empty path, meaning the user cancelled, ends the export before anything is written.
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    const ZWeatherStation& data = *m_CollectionData;
    // The writer gets the path, the layer name "station", the point geometry type, and a callback
    // whose false return ends the export.
    ShapefileWriter::write(path, "station", wkbPoint, [&data](OGRLayer* layer) {
        // A field that cannot be made ends the export without a message.
        if (!ShapefileWriter::createFields(layer, WeatherStationFields, int(std::size(WeatherStationFields))))
            return false;
        // Without application data the map is empty, so every ElevUnit value is written blank.
        const QMap<QString, QString>& lengthUnits =
            g_AppData ? g_AppData->m_DBLengthUnitList.m_IDToName : QMap<QString, QString>();
        for (const WeatherStationRecord& station : data.m_Stations) {
            // Hidden stations are left out of the export.
            if (!station.Displayed)
                continue;
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            OGRPoint point(station.DisplayX, station.DisplayY, station.Elevation);
            feature->SetGeometry(&point);
            setWeatherText(feature, "StationID", QString::number(station.StationID));
            setWeatherText(feature, "Name", station.StationName);
            setWeatherText(feature, "Network", station.NetworkName);
            setWeatherText(feature, "GlobalID", station.NetworkStationID);
            setWeatherText(feature, "WMOID", station.WMOID);
            setWeatherText(feature, "WBANID", station.WBANID);
            setWeatherText(feature, "NWSID", station.NWSID);
            feature->SetField("Latitude", station.Latitude);
            feature->SetField("Longitude", station.Longitude);
            feature->SetField("Elevation", station.Elevation);
            // The unit is looked up by the station's unit id converted to text, and an unknown id
            // gives an empty string.
            setWeatherText(feature, "ElevUnit", lengthUnits.value(QString::number(station.ElevationUnitID)));
            feature->SetField("Active", station.IsActive);
            setWeatherText(feature, "Connect", station.ConnectDate);
            setWeatherText(feature, "Disconnect", station.DisconnectDate);
            setWeatherText(feature, "Agency", station.OperatingAgency);
            setWeatherText(feature, "County", station.County);
            // A feature that cannot be added ends the export; the features written before it are
            // not undone here.
            if (!ShapefileWriter::addFeature(layer, feature))
                return false;
        }
        return true;
    });
}
