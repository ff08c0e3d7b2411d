// Shapefile export of a well collection: its displayed wells as points with
// their attributes, and its shown cross-section baselines as polylines.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/WellUnitFactors.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"

#include <ogrsf_frmts.h>

namespace {

constexpr double NoData = -999999.0;

struct FieldSpec
{
    const char* name;
    OGRFieldType type;
    int width;      // 0: the driver's default
};

// The fields of the well layer, in the order they are created and filled.
const FieldSpec WellFields[] = {
    { "WellID", OFTString, 10 }, { "AliasID", OFTString, 255 }, { "WellName", OFTString, 150 },
    { "Owner", OFTString, 150 }, { "Status", OFTInteger, 0 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "NoData", OFTReal, 0 }, { "Unit", OFTString, 10 }, { "GS", OFTReal, 0 },
    { "RP", OFTReal, 0 }, { "WellDepth", OFTReal, 0 }, { "MinSD", OFTReal, 0 }, { "MaxSD", OFTReal, 0 },
    { "Metric", OFTReal, 0 }, { "Threshold", OFTReal, 0 }, { "Completion", OFTString, 10 }, { "GWL", OFTReal, 0 },
    { "DateGWL", OFTString, 10 }, { "WS_Status", OFTString, 50 }, { "WS_Use", OFTString, 50 },
    { "WS_Type", OFTString, 50 }, { "Bedrock", OFTString, 8 }, { "BOAElev", OFTReal, 0 },
};

// A length in the user's units, rounded to decimals when they are given; the
// no-data value is no length and stays as it is, and a length whose unit
// cannot be converted becomes the no-data value.
double userLength(double value, std::optional<double> factor, int decimals = -1)
{
    if (value == NoData || !factor)
        return NoData;
    const double scaled = value * *factor;
    return decimals < 0 ? scaled : XUtility::roundToDecimals(scaled, decimals);
}

QString lookupName(const DBGetMappedList& list, int code)
{
    return list.m_IDToName.value(QString::number(code));
}

void setText(OGRFeature* feature, const char* field, const QString& value)
{
    feature->SetField(field, value.toUtf8().constData());
}

// One feature of the well layer: the well's map position with its
// ground-surface elevation as z, and its 24 fields.
bool addWell(OGRLayer* layer, const QString& wellID, const WellData& well, const QString& alias)
{
    const std::optional<double> f = wellLengthUnitFactor(well);
    const bool metric = g_CurrentUser && g_CurrentUser->m_UnitSystemID == 2;
    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    OGRPoint point(well.MapX, well.MapY, well.GSElevation);
    feature->SetGeometry(&point);

    setText(feature, "WellID", QString::number(well.WellID));
    setText(feature, "AliasID", alias.simplified());
    setText(feature, "WellName", well.WellName);
    setText(feature, "Owner", well.Owner);
    // An integer field: the status code (its name is in "WS_Status").
    feature->SetField("Status", well.WellStatusID);
    feature->SetField("Latitude", well.Latitude);
    feature->SetField("Longitude", well.Longitude);
    feature->SetField("NoData", NoData);
    setText(feature, "Unit", metric ? QStringLiteral("[m]") : QStringLiteral("[ft]"));
    feature->SetField("GS", userLength(well.GSElevation, f, 6));
    feature->SetField("RP", userLength(well.RPElevation, f, 6));
    feature->SetField("WellDepth", userLength(well.WellDepth, f));
    feature->SetField("MinSD", userLength(well.MinPerforatedDepth, f));
    feature->SetField("MaxSD", userLength(well.MaxPerforatedDepth, f));
    feature->SetField("Metric", userLength(well.SustainabilityMetric, f));
    feature->SetField("Threshold", userLength(well.PumpingThreshold, f));
    setText(feature, "Completion", well.CompletionDate.date().toString(QStringLiteral("MM/dd/yyyy")));

    const GWLByTimePeriodRecord* level =
        g_AppData ? g_AppData->m_DBGWLByTimePeriodData.findRecord(g_AppData->m_TimePeriodID, wellID.toInt()) : nullptr;
    feature->SetField("GWL", level ? userLength(level->GWLElevation, f, 2) : NoData);
    setText(feature, "DateGWL",
            level ? XUtility::secondsToDateTime(level->GWLDateTime).toString(QStringLiteral("yyyy/MM/dd")) : QString());

    setText(feature, "WS_Status", g_AppData ? lookupName(g_AppData->m_DBWellStatusList, well.WellStatusID) : QString());
    setText(feature, "WS_Use", g_AppData ? lookupName(g_AppData->m_DBWellSiteUseList, well.WellSiteUseID) : QString());
    setText(feature, "WS_Type", g_AppData ? lookupName(g_AppData->m_DBWellSiteTypeList, well.WellSiteTypeID) : QString());
    setText(feature, "Bedrock", QStringLiteral("unknown"));
    feature->SetField("BOAElev", userLength(well.BOAElevation, f, 6));

    const bool added = layer->CreateFeature(feature) == OGRERR_NONE;
    OGRFeature::DestroyFeature(feature);
    return added;
}

} // namespace

void XStationItem::ExportWellsToShapefile()
{
    if (!m_CollectionData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    const ZStationData& data = *m_CollectionData;
    ShapefileWriter::write(path, "well", wkbPoint, [&data](OGRLayer* layer) {
        for (const FieldSpec& spec : WellFields) {
            OGRFieldDefn field(spec.name, spec.type);
            field.SetWidth(spec.width);
            // A field that cannot be made ends the export without a message.
            if (layer->CreateField(&field, TRUE) != OGRERR_NONE)
                return false;
        }
        for (auto it = data.m_Wells.cbegin(); it != data.m_Wells.cend(); ++it) {
            if (!it.value().Displayed)
                continue;
            if (!addWell(layer, it.key(), it.value(), data.m_AliasList.m_IDToName.value(it.key()))) {
                ShapefileWriter::warn(QStringLiteral("Failed to create feature in shapefile.\n"));
                return false;
            }
        }
        return true;
    });
}

void XStationItem::ExportBaselines()
{
    if (!m_CollectionData)
        return;
    QList<QList<ZPoint2D>> lines;
    for (const CrossSectionBaseline* baseline : m_CollectionData->m_Baselines) {
        if (!baseline->m_Visible)
            continue;
        QList<ZPoint2D> line;
        for (const ZVertex2D& vertex : baseline->m_Vertices)
            line << ZPoint2D(vertex.m_X, vertex.m_Y);
        lines << line;
    }
    if (lines.isEmpty())
        return;
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    XUtility::writePolylineShapefile(lines, path);
}
