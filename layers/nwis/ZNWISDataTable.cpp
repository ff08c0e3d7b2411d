// The NWIS layer's attribute table and its tab-separated site list.
#include "layers/nwis/ZNWISData.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteTables.h"

void ZNWISData::FillAttributeTable(AttributeTableModel* model)
{
    const QStringList headers { QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Longitude"),
        QStringLiteral("Latitude") };
    // The header list fixes the four visible columns; setSiteListColumns gets them with the
    // numbers 3 and 2.
    EnvSiteTables::setSiteListColumns(model, headers, 3, 2);
    for (const NWISSite& site : qAsConst(m_Sites)) {
        // Each site adds five cells, a leading 0 and then the four texts, so one row per site
        // follows the site map's key order.
        model->m_Cells << 0 << site.m_SiteID << site.m_SiteName << EnvSiteTables::coordinateText(site.m_Longitude)
                       << EnvSiteTables::coordinateText(site.m_Latitude);
    }
}

void ZNWISData::ExportTSV()
{
    const QStringList header { QStringLiteral("SiteID"), QStringLiteral("SiteName"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude") };
    // Every site is one line of the file; note that the export puts latitude before longitude, the
    // reverse of the attribute table.
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        for (const NWISSite& site : qAsConst(m_Sites)) {
            line({ site.m_SiteID, site.m_SiteName, EnvSiteTables::coordinateText(site.m_Latitude),
                EnvSiteTables::coordinateText(site.m_Longitude) });
        }
    });
}
