// The EnviroStor layer's attribute table, its tab-separated file and the
// decoding of its contaminant and media code lists.
#include "layers/envsites/ZESSite.h"

#include "app/GAppData.h"
#include "framework/AttributeTableModel.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/EnvSiteTables.h"

#include <QRegularExpression>

QString ZESSite::decodeCodes(const QString& codes, const DBGetMappedList& list)
{
    // "NONE SPECIFIED" anywhere in the text wins over every code.
    if (codes.contains(QLatin1String("NONE SPECIFIED")))
        return QStringLiteral("NONE SPECIFIED");
    // Codes are split on commas and whitespace with empty parts skipped, so "A, B  C" gives A, B
    // and C. Each code is looked up in the list's id-to-name map, and any code the map lacks drops
    // out. An empty text gives an empty string.
    static const QRegularExpression separators(QStringLiteral("[,\\s]"));
    QStringList descriptions;
    for (const QString& code : codes.split(separators, Qt::SkipEmptyParts)) {
        const auto found = list.m_IDToName.constFind(code);
        if (found != list.m_IDToName.cend())
            descriptions.append(found.value());
    }
    return descriptions.join(QLatin1String(", "));
}

QString ZESSite::confirmedCOCText(const QString& codes)
{
    // Without the application data there is no lookup list, and the text is empty.
    return g_AppData ? decodeCodes(codes, g_AppData->m_DBConfirmedCOCList) : QString();
}

QString ZESSite::potentialCOCText(const QString& codes)
{
    return g_AppData ? decodeCodes(codes, g_AppData->m_DBPotentialCOCList) : QString();
}

QString ZESSite::potentialMediaText(const QString& codes)
{
    return g_AppData ? decodeCodes(codes, g_AppData->m_DBPotentialMediaAffectedList) : QString();
}

void ZESSite::FillAttributeTable(AttributeTableModel* model)
{
    EnvSiteTables::setColumns(model,
        { QStringLiteral("ID"), QStringLiteral("Global ID"), QStringLiteral("Site Name"), QStringLiteral("Site Type"),
            QStringLiteral("County"), QStringLiteral("Status Date"), QStringLiteral("Status"),
            QStringLiteral("Lead Agency"), QStringLiteral("Project Manager"), QStringLiteral("Supervisor"),
            QStringLiteral("Regulatory Agencies"), QStringLiteral("Restricted Use"), QStringLiteral("Past Use"),
            QStringLiteral("Potential COC"), QStringLiteral("Confirmed COC"),
            QStringLiteral("Potential Media Affected"), QStringLiteral("Acres Use"), QStringLiteral("APN"),
            QStringLiteral("Longitude"), QStringLiteral("Latitude") },
        { 2 }, 19, 18);
    // Each row appends 0 and the record index, then the site's values. Contaminant and media codes
    // are decoded into descriptions, and coordinates go through coordinateText.
    for (int i = 0; i < records.size(); ++i) {
        const ESSiteRecord& site = records.at(i);
        model->m_Cells << 0 << i << site.globalId << site.siteName << site.siteType << site.county << site.statusDate
                       << site.status << site.leadAgency << site.projectManager << site.supervisor
                       << site.regulatoryAgencies << site.restrictedUse << site.pastUses
                       << potentialCOCText(site.potentialContaminants) << confirmedCOCText(site.confirmedContaminants)
                       << potentialMediaText(site.potentialMedia) << site.acres << site.apn
                       << EnvSiteTables::coordinateText(site.longitude)
                       << EnvSiteTables::coordinateText(site.latitude);
    }
}

void ZESSite::ExportTSV()
{
    const QStringList header { QStringLiteral("GlobalID"), QStringLiteral("SiteName"), QStringLiteral("Latitude"),
        QStringLiteral("Longitude"), QStringLiteral("SiteType"), QStringLiteral("Status"),
        QStringLiteral("Status Date"), QStringLiteral("Lead Agency"), QStringLiteral("Potential COC"),
        QStringLiteral("Confirmed COC"), QStringLiteral("Potential Media Affected"),
        QStringLiteral("Link to SiteDetails") };
    // exportTsv receives the header and a writer that passes each row to the line callback it
    // hands in.
    EnvSiteTables::exportTsv(header, [this](const EnvSiteTables::Line& line) {
        for (const ESSiteRecord& site : qAsConst(records)) {
            // value(index, true) makes a class index outside the list count as visible.
            if (!parameters.classVisible.value(site.classIndex, true))
                continue;
            // Unlike the attribute table, latitude comes before longitude here. The last column is
            // the EnviroStor profile link built from the Global ID.
            line({ site.globalId, site.siteName, EnvSiteTables::coordinateText(site.latitude),
                EnvSiteTables::coordinateText(site.longitude), site.siteType, site.status, site.statusDate,
                site.leadAgency, potentialCOCText(site.potentialContaminants),
                confirmedCOCText(site.confirmedContaminants), potentialMediaText(site.potentialMedia),
                EnvSiteLinks::enviroStorProfile(site.globalId) });
        }
    });
}
