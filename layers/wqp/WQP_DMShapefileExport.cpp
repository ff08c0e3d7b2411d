// The Water Quality Portal data map's point shapefile: its fields and one
// feature per record.
#include "layers/wqp/WQP_DMShapefileExport.h"

#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/wqp/ZWQP_DM.h"

#include <ogrsf_frmts.h>

namespace {

// The twelve fields in creation order; the number is the width in characters for string fields and
// 0 for the real and integer ones, so Start and End get exactly the 10 characters of an MM/dd/yyyy
// date.
const ShapefileWriter::Field WqpMapFields[] = {
    { "SiteID", OFTString, 100 }, { "SiteName", OFTString, 100 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "Analyte", OFTString, 100 }, { "Unit", OFTString, 20 },
    { "Average", OFTReal, 0 }, { "Max", OFTReal, 0 }, { "Min", OFTReal, 0 }, { "nValues", OFTInteger, 0 },
    { "Start", OFTString, 10 }, { "End", OFTString, 10 },
};

// Finds the field by name on each call and stores the value as UTF-8; the text is passed whole,
// with no cut to the field's width here.
void setWqpText(OGRFeature* feature, const char* field, const QString& value)
{
    feature->SetField(feature->GetFieldIndex(field), value.toUtf8().constData());
}

} // namespace

void WQP_DMShapefileExport::exportShapefile(const ZWQP_DM& map)
{
    // The result of write is not looked at here, so a failed export ends quietly at this level.
    const QString path = XUtility::getShapefileSaveName();
    if (!path.isEmpty())
        write(map, path);
}

bool WQP_DMShapefileExport::write(const ZWQP_DM& map, const QString& path)
{
    // The span dates are formatted once and shared by every feature; an invalid date gives empty
    // text.
    const QString dateForm = QStringLiteral("MM/dd/yyyy");
    const QString start = map.m_StartDateTime.date().toString(dateForm);
    const QString end = map.m_EndDateTime.date().toString(dateForm);
    // The callback fills the layer, and returning false from it ends the write.
    return ShapefileWriter::write(path, "site", wkbPoint, [&](OGRLayer* layer) {
        // A field that cannot be made ends the export without a message.
        if (!ShapefileWriter::createFields(layer, WqpMapFields, int(std::size(WqpMapFields))))
            return false;
        // One feature per record, in the order of m_MapRecords; an empty list gives a layer with
        // fields and no features.
        for (const DataMappingRecord& record : map.m_MapRecords) {
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            // The geometry is the record's map position (m_X, m_Y); latitude and longitude only go
            // in as attributes below.
            OGRPoint point(record.m_X, record.m_Y);
            // SetGeometry takes a copy, so the point can live on the stack.
            feature->SetGeometry(&point);
            setWqpText(feature, "SiteID", record.m_IDText);
            setWqpText(feature, "SiteName", record.m_SiteName);
            feature->SetField(feature->GetFieldIndex("Latitude"), record.m_Latitude);
            feature->SetField(feature->GetFieldIndex("Longitude"), record.m_Longitude);
            setWqpText(feature, "Analyte", map.m_Analyte);
            setWqpText(feature, "Unit", map.m_Unit);
            feature->SetField(feature->GetFieldIndex("Average"), record.m_Average);
            // Fields are set by name, so the order here need not follow the field table.
            feature->SetField(feature->GetFieldIndex("Min"), record.m_MinValue);
            feature->SetField(feature->GetFieldIndex("Max"), record.m_MaxValue);
            feature->SetField(feature->GetFieldIndex("nValues"), int(record.m_ValueCount));
            setWqpText(feature, "Start", start);
            setWqpText(feature, "End", end);
            // A failed add stops at this record and ends the whole callback with false.
            if (!ShapefileWriter::addFeature(layer, feature))
                return false;
        }
        return true;
    });
}
