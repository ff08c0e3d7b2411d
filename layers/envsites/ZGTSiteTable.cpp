// The GeoTracker cleanup-site layer's attribute table and tab-separated file.
#include "layers/envsites/ZGTSite.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/EnvSiteTables.h"

void ZGTSite::FillAttributeTable(AttributeTableModel* model)
{
    // Positions 2 and 3 are the Business Name and Address headers, and 9 and 8 are the Latitude
    // and Longitude headers.
    EnvSiteTables::setColumns(model,
        { QStringLiteral("ID"), QStringLiteral("Global ID"), QStringLiteral("Business Name"), QStringLiteral("Address"),
            QStringLiteral("Zip"), QStringLiteral("City"), QStringLiteral("Permitting Agency"),
            QStringLiteral("Closed"), QStringLiteral("Longitude"), QStringLiteral("Latitude") },
        { 2, 3 }, 9, 8);
    for (int i = 0; i < records.size(); ++i) {
        const GTSiteRecord& site = records.at(i);
        // Each row holds eleven values for ten headers: a leading 0, then the list index i in the
        // ID column, so IDs run 0, 1, 2… in list order. caseClosed goes in as its raw value,
        // whereas the export writes yes or no.
        model->m_Cells << 0 << i << site.globalId << site.businessName << site.address << site.zip << site.city
                       << site.agency << site.caseClosed << EnvSiteTables::coordinateText(site.longitude)
                       << EnvSiteTables::coordinateText(site.latitude);
    }
}

void ZGTSite::ExportTSV()
{
    const QStringList header { QStringLiteral("GlobalID"), QStringLiteral("SiteType"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("BusinessName"), QStringLiteral("Agency"), QStringLiteral("City"),
        QStringLiteral("Zip"), QStringLiteral("Address"), QStringLiteral("LastUpdate"), QStringLiteral("CaseClosed"),
        QStringLiteral("Link to SiteDetails") };
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        for (const GTSiteRecord& site : qAsConst(records)) {
            // A site-type code missing from classVisible counts as visible because the default is
            // true. Sites are skipped when their class is hidden or their closed state fails the
            // display type.
            if (!parameters.classVisible.value(site.siteTypeCode, true)
                || !passesDisplayType(displayType, site.caseClosed))
                continue;
            // Any nonzero caseClosed becomes "yes". Latitude comes before longitude here, the
            // reverse of the table's order.
            line({ site.globalId, siteTypeName(site.siteTypeCode), EnvSiteTables::coordinateText(site.latitude),
                EnvSiteTables::coordinateText(site.longitude), site.businessName, site.agency, site.city, site.zip,
                site.address, site.lastUpdate, site.caseClosed != 0 ? QStringLiteral("yes") : QStringLiteral("no"),
                EnvSiteLinks::geoTrackerProfile(site.globalId) });
        }
    });
}
