// The exports of an NWIS layer: its sites as a point shapefile with their
// inventory links, as tab-separated text, and its attribute table.
#include "layers/nwis/XNWISItem.h"

#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/nwis/NWISInventoryLink.h"
#include "layers/nwis/ZNWISData.h"
#include "service/WebServiceEndpoint.h"

#include <ogrsf_frmts.h>

#include <iterator>

namespace {

// The widths here must match the cuts made below: SiteID 20, SiteName 255 and Link 300 characters.
// The two real fields take width 0.
const ShapefileWriter::Field NWISSiteFields[] = {
    { "SiteID", OFTString, 20 }, { "SiteName", OFTString, 255 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "Link", OFTString, 300 },
};

void setNWISText(OGRFeature* feature, const char* field, const QString& value, int characters)
{
    // The text is cut to the given number of QString characters before it is turned into UTF-8.
    // For example, a 300-character name with a limit of 255 keeps its first 255 characters.
    feature->SetField(feature->GetFieldIndex(field), value.left(characters).toUtf8().constData());
}

} // namespace

void XNWISItem::ExportToShapefile()
{
    if (!m_NWISData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    // An empty path ends the export before any file is written.
    if (path.isEmpty())
        return;
    const ZNWISData& data = *m_NWISData;
    // The callback returns false to stop writing. This happens when the fields cannot be created,
    // or at the first site whose feature cannot be added.
    ShapefileWriter::write(path, "site", wkbPoint, [&data](OGRLayer* layer) {
        if (!ShapefileWriter::createFields(layer, NWISSiteFields, int(std::size(NWISSiteFields))))
            return false;
        // The endpoint is built once and reused for every site's link.
        const WebServiceEndpoint endpoint = WebServiceEndpoint::nwis();
        for (const NWISSite& site : data.m_Sites) {
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            // The geometry uses the display coordinates, while the Latitude and Longitude fields
            // hold the site's stored values. SetGeometryDirectly hands the new point to the
            // feature.
            feature->SetGeometryDirectly(new OGRPoint(site.m_DisplayX, site.m_DisplayY));
            setNWISText(feature, "SiteID", site.m_SiteID, 20);
            setNWISText(feature, "SiteName", site.m_SiteName, 255);
            feature->SetField(feature->GetFieldIndex("Latitude"), site.m_Latitude);
            feature->SetField(feature->GetFieldIndex("Longitude"), site.m_Longitude);
            setNWISText(feature, "Link", NWISInventoryLink::url(endpoint, site.m_SiteID).toString(), 300);
            if (!ShapefileWriter::addFeature(layer, feature))
                return false;
        }
        return true;
    });
}

void XNWISItem::ExportData()
{
    if (m_NWISData)
        m_NWISData->ExportTSV();
}

void XNWISItem::OpenAttributeTableSlot()
{
    if (m_NWISData) {
        // The title puts the data name in brackets, so a layer named "Wells #1" gives "NWIS Site
        // Attributes [Wells #1]". The current pick is passed along with it.
        openAttributeTable(QStringLiteral("XNWISItem::OpenAttributeTable"),
            QStringLiteral("NWIS Site Attributes [") + m_NWISData->m_Name + QLatin1Char(']'), m_PickedSiteID, true);
    }
}
