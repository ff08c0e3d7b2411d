// The exports of a Water Quality Portal site collection: its sites as a
// point shapefile and as tab-separated text, and its attribute table.
#include "layers/wqp/XNWQMCSiteItem.h"

#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/wqp/ZNWQMCData.h"

#include <ogrsf_frmts.h>

#include <iterator>

namespace {

// The widths here must match the characters passed to setNWQMCText below, for example 20 for
// SiteID and 10 for HUC.
const ShapefileWriter::Field NWQMCSiteFields[] = {
    { "SiteID", OFTString, 20 }, { "SiteName", OFTString, 255 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "SiteType", OFTString, 100 }, { "OrgID", OFTString, 100 },
    { "OrgName", OFTString, 100 }, { "HUC", OFTString, 10 },
};

// Cuts the text to the given number of characters before encoding, so a 300-character name keeps
// its first 255.
void setNWQMCText(OGRFeature* feature, const char* field, const QString& value, int characters)
{
    feature->SetField(feature->GetFieldIndex(field), value.left(characters).toUtf8().constData());
}

} // namespace

void XNWQMCSiteItem::ExportToShapefile()
{
    if (!m_NWQMCData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    const ZNWQMCData& data = *m_NWQMCData;
    // The result of write is not looked at here.
    ShapefileWriter::write(path, "site", wkbPoint, [&data](OGRLayer* layer) {
        if (!ShapefileWriter::createFields(layer, NWQMCSiteFields, int(std::size(NWQMCSiteFields))))
            return false;
        // Every site of the collection becomes a point, whether or not it is displayed or
        // selected.
        for (const NWQMCSite& site : data.m_Sites) {
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            // SetGeometryDirectly hands the new point to the feature, which then owns it.
            feature->SetGeometryDirectly(new OGRPoint(site.m_X, site.m_Y));
            setNWQMCText(feature, "SiteID", site.m_SiteID, 20);
            setNWQMCText(feature, "SiteName", site.m_SiteName, 255);
            feature->SetField(feature->GetFieldIndex("Latitude"), site.m_Latitude);
            feature->SetField(feature->GetFieldIndex("Longitude"), site.m_Longitude);
            setNWQMCText(feature, "SiteType", site.m_SiteType, 100);
            setNWQMCText(feature, "OrgID", site.m_OrgID, 100);
            setNWQMCText(feature, "OrgName", site.m_OrgName, 100);
            setNWQMCText(feature, "HUC", site.m_HUC, 10);
            if (!ShapefileWriter::addFeature(layer, feature))
                return false;
        }
        return true;
    });
}

void XNWQMCSiteItem::ExportData()
{
    // Without a collection nothing is exported.
    if (m_NWQMCData)
        m_NWQMCData->ExportTSV();
}

void XNWQMCSiteItem::OpenAttributeTableSlot()
{
    if (m_NWQMCData) {
        // The title holds the collection's name in brackets, and the picked site id is passed
        // along with it.
        openAttributeTable(QStringLiteral("XNWQMCSiteItem::OpenAttributeTable"),
            QStringLiteral("NWQMC Site Attributes [") + m_NWQMCData->m_Name + QLatin1Char(']'), m_PickedSiteID);
    }
}
