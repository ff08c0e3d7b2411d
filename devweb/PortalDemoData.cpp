// Generates the Water Quality Portal's demo data of devweb from a fixed seed.
#include "devweb/PortalDemoData.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace {
// One characteristic the demo sites report: its type feeds the characteristics file, its unit the
// result rows, and values are drawn between low and high.
struct PortalCharacteristic
{
    const char* name;
    const char* type;
    const char* unit;
    double low;
    double high;
};

// The characteristics that the demo sites report.
const PortalCharacteristic PortalCharacteristics[] = {
    { "Nitrate", "Nutrient", "mg/l", 0.1, 18.0 },
    { "Specific conductance", "Physical", "uS/cm @25C", 150.0, 1800.0 },
    { "pH", "Physical", "std units", 6.4, 8.9 },
    { "Temperature, water", "Physical", "deg C", 8.0, 26.0 },
    { "Chloride", "Inorganics, Major, Non-metals", "mg/l", 4.0, 260.0 },
    { "Calcium", "Inorganics, Major, Metals", "mg/l", 8.0, 120.0 },
    { "Arsenic", "Inorganics, Minor, Metals", "ug/l", 0.5, 24.0 },
    { "Dissolved oxygen (DO)", "Inorganics, Major, Non-metals", "mg/l", 2.0, 12.5 },
};

// Pairs a MonitoringLocationTypeName with the site-type code the station search filters by.
struct PortalLocationType
{
    const char* name;       // MonitoringLocationTypeName
    const char* siteType;   // the code of the site-type list it is searched by
};

// Types are drawn by uniform index, so the three "Well" entries make about three sites in ten
// wells.
const PortalLocationType PortalLocationTypes[] = {
    { "Well", "Well" },
    { "Well", "Well" },
    { "Well", "Well" },
    { "River/Stream", "Stream" },
    { "Stream", "Stream" },
    { "Lake", "Lake, Reservoir, Impoundment" },
    { "Reservoir", "Lake, Reservoir, Impoundment" },
    { "Spring", "Spring" },
    { "Canal Drainage", "Stream" },     // a type that the site-type list lacks
    { "Facility Other", "Facility" },
};

// The provider fills the provider and ProviderName columns; the prefix starts each site id.
struct PortalOrganization
{
    const char* id;
    const char* name;
    const char* provider;
    const char* prefix;
};

const PortalOrganization PortalOrganizations[] = {
    { "USGS-CA", "USGS California Water Science Center", "NWIS", "USGS-" },
    { "DVWA_WQX", "Demo Valley Water Agency", "STORET", "DVWA_WQX-" },
    { "VALLEYRWB_WQX", "Valley Regional Water Board", "STORET", "VALLEYRWB_WQX-" },
    { "DEMOARS", "Demo Agricultural Research Service", "STEWARDS", "DEMOARS-" },
};

// The first four columns, boxLatitude to provider, are the values the station search reads for its
// filters.
const char* const StationColumns = "boxLatitude\tboxLongitude\tsiteType\tprovider\t"
                                   "OrganizationIdentifier\tOrganizationFormalName\tMonitoringLocationIdentifier\t"
                                   "MonitoringLocationName\tMonitoringLocationTypeName\tHUCEightDigitCode\t"
                                   "LatitudeMeasure\tLongitudeMeasure\tHorizontalCoordinateReferenceSystemDatumName\t"
                                   "CountryCode\tStateCode\tCountyCode\tProviderName\n";

// Seventeen columns; each result row in write fills nine in its first part and eight in its
// second, with MeasureQualifierCode always empty.
const char* const ResultColumns = "OrganizationIdentifier\tActivityIdentifier\tActivityMediaName\t"
                                  "ActivityStartDate\tActivityStartTime/Time\tActivityStartTime/TimeZoneCode\t"
                                  "MonitoringLocationIdentifier\tResultDetectionConditionText\tCharacteristicName\t"
                                  "ResultSampleFractionText\tResultMeasureValue\tResultMeasure/MeasureUnitCode\t"
                                  "MeasureQualifierCode\tResultAnalyticalMethod/MethodIdentifier\tLaboratoryName\t"
                                  "AnalysisStartDate\tProviderName\n";
} // namespace

PortalDemoData::PortalDemoData(const QString& folder)
    : m_Folder(folder)
{
}

bool PortalDemoData::writeFile(const QString& name, const QByteArray& content, QString& error) const
{
    // The name is relative to the folder; its parent folders are created as needed.
    const QString path = m_Folder + QLatin1Char('/') + name;
    QFile file(path);
    // A failing mkpath, open or short write each gives an error naming the path.
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size()) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool PortalDemoData::writeCodes(QString& error) const
{
    // As the portal serves them: in no order, "pH" twice among the names,
    // and names that differ from others only in letter case.
    QByteArray names;
    // One "name<tab>type" line per characteristic, the table the station search reads.
    QByteArray characteristics;
    for (const PortalCharacteristic& c : PortalCharacteristics) {
        names += QByteArray(c.name) + '\n';
        characteristics += QByteArray(c.name) + '\t' + c.type + '\n';
    }
    // These names have no results, and "pH" repeats one of the reported characteristics.
    names += "Phosphorus\npH\nAtrazine\nEscherichia coli\nalpha-Endosulfan\nTotal dissolved solids\n";
    const QList<QPair<QString, QByteArray>> lists {
        { QStringLiteral("providers"), "STORET\nNWIS\nSTEWARDS\n" },
        { QStringLiteral("samplemedia"), "Water\nSediment\nBiological\nTissue\nAir\nSoil\nOther\nHabitat\n" },
        { QStringLiteral("characteristicname"), names },
        { QStringLiteral("characteristictype"),
            "Physical\nNutrient\nInorganics, Major, Metals\nInorganics, Major, Non-metals\n"
            "Inorganics, Minor, Metals\nOrganics, Pesticide\nMicrobiological\n" },
        { QStringLiteral("sitetype"),
            "Well\nStream\nSpring\nLake, Reservoir, Impoundment\nOcean\nEstuary\nWetland\nFacility\nLand\n"
            "Aggregate groundwater use\nAtmosphere\n" },
    };
    // Writing stops at the first failure, leaving the later lists and the characteristics file
    // unwritten.
    for (const auto& list : lists) {
        if (!writeFile(codesFolder() + QLatin1Char('/') + list.first + QStringLiteral(".txt"), list.second, error))
            return false;
    }
    return writeFile(characteristicsFile(), characteristics, error);
}

bool PortalDemoData::write(QString& error) const
{
    // If a code list fails, no station or result file is written.
    if (!writeCodes(error))
        return false;

    // A fixed seed makes every run write the same stations and results.
    QRandomGenerator random(20261215);
    // generateDouble lies in [0, 1), so a value can equal from but never reach to.
    auto uniform = [&random](double from, double to) { return from + (to - from) * random.generateDouble(); };
    QByteArray stations = StationColumns;
    QByteArray results = ResultColumns;
    const int siteCount = 600;
    const int typeCount = int(sizeof PortalLocationTypes / sizeof *PortalLocationTypes);
    const int characteristicCount = int(sizeof PortalCharacteristics / sizeof *PortalCharacteristics);
    const QStringList waters { QStringLiteral("DEMO CR"), QStringLiteral("CEDAR CR"), QStringLiteral("VALLEY SLOUGH"),
        QStringLiteral("BUTTE CR"), QStringLiteral("WILLOW CR"), QStringLiteral("OAK RUN"), QStringLiteral("MILL CR") };
    // Meridians where search strips of the valley meet.
    const double edges[] = { -121.5, -121.75, -122.0 };
    // One counter for all sites, so the activity ids "org-N" never repeat within the results file.
    int activity = 0;
    // Some characteristics of the site sampled on irregular days between 2005 and 2024.
    auto addResults = [&](QRandomGenerator& r, const PortalOrganization& org, const QString& id) {
        // STORET rows differ: dates as "M/d/yyyy", "mg/L" in place of "mg/l", and their own method
        // and laboratory.
        const bool storet = QLatin1String(org.provider) == QLatin1String("STORET");
        // Three to eight characteristics, taken cyclically from first: first 6 with measured 4
        // gives indices 6, 7, 0 and 1.
        const int measured = 3 + int(r.bounded(characteristicCount - 2));
        const int first = int(r.bounded(characteristicCount));
        // Two to twenty-three samples, each on a day among the 7300 after the start.
        const int samples = 2 + int(r.bounded(22));
        for (int s = 0; s < samples; ++s) {
            const QDate day = QDate(2005, 1, 1).addDays(r.bounded(7300));
            const QString date = storet ? day.toString(QStringLiteral("M/d/yyyy")) : day.toString(Qt::ISODate);
            // Every fifth sample (s = 4, 9, ...) has no time and so no time zone; the others run
            // from 07:00 to 16:45 in quarter hours.
            const QString time = s % 5 == 4 ? QString()
                                            : QStringLiteral("%1:%2:00")
                                                  .arg(7 + int(r.bounded(10)), 2, 10, QLatin1Char('0'))
                                                  .arg(int(r.bounded(4)) * 15, 2, 10, QLatin1Char('0'));
            // Samples 8, 17, 26 and so on are of sediment.
            const QString media = s % 9 == 8 ? QStringLiteral("Sediment") : QStringLiteral("Water");
            const QString activityId = QStringLiteral("%1-%2").arg(QLatin1String(org.id)).arg(++activity);
            for (int k = 0; k < measured; ++k) {
                const PortalCharacteristic& c = PortalCharacteristics[(first + k) % characteristicCount];
                QString unit = QLatin1String(c.unit);
                if (storet && unit == QLatin1String("mg/l"))
                    unit = QStringLiteral("mg/L");
                const bool arsenic = QLatin1String(c.name) == QLatin1String("Arsenic");
                // Arsenic on samples 0, 3, 6 and so on has no value and "Not Detected"; no value
                // is drawn then, which shifts the later draws.
                const bool notDetected = arsenic && s % 3 == 0;
                const QString value = notDetected
                    ? QString()
                    : QString::number(c.low + (c.high - c.low) * r.generateDouble(), 'f', c.high < 20 ? 2 : 1);
                // The row is built from two arg calls because one multi-argument arg takes at most
                // nine strings.
                results += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t")
                               .arg(QLatin1String(org.id), activityId, media, date, time,
                                   time.isEmpty() ? QString() : QStringLiteral("PST"), id,
                                   notDetected ? QStringLiteral("Not Detected") : QString(), QLatin1String(c.name))
                               .toUtf8()
                    + QStringLiteral("%1\t%2\t%3\t\t%4\t%5\t%6\t%7\n")
                          .arg(arsenic ? QStringLiteral("Dissolved") : QString(), value, unit,
                              storet ? QStringLiteral("EPA 300.0") : QStringLiteral("I-2057-85"),
                              storet ? QStringLiteral("Valley Lab") : QStringLiteral("USGS-NWQL"),
                              day.addDays(3).toString(Qt::ISODate), QLatin1String(org.provider))
                          .toUtf8();
            }
        }
    };
    // The odd sites' results come after the others', from a generator of their own, so that the
    // sites and the even sites' results stay as they are.
    QList<QPair<const PortalOrganization*, QString>> laterSites;
    for (int i = 0; i < siteCount; ++i) {
        // Multiples of 7 go to the fourth organization, then multiples of 3 to the second, then of
        // 5 to the third, the rest to the first: i = 21, 15, 10 and 1 give 3, 1, 2 and 0.
        const PortalOrganization& org = PortalOrganizations[i % 7 == 0 ? 3 : i % 3 == 0 ? 1 : i % 5 == 0 ? 2 : 0];
        // The draws run in a fixed order (type, latitude, then longitude), so reordering them
        // changes every later site.
        const PortalLocationType& type = PortalLocationTypes[int(random.bounded(typeCount))];
        const double latitude = uniform(38.25, 39.65);
        // Sites 0, 1 and 2 lie on the meridians, without a longitude draw.
        const double longitude = i < 3 ? edges[i] : uniform(-122.25, -121.15);
        const bool well = QLatin1String(type.name) == QLatin1String("Well");
        // NWIS ids join latitude * 10000, -longitude * 10000 and i % 100 in two digits: 38.5,
        // -121.5 and i = 0 give "USGS-385000121500000". Others take 510000 + 7i, so i = 3 gives
        // "DVWA_WQX-510021".
        const QString id = QLatin1String(org.prefix)
            + (QLatin1String(org.provider) == QLatin1String("NWIS")
                      ? QStringLiteral("%1%2%3")
                            .arg(qRound(latitude * 10000), 6)
                            .arg(qRound(-longitude * 10000), 7)
                            .arg(i % 100, 2, 10, QLatin1Char('0'))
                      : QStringLiteral("%1").arg(510000 + i * 7));
        const QLatin1String category(type.siteType);
        QString name = well ? QStringLiteral("%1N%2E%3 VALLEY WELL %4").arg(8 + i % 6).arg(1 + i % 4).arg(1 + i % 36).arg(i)
            : category == QLatin1String("Stream") ? QStringLiteral("%1 NR VALLEY CA %2").arg(waters.at(i % waters.size())).arg(i)
                                                  : QStringLiteral("VALLEY %1 %2").arg(QString::fromLatin1(type.name).toUpper()).arg(i);
        // Sites 10 to 12 get names holding quotes and, for site 12, a non-ASCII letter.
        if (i == 10)
            name = QStringLiteral("\"OLD MILL\" WELL NR VALLEY CA");
        else if (i == 11)
            name = QStringLiteral("\"DEMO CR AT THE NARROWS\"");
        else if (i == 12)
            name = QStringLiteral("CA\u00d1ON CR AT \"LOWER\" FORD");
        // The portal lists one site without its latitude.
        const QString latitudeText = i == 20 ? QStringLiteral("0") : QString::number(latitude, 'f', 7);
        // The filter columns keep the drawn latitude, so site 20 is found where it lies although
        // its LatitudeMeasure reads "0".
        stations += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t")
                        .arg(QString::number(latitude, 'f', 7), QString::number(longitude, 'f', 7),
                            QLatin1String(type.siteType), QLatin1String(org.provider), QLatin1String(org.id),
                            QLatin1String(org.name), id, name, QLatin1String(type.name))
                        .toUtf8()
            + QStringLiteral("%1\t%2\t%3\tNAD83\tUS\t06\t%4\t%5\n")
                  .arg(QStringLiteral("180201%1").arg(10 + i % 80))
                  .arg(latitudeText, QString::number(longitude, 'f', 7))
                  .arg(i % 2 ? QStringLiteral("007") : QStringLiteral("011"), QLatin1String(org.provider))
                  .toUtf8();

        // Nine sites in ten have results; one odd site in five has none.
        if (i % 2 == 1 && i != 20) {
            // Odd sites whose number ends in 9 get no results; the other odd sites, site 20
            // excepted, are written later.
            if (i % 10 != 9)
                laterSites.append({ &org, id });
            continue;
        }
        // Even sites and site 20 draw their results from the main generator right after their
        // station row.
        addResults(random, org, id);
    }
    // The deferred sites use a generator with a fixed seed of its own, so their draws leave the
    // main sequence untouched.
    QRandomGenerator later(20261216);
    for (const auto& site : qAsConst(laterSites))
        addResults(later, *site.first, site.second);
    // The results file is written only once the stations file has been written.
    return writeFile(stationsFile(), stations, error) && writeFile(resultsFile(), results, error);
}
