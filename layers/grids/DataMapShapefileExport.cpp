// The data map's point shapefiles: the three field sets and the features of the sites in a visible
// class.
#include "layers/grids/DataMapShapefileExport.h"

#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/grids/ZDM.h"

#include <ogrsf_frmts.h>

namespace {

using DataMapField = ShapefileWriter::Field;

// Every field name stays within the dBase limit of ten characters, and the Start and End widths of
// 10 fit the MM/dd/yyyy dates written below.
const DataMapField QualityFields[] = {
    { "StationID", OFTString, 10 }, { "Name", OFTString, 200 }, { "Analyte", OFTString, 300 },
    { "AnalyteID", OFTString, 10 }, { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 },
    { "Unit", OFTString, 20 }, { "Average", OFTReal, 0 }, { "Max", OFTReal, 0 }, { "Min", OFTReal, 0 },
    { "nValues", OFTInteger, 0 }, { "Start", OFTString, 10 }, { "End", OFTString, 10 },
};

const DataMapField ProductionFields[] = {
    { "WellID", OFTString, 10 }, { "WellName", OFTString, 200 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "Property", OFTString, 50 }, { "Unit", OFTString, 10 },
    { "Volume", OFTReal, 0 }, { "Start", OFTString, 10 }, { "End", OFTString, 10 },
};

const DataMapField LevelFields[] = {
    { "WellID", OFTString, 10 }, { "WellName", OFTString, 200 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "Property", OFTString, 50 }, { "Unit", OFTString, 10 },
    { "Average", OFTReal, 0 }, { "Max", OFTReal, 0 }, { "Min", OFTReal, 0 }, { "nValues", OFTInteger, 0 },
    { "Start", OFTString, 10 }, { "End", OFTString, 10 }, { "MinScrnDpt", OFTReal, 0 },
    { "MaxScrnDpt", OFTReal, 0 },
};

// N comes from the array's type, so the count passed to ShapefileWriter::createFields always
// matches the table.
template <int N>
bool createDataMapFields(OGRLayer* layer, const DataMapField (&fields)[N])
{
    return ShapefileWriter::createFields(layer, fields, N);
}

// Fields are looked up by name in the feature's definition, so a name must belong to the set
// created for the layer; text is handed over as UTF-8.
void setDataMapText(OGRFeature* feature, const char* field, const QString& value)
{
    feature->SetField(feature->GetFieldIndex(field), value.toUtf8().constData());
}

void setDataMapNumber(OGRFeature* feature, const char* field, double value)
{
    feature->SetField(feature->GetFieldIndex(field), value);
}

void setDataMapInteger(OGRFeature* feature, const char* field, int value)
{
    feature->SetField(feature->GetFieldIndex(field), value);
}

} // namespace

bool DataMapShapefileExport::fieldSetOf(int dataType, FieldSet& set)
{
    // Quality covers every code from GWQuality to SoilGasSWAir in the enum's order, so codes
    // placed in that range export as quality; anything unmatched returns false with set unchanged.
    if (dataType >= ZDM::GWQuality && dataType <= ZDM::SoilGasSWAir)
        set = FieldSet::Quality;
    else if (dataType == ZDM::Production)
        set = FieldSet::Production;
    else if (dataType == ZDM::LevelElevation || dataType == ZDM::LevelDepth)
        set = FieldSet::Level;
    else
        return false;
    return true;
}

void DataMapShapefileExport::exportShapefile(const ZDM& map, FieldSet set)
{
    // An empty name means the save dialog was cancelled, and nothing is written.
    const QString path = XUtility::getShapefileSaveName();
    if (!path.isEmpty())
        write(map, set, path);
}

bool DataMapShapefileExport::write(const ZDM& map, FieldSet set, const QString& path)
{
    // The name, unit, dates and analyte id belong to the map; they are computed once and written
    // identically into every feature.
    const QString name = map.dataName();
    const QString unit = map.unitText();
    const QString start = map.displayStartDate().toString(QStringLiteral("MM/dd/yyyy"));
    const QString end = map.displayEndDate().toString(QStringLiteral("MM/dd/yyyy"));
    const QString analyteID = QString::number(map.m_AnalyteID);
    // Returning false from the callback stops the write; the one layer, named station, holds point
    // geometry.
    return ShapefileWriter::write(path, "station", wkbPoint, [&](OGRLayer* layer) {
        // A field that cannot be made ends the export without a message.
        const bool fieldsMade = set == FieldSet::Quality ? createDataMapFields(layer, QualityFields)
            : set == FieldSet::Production                ? createDataMapFields(layer, ProductionFields)
                                                         : createDataMapFields(layer, LevelFields);
        if (!fieldsMade)
            return false;
        // Records are walked by index because recordValue and m_Records share the same positions;
        // a record whose value falls in no visible class (classIndex below 0) gets no feature.
        for (int index = 0; index < map.m_Records.size(); ++index) {
            if (map.classIndex(map.recordValue(index)) < 0)
                continue;
            const DataMappingRecord& record = map.m_Records[index];
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            OGRPoint point(record.m_X, record.m_Y);
            feature->SetGeometry(&point);
            // Quality sets name their site fields StationID and Name, and the other two sets name
            // them WellID and WellName.
            setDataMapText(feature, set == FieldSet::Quality ? "StationID" : "WellID", record.m_IDText);
            setDataMapText(feature, set == FieldSet::Quality ? "Name" : "WellName", record.m_SiteName);
            setDataMapNumber(feature, "Latitude", record.m_Latitude);
            setDataMapNumber(feature, "Longitude", record.m_Longitude);
            setDataMapText(feature, "Unit", unit);
            setDataMapText(feature, "Start", start);
            setDataMapText(feature, "End", end);
            // Quality writes the analyte's name and id, while production and level write the name
            // as Property.
            if (set == FieldSet::Quality) {
                setDataMapText(feature, "Analyte", name);
                setDataMapText(feature, "AnalyteID", analyteID);
            } else {
                setDataMapText(feature, "Property", name);
            }
            // Production keeps only the span's volume, taken from m_Average; quality and level
            // write the aggregates and the value count.
            if (set == FieldSet::Production) {
                setDataMapNumber(feature, "Volume", record.m_Average);
            } else {
                setDataMapNumber(feature, "Average", record.m_Average);
                setDataMapNumber(feature, "Max", record.m_MaxValue);
                setDataMapNumber(feature, "Min", record.m_MinValue);
                setDataMapInteger(feature, "nValues", record.m_ValueCount);
            }
            // Only level sets carry the perforated interval's bounds.
            if (set == FieldSet::Level) {
                setDataMapNumber(feature, "MinScrnDpt", record.m_MinPerforation);
                setDataMapNumber(feature, "MaxScrnDpt", record.m_MaxPerforation);
            }
            // The first feature that cannot be added ends the export, and the result is false.
            if (!ShapefileWriter::addFeature(layer, feature))
                return false;
        }
        return true;
    });
}
