// The shapefile exports of the EnviroStor, GeoTracker cleanup-site,
// permitted UST and monitoring-well layers: their field tables and features.
#include "layers/envsites/EnvSiteShapefile.h"

#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"
#include "layers/envsites/ZGTWells.h"

#include <ogrsf_frmts.h>

#include <cstddef>

namespace {

// One column of an export. Each array below gives the column order of its shapefile.
struct EnvSiteField
{
    const char* name;
    OGRFieldType type;
    int width;      // 0: the driver's default
};

// Sixteen columns. SetField looks fields up by these names, so exportESSites must use exactly the
// same spellings; every name fits the ten characters a dBASE field name allows, for example
// "StatusDate".
const EnvSiteField EnviroStorFields[] = {
    { "GlobalID", OFTString, 20 }, { "SiteName", OFTString, 200 }, { "SiteType", OFTString, 50 },
    { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 }, { "Status", OFTString, 50 },
    { "StatusDate", OFTString, 10 }, { "Agency", OFTString, 100 }, { "Address", OFTString, 250 },
    { "City", OFTString, 100 }, { "Zip", OFTString, 20 }, { "PtnlCOC", OFTString, 255 },
    { "CfmCOC", OFTString, 255 }, { "PtnlMedia", OFTString, 255 }, { "LastUpdate", OFTString, 10 },
    { "Link", OFTString, 255 },
};

// Twelve columns. CaseClosed is three characters wide, enough for the "yes" or "no" that
// exportGTSites writes.
const EnvSiteField GeoTrackerFields[] = {
    { "GlobalID", OFTString, 20 }, { "SiteType", OFTString, 50 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "Business", OFTString, 200 }, { "Agency", OFTString, 200 },
    { "Address", OFTString, 250 }, { "City", OFTString, 100 }, { "Zip", OFTString, 20 },
    { "LastUpdate", OFTString, 10 }, { "CaseClosed", OFTString, 3 }, { "Link", OFTString, 300 },
};

// Eight columns with no Link or LastUpdate, and the coordinates come last.
const EnvSiteField USTFields[] = {
    { "GlobalID", OFTString, 20 }, { "Business", OFTString, 200 }, { "Agency", OFTString, 100 },
    { "Address", OFTString, 100 }, { "City", OFTString, 100 }, { "Zip", OFTString, 50 },
    { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 },
};

// Seven columns, one feature per monitoring well.
const EnvSiteField GTWellFields[] = {
    { "GlobalID", OFTString, 20 }, { "WellName", OFTString, 50 }, { "Latitude", OFTReal, 0 },
    { "Longitude", OFTReal, 0 }, { "County", OFTString, 50 }, { "LastUpdate", OFTString, 10 },
    { "Link", OFTString, 300 },
};

// One feature being filled: texts are cut to a number of characters (no
// cut when -1) before they are encoded.
class EnvSiteFeature
{
public:
    // The feature takes the layer's definition as it stands, so the fields must already exist;
    // writeEnvSiteShapefile creates them before addRecords runs. The geometry holds the map
    // coordinates, while the degrees go into the Latitude and Longitude fields. SetGeometry copies
    // the point, so the local object may go out of scope.
    EnvSiteFeature(OGRLayer* layer, double mapX, double mapY)
        : m_Layer(layer), m_Feature(OGRFeature::CreateFeature(layer->GetLayerDefn()))
    {
        OGRPoint point(mapX, mapY);
        m_Feature->SetGeometry(&point);
    }
    // CreateFeature does not take the feature over, so it is destroyed here whether or not it was
    // added.
    ~EnvSiteFeature() { OGRFeature::DestroyFeature(m_Feature); }
    EnvSiteFeature(const EnvSiteFeature&) = delete;
    EnvSiteFeature& operator=(const EnvSiteFeature&) = delete;

    // The cut counts QString characters before the UTF-8 encoding. With a cut of 50, a
    // 60-character name keeps its first 50 characters; with -1 the whole text is kept.
    void text(const char* field, const QString& value, int characters = -1)
    {
        m_Feature->SetField(field, value.left(characters < 0 ? value.size() : characters).toUtf8().constData());
    }
    void number(const char* field, double value) { m_Feature->SetField(field, value); }
    // Returns true only when the layer accepted the feature.
    bool add() { return m_Layer->CreateFeature(m_Feature) == OGRERR_NONE; }

private:
    OGRLayer* m_Layer;
    OGRFeature* m_Feature;
};

// Writes the shapefile the user names: the fields, then a feature per
// record that addRecords hands to its feature function. A field that
// cannot be made ends the export without a message.
template <std::size_t FieldCount, typename AddRecords>
bool writeEnvSiteShapefile(const EnvSiteField (&fields)[FieldCount], AddRecords addRecords)
{
    // An empty name means none was chosen; the export returns false and nothing is written.
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return false;
    // The layer is named "site" and holds points; the callback's result decides whether the export
    // succeeds.
    return ShapefileWriter::write(path, "site", wkbPoint, [&](OGRLayer* layer) {
        // Fields are created in table order. TRUE lets the driver adjust a width or type it cannot
        // take exactly instead of failing.
        for (const EnvSiteField& spec : fields) {
            OGRFieldDefn field(spec.name, spec.type);
            field.SetWidth(spec.width);
            if (layer->CreateField(&field, TRUE) != OGRERR_NONE)
                return false;
        }
        // A failed record gives one warning for the whole export and ends the callback.
        if (!addRecords(layer)) {
            ShapefileWriter::warn(QStringLiteral("Failed to create feature in shapefile.\n"));
            return false;
        }
        return true;
    });
}

} // namespace

bool EnvSiteShapefile::exportESSites(const ZESSite& data)
{
    // Every record is exported, whatever its class visibility or drawn flag.
    return writeEnvSiteShapefile(EnviroStorFields, [&data](OGRLayer* layer) {
        for (const ESSiteRecord& site : data.records) {
            EnvSiteFeature feature(layer, site.mapX, site.mapY);
            feature.text("GlobalID", site.globalId);
            feature.text("SiteName", site.siteName, 200);
            feature.text("SiteType", site.siteType, 50);
            feature.number("Latitude", site.latitude);
            feature.number("Longitude", site.longitude);
            feature.text("Status", site.status, 50);
            feature.text("StatusDate", site.statusDate, 10);
            feature.text("Agency", site.leadAgency, 100);
            feature.text("Address", site.address, 250);
            feature.text("City", site.city, 100);
            feature.text("Zip", site.zip, 20);
            // The lookup codes are expanded into text by ZESSite before the 255-character cut.
            feature.text("PtnlCOC", ZESSite::potentialCOCText(site.potentialContaminants), 255);
            feature.text("CfmCOC", ZESSite::confirmedCOCText(site.confirmedContaminants), 255);
            feature.text("PtnlMedia", ZESSite::potentialMediaText(site.potentialMedia), 255);
            feature.text("LastUpdate", site.lastUpdate);
            // The link is the text form built by concatenation, cut to the column's 255
            // characters.
            feature.text("Link", EnvSiteLinks::enviroStorProfile(site.globalId), 255);
            if (!feature.add())
                return false;
        }
        return true;
    });
}

bool EnvSiteShapefile::exportGTSites(const ZGTSite& data)
{
    // Unlike the EnviroStor export, records that the layer's display type filters out by their
    // closed flag are skipped.
    return writeEnvSiteShapefile(GeoTrackerFields, [&data](OGRLayer* layer) {
        for (const GTSiteRecord& site : data.records) {
            if (!ZGTLayerData::passesDisplayType(data.displayType, site.caseClosed))
                continue;
            EnvSiteFeature feature(layer, site.mapX, site.mapY);
            feature.text("GlobalID", site.globalId);
            // The stored type code is written as its name, not as the number.
            feature.text("SiteType", ZGTSite::siteTypeName(site.siteTypeCode), 50);
            feature.number("Latitude", site.latitude);
            feature.number("Longitude", site.longitude);
            feature.text("Business", site.businessName, 200);
            feature.text("Agency", site.agency, 200);
            feature.text("Address", site.address, 250);
            feature.text("City", site.city, 100);
            feature.text("Zip", site.zip, 20);
            feature.text("LastUpdate", site.lastUpdate);
            // Any nonzero value counts as closed.
            feature.text("CaseClosed", site.caseClosed != 0 ? QStringLiteral("yes") : QStringLiteral("no"));
            feature.text("Link", EnvSiteLinks::geoTrackerProfile(site.globalId), 300);
            if (!feature.add())
                return false;
        }
        return true;
    });
}

bool EnvSiteShapefile::exportGTUST(const ZGTUST& data)
{
    // Every text here, the Global ID included, is cut to its column width; there is no link
    // column.
    return writeEnvSiteShapefile(USTFields, [&data](OGRLayer* layer) {
        for (const GTUSTRecord& site : data.records) {
            EnvSiteFeature feature(layer, site.mapX, site.mapY);
            feature.text("GlobalID", site.globalId, 20);
            feature.text("Business", site.businessName, 200);
            feature.text("Agency", site.permittingAgency, 100);
            feature.text("Address", site.address, 100);
            feature.text("City", site.city, 100);
            feature.text("Zip", site.zip, 50);
            feature.number("Latitude", site.latitude);
            feature.number("Longitude", site.longitude);
            if (!feature.add())
                return false;
        }
        return true;
    });
}

bool EnvSiteShapefile::exportGTWells(const ZGTWells& data)
{
    return writeEnvSiteShapefile(GTWellFields, [&data](OGRLayer* layer) {
        // The host is read from the configuration once and reused for every well's link, instead
        // of once per well.
        const QString host = EnvSiteLinks::geoTrackerHost();
        for (const GTWellRecord& well : data.m_Wells) {
            // Wells are placed by their display coordinates; their degrees go into the Latitude
            // and Longitude fields.
            EnvSiteFeature feature(layer, well.m_DisplayX, well.m_DisplayY);
            feature.text("GlobalID", well.m_GlobalID);
            feature.text("WellName", well.m_WellName, 50);
            feature.number("Latitude", well.m_Latitude);
            feature.number("Longitude", well.m_Longitude);
            feature.text("County", well.m_County, 50);
            feature.text("LastUpdate", well.m_LastUpdate);
            feature.text("Link", EnvSiteLinks::geoTrackerWellProfile(host, well.m_GlobalID, well.m_WellName), 300);
            if (!feature.add())
                return false;
        }
        return true;
    });
}
