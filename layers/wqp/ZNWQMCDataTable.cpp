// The attribute table and the tab-separated export of a Water Quality
// Portal site collection.
#include "layers/wqp/ZNWQMCData.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteTables.h"

// Every site goes into the table, hidden site types included. Each row has nine cells: a leading
// 0, then the eight header columns in header order, with the coordinates turned to text by
// EnvSiteTables::coordinateText.
void ZNWQMCData::FillAttributeTable(AttributeTableModel* model)
{
    const QStringList headers { QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Site Type"),
        QStringLiteral("Organization"), QStringLiteral("Organization ID"), QStringLiteral("8-Digit HUC"),
        QStringLiteral("Longitude"), QStringLiteral("Latitude") };
    EnvSiteTables::setSiteListColumns(model, headers, 7, 6);
    for (const NWQMCSite& site : qAsConst(m_Sites)) {
        // Cells are appended flat in header order, so the model tells rows apart only by the
        // column count. Adding a column here means adding its header at the same position.
        model->m_Cells << 0 << site.m_SiteID << site.m_SiteName << site.m_SiteType << site.m_OrgName
                       << site.m_OrgID << site.m_HUC << EnvSiteTables::coordinateText(site.m_Longitude)
                       << EnvSiteTables::coordinateText(site.m_Latitude);
    }
}

// Unlike the attribute table, this file leaves out sites whose type is hidden, and it puts
// Latitude before Longitude.
void ZNWQMCData::ExportTSV()
{
    const QStringList header { QStringLiteral("SiteID"), QStringLiteral("SiteName"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("SiteType"), QStringLiteral("OrganizationID"),
        QStringLiteral("OrganizationName"), QStringLiteral("EightDigitHUC") };
    // exportTsv writes the header row and calls this function once with a line writer. Each call
    // of that writer produces one row.
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        for (const NWQMCSite& site : qAsConst(m_Sites)) {
            // A hidden site type drops the site from the file only; m_Sites keeps it.
            if (!isSiteTypeVisible(site))
                continue;
            // The values follow the header order: latitude third, longitude fourth, organization
            // ID before organization name.
            line({ site.m_SiteID, site.m_SiteName, EnvSiteTables::coordinateText(site.m_Latitude),
                EnvSiteTables::coordinateText(site.m_Longitude), site.m_SiteType, site.m_OrgID, site.m_OrgName,
                site.m_HUC });
        }
    });
}
