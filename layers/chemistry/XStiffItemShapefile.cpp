// The Stiff pattern map's polygon shapefile: the pattern of each station's
// first listed sample, sized for the current zoom, with the sample's values in
// mg/L and meq/L and its balance flags.
#include "layers/chemistry/XStiffItem.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/chemistry/ZStiff.h"

#include <ogrsf_frmts.h>

#include <algorithm>

namespace {

const ShapefileWriter::Field StiffShapeFields[] = {
    { "StationID", OFTString, 10 }, { "Name", OFTString, 255 }, { "SampleID", OFTString, 10 },
    { "SampleDT", OFTString, 20 }, { "Conc_unit", OFTString, 10 }, { "Ca", OFTReal, 0 }, { "Mg", OFTReal, 0 },
    { "K", OFTReal, 0 }, { "Na", OFTReal, 0 }, { "CACO3", OFTReal, 0 }, { "CO3", OFTReal, 0 },
    { "HCO3", OFTReal, 0 }, { "SO4", OFTReal, 0 }, { "Cl", OFTReal, 0 }, { "Silica", OFTReal, 0 },
    { "F", OFTReal, 0 }, { "TDS", OFTReal, 0 }, { "meq_unit", OFTString, 10 }, { "Ca_meq", OFTReal, 0 },
    { "Mg_meq", OFTReal, 0 }, { "K_meq", OFTReal, 0 }, { "Na_meq", OFTReal, 0 }, { "CACO3_meq", OFTReal, 0 },
    { "CO3_meq", OFTReal, 0 }, { "HCO3_meq", OFTReal, 0 }, { "SO4_meq", OFTReal, 0 }, { "Cl_meq", OFTReal, 0 },
    { "IonBalance", OFTInteger, 0 }, { "TDSBalance", OFTInteger, 0 },
};

void setStiffText(OGRFeature* feature, int field, const QString& value)
{
    feature->SetField(field, value.toUtf8().constData());
}

// The sample's feature: the ring runs clockwise on the map from the upper
// right (Cl) over HCO3, SO4, Mg, Ca to Na + K; s map units per meq/L, d half
// the row spacing.
OGRFeature* stiffFeature(OGRLayer* layer, const SampleResultForStiffDiagram& sample, double s, double d)
{
    const double ca = 2.0 * sample.m_Calcium / 40.08, mg = 2.0 * sample.m_Magnesium / 24.31,
                 k = sample.m_Potassium / 39.1, na = sample.m_Sodium / 22.99,
                 alkalinity = 2.0 * sample.m_Alkalinity / 100.09, co3 = 2.0 * sample.m_Carbonate / 60.01,
                 hco3 = sample.m_Bicarbonate / 61.01, so4 = 2.0 * sample.m_Sulfate / 96.0,
                 cl = sample.m_Chloride / 35.45;
    const double x = sample.m_X, y = sample.m_Y;
    OGRLinearRing ring;
    ring.addPoint(x + cl * s, y + d);
    ring.addPoint(x + hco3 * s, y);
    ring.addPoint(x + so4 * s, y - d);
    ring.addPoint(x - mg * s, y - d);
    ring.addPoint(x - ca * s, y);
    ring.addPoint(x - (k + na) * s, y + d);
    ring.addPoint(x + cl * s, y + d);
    OGRPolygon polygon;
    polygon.addRing(&ring);

    OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
    feature->SetGeometry(&polygon);
    setStiffText(feature, 0, QString::number(sample.m_StationID));
    setStiffText(feature, 1, sample.m_StationName);
    setStiffText(feature, 2, QString::number(sample.m_SampleID));
    setStiffText(feature, 3,
        XUtility::secondsToDateTime(sample.m_SampleDate).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    setStiffText(feature, 4, QStringLiteral("mg/L"));
    const double values[] = { sample.m_Calcium, sample.m_Magnesium, sample.m_Potassium, sample.m_Sodium,
        sample.m_Alkalinity, sample.m_Carbonate, sample.m_Bicarbonate, sample.m_Sulfate, sample.m_Chloride,
        sample.m_Silica, sample.m_Fluoride, sample.m_TDS };
    for (int i = 0; i < 12; ++i)
        feature->SetField(5 + i, values[i]);
    setStiffText(feature, 17, QStringLiteral("meq/L"));
    const double meq[] = { ca, mg, k, na, alkalinity, co3, hco3, so4, cl };
    for (int i = 0; i < 9; ++i)
        feature->SetField(18 + i, meq[i]);
    feature->SetField(27, sample.m_IonBalanceOK ? 1 : 0);
    feature->SetField(28, sample.m_TDSBalanceOK ? 1 : 0);
    return feature;
}

} // namespace

void XStiffItem::ExportToShapefile()
{
    if (!m_StiffData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    const ZStiff& data = *m_StiffData;
    // The pattern as drawn at the map's height 0, never below half a map unit
    // per pixel.
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    const double pixel = std::max(0.5, canvas ? canvas->worldUnitsPerPixel(0.0) : 0.0);
    const double spacing = pixel * data.m_SizeTable[qBound(0, data.m_SizeIndex, 6)];
    const double perMeq = spacing * data.m_WidthTable[qBound(0, data.m_WidthIndex, 5)];
    ShapefileWriter::write(path, "station", wkbPolygon, [&](OGRLayer* layer) {
        if (!ShapefileWriter::createFields(layer, StiffShapeFields, 29))
            return false;
        // Each station's first listed sample only, and only when it passes
        // the checks that are on.
        int previous = -1;
        for (const SampleResultForStiffDiagram& sample : data.m_Samples) {
            if (sample.m_StationID == previous)
                continue;
            previous = sample.m_StationID;
            if ((data.m_CheckIonBalance && !sample.m_IonBalanceOK) || (data.m_CheckTDSBalance && !sample.m_TDSBalanceOK))
                continue;
            if (!ShapefileWriter::addFeature(layer, stiffFeature(layer, sample, perMeq, spacing / 2.0)))
                return false;
        }
        return true;
    });
}
