// The GeoTracker permitted UST layer's attribute table and tab-separated
// file.
#include "layers/envsites/ZGTUST.h"

#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteTables.h"

void ZGTUST::FillAttributeTable(AttributeTableModel* model)
{
    // Positions 2 and 3 are Business Name and Address, and 8 and 7 are the Latitude and Longitude
    // headers among the nine.
    EnvSiteTables::setColumns(model,
        { QStringLiteral("ID"), QStringLiteral("Global ID"), QStringLiteral("Business Name"), QStringLiteral("Address"),
            QStringLiteral("Zip"), QStringLiteral("City"), QStringLiteral("Permitting Agency"),
            QStringLiteral("Longitude"), QStringLiteral("Latitude") },
        { 2, 3 }, 8, 7);
    for (int i = 0; i < records.size(); ++i) {
        const GTUSTRecord& site = records.at(i);
        // A leading 0 precedes the nine columns, and the list index i fills the ID column.
        model->m_Cells << 0 << i << site.globalId << site.businessName << site.address << site.zip << site.city
                       << site.permittingAgency << EnvSiteTables::coordinateText(site.longitude)
                       << EnvSiteTables::coordinateText(site.latitude);
    }
}

void ZGTUST::ExportTSV()
{
    const QStringList header { QStringLiteral("GlobalID"), QStringLiteral("BusinessName"), QStringLiteral("Address"),
        QStringLiteral("City"), QStringLiteral("Zip"), QStringLiteral("Latitude"), QStringLiteral("Longitude"),
        QStringLiteral("Permitting Agency") };
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        // Unlike the site layer, every facility is written whatever the class visibility or
        // display type. Latitude precedes longitude, the reverse of the table.
        for (const GTUSTRecord& site : qAsConst(records))
            line({ site.globalId, site.businessName, site.address, site.city, site.zip,
                EnvSiteTables::coordinateText(site.latitude), EnvSiteTables::coordinateText(site.longitude),
                site.permittingAgency });
    });
}
