// The measurement series of the demo besides the groundwater levels: well production, groundwater
// quality with charge-balanced major ions, and the surface-water stations with their daily flows and
// their quality.
#include "devservice/DemoDataGenerator.h"

#include <QDateTime>
#include <QPair>
#include <cmath>

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// A seed of their own: these series do not shift the random values of the data written before them.
const quint64 kSeriesSeed = 0x5345524945ULL;
// The yearly samples of the wells beyond every third one.
const quint64 kYearlySamplesSeed = 0x5945415259ULL;
// How a sampled well's water changes from year to year, from a source of each well's own, so that
// the dates and the other values of its samples stay as they are.
const quint64 kWaterDriftSeed = 0x4452494654ULL;

// Analytes of the demo (the Analyte table): the major ions and the dissolved solids carry the ids
// that the chemistry queries name.
enum Analyte {
    Alkalinity = 1, Bicarbonate = 4, Calcium = 7, Carbonate = 9, Magnesium = 21, NitrateN = 25, Potassium = 32,
    Sodium = 36, DissolvedSolids = 38, Sulfate = 47, Chloride = 49, Arsenic = 12, Conductance = 13, PH = 14
};

const int kCfs = 16;    // Unit: cubic feet per second

QString isoText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The ion make-up of a water: the share of each major ion in the cation and anion sums, the cation
// sum in meq/L and the pH.
struct WaterType
{
    double calcium, magnesium, sodium, potassium;
    double bicarbonate, sulfate, chloride, nitrate;
    double cations;
    double ph;
    double arsenic;     // ug/L, typical value; 0 where none is measured
};

WaterType drawWaterType(DemoRandom& random, double lowCations, double highCations)
{
    WaterType w{};
    const double ca = random.uniform(1.0, 6.0), mg = random.uniform(0.5, 3.0), na = random.uniform(0.5, 7.0),
                 k = random.uniform(0.05, 0.3);
    const double cationSum = ca + mg + na + k;
    w.calcium = ca / cationSum;
    w.magnesium = mg / cationSum;
    w.sodium = na / cationSum;
    w.potassium = k / cationSum;
    const double hco3 = random.uniform(2.0, 8.0), so4 = random.uniform(0.3, 3.0), cl = random.uniform(0.3, 4.0),
                 no3 = random.uniform(0.05, 0.8);
    const double anionSum = hco3 + so4 + cl + no3;
    w.bicarbonate = hco3 / anionSum;
    w.sulfate = so4 / anionSum;
    w.chloride = cl / anionSum;
    w.nitrate = no3 / anionSum;
    w.cations = random.uniform(lowCations, highCations);
    w.ph = random.uniform(7.0, 8.2);
    w.arsenic = random.chance(0.3) ? random.uniform(3.0, 18.0) : random.uniform(0.3, 2.0);
    return w;
}

// The water of the next year: the logarithm of each ion's share wanders (each year 0.8 of last year's
// offset and a normal step of 0.12, about 20 % around the well's water in the long run) and the
// shares of each sum are made whole again; the cation sum, the pH and the arsenic stay.
WaterType driftedWater(const WaterType& base, double (&offsets)[8], DemoRandom& random)
{
    for (double& offset : offsets)
        offset = 0.8 * offset + 0.12 * random.normal();
    WaterType w = base;
    double* const shares[8] = {&w.calcium, &w.magnesium, &w.sodium, &w.potassium,
                               &w.bicarbonate, &w.sulfate, &w.chloride, &w.nitrate};
    for (int first : {0, 4}) {
        double sum = 0.0;
        for (int i = first; i < first + 4; ++i) {
            *shares[i] *= std::exp(offsets[i]);
            sum += *shares[i];
        }
        for (int i = first; i < first + 4; ++i)
            *shares[i] /= sum;
    }
    return w;
}

// One sample of the water: analyte id and value (mg/L, ug/L for arsenic, uS/cm, pH units); a value
// below zero is a result below the detection limit. Cations and anions balance within a few percent.
QList<QPair<int, double>> drawSample(const WaterType& w, double scale, DemoRandom& random, bool withArsenic)
{
    auto vary = [&random](double value) { return value * qMax(0.5, 1.0 + 0.03 * random.normal()); };
    const double cations = w.cations * scale;
    const double ca = vary(cations * w.calcium), mg = vary(cations * w.magnesium), na = vary(cations * w.sodium),
                 k = vary(cations * w.potassium);
    const double cationSum = ca + mg + na + k;
    // The anions share a sum within about 2 % of the cations'.
    double hco3 = vary(w.bicarbonate), so4 = vary(w.sulfate), cl = vary(w.chloride), no3 = vary(w.nitrate);
    const double share = (cationSum * (1.0 + 0.02 * qBound(-2.0, random.normal(), 2.0))) / (hco3 + so4 + cl + no3);
    hco3 *= share;
    so4 *= share;
    cl *= share;
    no3 *= share;
    const double ph = rounded(w.ph + 0.1 * random.normal(), 2);
    // Above pH 8.3 part of the alkalinity is carbonate.
    const double co3 = ph > 8.3 ? hco3 * 0.05 : 0.0;
    hco3 -= co3;

    const double caMg = ca * 20.04, mgMg = mg * 12.153, naMg = na * 22.99, kMg = k * 39.098;
    const double hco3Mg = hco3 * 61.017, co3Mg = co3 * 30.005, so4Mg = so4 * 48.03, clMg = cl * 35.453;
    const double nitrogen = no3 * 14.007;
    const double solids = caMg + mgMg + naMg + kMg + 0.4917 * hco3Mg + co3Mg + so4Mg + clMg + nitrogen * 4.427
        + random.uniform(10.0, 30.0);
    QList<QPair<int, double>> results = {
        {Calcium, rounded(caMg, 1)}, {Magnesium, rounded(mgMg, 1)}, {Sodium, rounded(naMg, 1)},
        {Potassium, rounded(kMg, 2)}, {Bicarbonate, rounded(hco3Mg, 0)},
        {Carbonate, co3 > 0.0 ? rounded(co3Mg, 1) : -1.0}, {Sulfate, rounded(so4Mg, 1)}, {Chloride, rounded(clMg, 1)},
        {NitrateN, rounded(nitrogen, 2)}, {Alkalinity, rounded((hco3 + co3) * 50.04, 0)},
        {DissolvedSolids, rounded(solids, 0)}, {Conductance, rounded(cationSum * 100.0 * (1.0 + 0.02 * random.normal()), 0)},
        {PH, ph}};
    if (withArsenic) {
        const double arsenic = w.arsenic * std::exp(0.25 * random.normal());
        results.append({Arsenic, arsenic < 1.0 ? -1.0 : rounded(arsenic, 1)});
    }
    return results;
}

// Detection limits of the analytes that can be reported below it.
double detectionLimit(int analyte)
{
    switch (analyte) {
    case Carbonate:
        return 1.0;
    case Arsenic:
        return 1.0;
    case NitrateN:
        return 0.05;
    default:
        return 0.1;
    }
}

bool isFieldMeasurement(int analyte)
{
    return analyte == PH || analyte == Conductance;
}

} // namespace

bool DemoDataGenerator::writeSeries(SqliteConnection& db, const ProjectDatabase& plan)
{
    DemoRandom random(kSeriesSeed + (plan.primary ? 0 : 1));
    return writeProduction(db, plan, random) && writeWellQuality(db, plan, random) && writeStations(db, plan, random);
}

bool DemoDataGenerator::writeProduction(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random)
{
    SqliteStatement wells(db.handle(), QStringLiteral("SELECT w.WellID, ws.WellsiteUseID FROM Well AS w, WellSite AS ws"
                                                      " WHERE w.WellSiteID = ws.WellSiteID ORDER BY w.WellID"));
    QList<QPair<int, int>> producing;
    while (wells.next()) {
        if (wells.intValue(0) % 4 == 2)
            producing.append({wells.intValue(0), wells.intValue(1)});
    }
    QList<QVariantList> rows;
    QList<QVariantList> updates;
    int id = 1;
    for (const auto& well : producing) {
        const int wellID = well.first;
        const int use = well.second;
        const int method = random.integer(1, 3);
        const int tracking = 1 + wellID % 2;
        QDateTime last;
        if (plan.primary && wellID == 6) {
            // A metered well reported daily: 2001 days, one page of 2000 and one more.
            const QDateTime start(QDate(2019, 1, 1), QTime(0, 0));
            for (int d = 0; d < 2001; ++d) {
                const QDateTime from = start.addDays(d);
                const double season = std::pow(qMax(0.0, std::sin(M_PI * (from.date().dayOfYear() - 90) / 200.0)), 2);
                const double volume = rounded(qMax(0.0, 0.4 + 2.6 * season + 0.15 * random.normal()), 3);
                rows.append({id++, wellID, isoText(from), isoText(from.addDays(1)), volume, 1, 0, tracking,
                             QString(QLatin1String("")), 0, 1});
                last = from.addDays(1);
            }
        } else {
            const double base = use == 1 ? random.uniform(20.0, 120.0) : use == 3 ? random.uniform(30.0, 80.0)
                                                                                : random.uniform(0.5, 2.0);
            for (int year = 2015; year <= 2024; ++year) {
                const double drought = (year == 2021 || year == 2022) ? 1.2 : 1.0;
                for (int month = 1; month <= 12; ++month) {
                    const QDateTime from(QDate(year, month, 1), QTime(0, 0));
                    const double irrigation = qMax(0.05, std::sin(M_PI * (month - 3.5) / 8.0));
                    const double season = use == 1 ? irrigation : 0.7 + 0.3 * irrigation;
                    const double volume = rounded(base * season * drought * qMax(0.2, 1.0 + 0.1 * random.normal()), 2);
                    const bool dubious = random.chance(0.01);
                    QString comments = QString(QLatin1String(""));
                    if (dubious)
                        comments = QStringLiteral("Meter reading questionable");
                    else if (random.chance(0.02))
                        comments = QStringLiteral("Meter replaced");
                    rows.append({id++, wellID, isoText(from), isoText(from.addMonths(1)), volume, method,
                                 dubious ? 1 : 0, tracking, comments, 0, 1});
                    last = from.addMonths(1);
                }
            }
        }
        updates.append({isoText(last), wellID});
    }
    if (!insert(db, QStringLiteral("WellProduction"),
                {"WellProductionID", "WellID", "StartDateTime", "EndDateTime", "ProductionVolume", "MeasurementMethodID",
                 "IsDubious", "DataTrackingID", "Comments", "AuxCode", "DataProviderID"},
                rows))
        return false;
    return updateWells(db, QStringLiteral("LastUpdateGWP"), updates);
}

bool DemoDataGenerator::writeWellQuality(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random)
{
    // Every third well is sampled each spring and fall; most others once a year, from a random source
    // of their own and after them, so that the older wells' samples and the stations' series stay as
    // they are. A well's water changes from year to year (driftedWater). Every fifth well stays
    // unsampled, and wells 281 to 287 keep only the soil and soil-gas samples of the data maps
    // (DemoDataDataMaps.cpp).
    SqliteStatement wells(db.handle(), QStringLiteral("SELECT WellID, WellDepth FROM Well ORDER BY WellID"));
    QList<QPair<int, double>> sampled, sampledYearly;
    while (wells.next()) {
        const int wellID = wells.intValue(0);
        if (wellID % 3 == 0)
            sampled.append({wellID, wells.doubleValue(1)});
        else if (wellID % 5 != 4 && !(plan.primary && wellID >= 281 && wellID <= 287))
            sampledYearly.append({wellID, wells.doubleValue(1)});
    }
    DemoRandom yearly(kYearlySamplesSeed + (plan.primary ? 0 : 1));
    QList<QVariantList> samples, results, updates;
    int sampleID = 1, resultID = 1;
    auto addResult = [&](DemoRandom& r, int analyte, double value, int provider, int method) {
        const bool below = value < 0.0;
        const double limit = detectionLimit(analyte);
        const bool dubious = r.chance(0.01);
        // A few results wait for a second look, some of the dubious ones among them.
        const bool needsAttention = resultID % 97 == 0 || (dubious && resultID % 3 == 0);
        results.append({resultID++, sampleID, analyte, below ? QVariant() : QVariant(value),
                        below ? QVariant() : QVariant(value), limit, limit, below ? 1 : 0,
                        isFieldMeasurement(analyte) ? 1 : 2, method, dubious ? 1 : 0, needsAttention ? 1 : 0, 0,
                        provider});
    };
    // The samples of one well in the months given, each year from 2010 to 2024.
    auto sampleWell = [&](DemoRandom& r, int wellID, double depth, std::initializer_list<int> months) {
        const QString tracking = QStringLiteral("DT-000%1").arg(1 + wellID % 2);
        const WaterType water = drawWaterType(r, 2.5, 14.0);
        const bool depthKnown = r.chance(0.4);
        const int provider = r.integer(1, 2);
        DemoRandom drift(kWaterDriftSeed + (quint64(wellID) << 8) + (plan.primary ? 0 : 1));
        double offsets[8] = {};
        QDateTime last;
        for (int year = 2010; year <= 2024; ++year) {
            const WaterType yearsWater = driftedWater(water, offsets, drift);
            for (int month : months) {
                const QDateTime at(QDate(year, month, r.integer(5, 25)), QTime(9 + r.integer(0, 5), r.integer(0, 59)));
                const double scale = (1.0 + 0.01 * (year - 2010)) * qMax(0.6, 1.0 + 0.06 * r.normal());
                QString comments = QString(QLatin1String(""));
                if (r.chance(0.03))
                    comments = QStringLiteral("Resampled after a laboratory check");
                samples.append({sampleID, wellID, isoText(at),
                                depthKnown ? QVariant(rounded(depth * r.uniform(0.6, 0.9), 0)) : QVariant(),
                                QStringLiteral("LAB-%1").arg(sampleID), tracking, comments});
                for (const auto& result : drawSample(yearsWater, scale, r, true))
                    addResult(r, result.first, result.second, provider, isFieldMeasurement(result.first) ? 2 : 1);
                ++sampleID;
                last = at;
            }
        }
        updates.append({isoText(last), wellID});
    };
    for (const auto& well : sampled) {
        const int wellID = well.first;
        if (plan.primary && wellID == 12) {
            // A nitrate monitoring well sampled weekly: 1001 results, one page of 1000 and one more.
            const QString tracking = QStringLiteral("DT-000%1").arg(1 + wellID % 2);
            const QDateTime start(QDate(2005, 1, 4), QTime(10, 30));
            QDateTime last;
            double nitrate = random.uniform(4.0, 8.0);
            for (int week = 0; week < 1001; ++week) {
                const QDateTime at = start.addDays(7 * week);
                nitrate = qMax(0.1, nitrate + 0.01 + 0.15 * random.normal());
                samples.append({sampleID, wellID, isoText(at), QVariant(), QStringLiteral("NM-%1").arg(sampleID),
                                tracking, QString(QLatin1String(""))});
                addResult(random, NitrateN, rounded(nitrate, 2), 2, 2);
                ++sampleID;
                last = at;
            }
            updates.append({isoText(last), wellID});
        } else {
            sampleWell(random, wellID, well.second, {3, 10});
        }
    }
    for (const auto& well : sampledYearly)
        sampleWell(yearly, well.first, well.second, {5});
    if (!insert(db, QStringLiteral("Sample"),
                {"SampleID", "WellID", "SampleDate", "SampleDepth", "DocNo", "DataTrackingID", "Comments"}, samples)
        || !insert(db, QStringLiteral("SampleResult"),
                   {"SampleResultID", "SampleID", "AnalyteID", "ResultValue", "ConvertedResultValue", "DetectionLimit",
                    "ConvertedDetectionLimit", "ResultQualifierID", "AnalysisTypeID", "MeasurementMethodID",
                    "IsDubious", "NeedAttention", "AuxCode", "DataProviderID"},
                   results))
        return false;
    return updateWells(db, QStringLiteral("LastUpdateGWQ"), updates);
}

bool DemoDataGenerator::writeStations(SqliteConnection& db, const ProjectDatabase& plan, DemoRandom& random)
{
    struct Plan
    {
        const char* name;
        int group, type, county;
        double longitude, latitude;
        double baseFlow;        // cfs; 0: no flow record
        bool snowmelt;
    };
    static const Plan valley[] = {
        {"Sacramento River at Colusa", 1, 1, 6, -122.0017, 39.2143, 8000.0, true},
        {"Feather River near Gridley", 2, 1, 4, -121.6911, 39.3657, 3000.0, true},
        {"Butte Creek near Durham", 3, 1, 4, -121.7792, 39.5120, 300.0, false},
        {"Colusa Basin Drain at Knights Landing", 3, 2, 57, -121.7236, 38.8031, 600.0, false},
        {"Sacramento River at Verona", 1, 1, 51, -121.5972, 38.7743, 15000.0, true},
        {"Thermalito Afterbay", 2, 3, 4, -121.6546, 39.4630, 0.0, false}};
    static const Plan coast[] = {
        {"Salinas River near Chualar", 1, 1, 27, -121.5180, 36.5530, 400.0, false},
        {"Gabilan Creek near Salinas", 3, 1, 27, -121.6210, 36.7300, 20.0, false}};
    const Plan* stations = plan.primary ? valley : coast;
    const int stationCount = plan.primary ? 6 : 2;

    QList<QVariantList> rows, flows, samples, results;
    int flowID = 1, sampleID = 1, resultID = 1;
    for (int s = 0; s < stationCount; ++s) {
        const Plan& p = stations[s];
        const int stationID = s + 1;
        const QString tracking = QStringLiteral("DT-000%1").arg(1 + stationID % 2);
        QDateTime lastFlow, lastSample;

        if (p.baseFlow > 0.0) {
            // Daily mean flows: winter storms that recede, a spring snowmelt on the large rivers, low
            // summer flows, and the dry and wet years of the levels.
            const bool short1001 = plan.primary && stationID == 2;
            const QDateTime start(short1001 ? QDate(2022, 1, 1) : QDate(2020, 1, 1), QTime(0, 0));
            const int days = short1001 ? 1001 : start.date().daysTo(QDate(2025, 1, 1));
            double storm = 0.0;
            for (int d = 0; d < days; ++d) {
                const QDateTime at = start.addDays(d);
                const int doy = at.date().dayOfYear();
                const int year = at.date().year();
                const bool wetSeason = at.date().month() >= 11 || at.date().month() <= 3;
                storm *= 0.85;
                if (wetSeason && random.chance(0.05))
                    storm += random.uniform(0.5, 4.0);
                const double winter = 0.8 * std::exp(-std::pow((doy - 50) / 50.0, 2));
                const double melt = p.snowmelt ? 0.7 * std::exp(-std::pow((doy - 140) / 30.0, 2)) : 0.0;
                const double yearFactor = year == 2021 ? 0.5 : year == 2022 ? 0.6 : year == 2023 ? 1.6 : 1.0;
                const double flow = rounded(p.baseFlow * yearFactor * (0.25 + winter + melt + storm)
                                                * std::exp(0.05 * random.normal()),
                                            1);
                const bool field = d % 30 == 15;
                const bool dubious = random.chance(0.005);
                QString comments = QString(QLatin1String(""));
                if (dubious)
                    comments = QStringLiteral("Estimated, gage malfunction");
                flows.append({flowID++, stationID, isoText(at), flow, 1, field ? 3 : 1, dubious ? 1 : 0, tracking,
                              field ? QStringLiteral("FM-%1").arg(flowID) : QString(QLatin1String("")), comments,
                              field ? rounded(flow * (1.0 + 0.03 * random.normal()), 1) : flow, kCfs});
                lastFlow = at;
            }
        }

        // Monthly grab samples with the major ions; the creek also has a conductance sensor with daily
        // values (1001 results, one page of 1000 and one more), so its grab samples leave conductance out.
        const bool sensor = plan.primary && stationID == 3;
        const WaterType water = drawWaterType(random, 1.0, p.type == 2 ? 12.0 : 5.0);
        for (int year = 2015; year <= 2024; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const QDateTime at(QDate(year, month, random.integer(6, 22)),
                                   QTime(8 + random.integer(0, 6), random.integer(0, 59)));
                // Dilute in the wet months, concentrated in late summer.
                const double scale = (1.0 - 0.3 * std::cos(2.0 * M_PI * (month - 2) / 12.0)) * 0.8;
                samples.append({sampleID, stationID, isoText(at), QStringLiteral("SW-%1").arg(sampleID), tracking,
                                random.chance(0.02) ? QStringLiteral("Sample collected from bank") : QString()});
                for (const auto& result : drawSample(water, scale, random, false)) {
                    if (sensor && result.first == Conductance)
                        continue;
                    const bool below = result.second < 0.0;
                    const double limit = detectionLimit(result.first);
                    results.append({resultID++, sampleID, result.first, below ? QVariant() : QVariant(result.second),
                                    limit, below ? 1 : 0, isFieldMeasurement(result.first) ? 1 : 2,
                                    isFieldMeasurement(result.first) ? 2 : 1, random.chance(0.01) ? 1 : 0, 0});
                }
                ++sampleID;
                if (!lastSample.isValid() || at > lastSample)
                    lastSample = at;
            }
        }
        if (sensor) {
            const QDateTime start(QDate(2021, 6, 1), QTime(12, 0));
            for (int d = 0; d < 1001; ++d) {
                const QDateTime at = start.addDays(d);
                const double scale = 1.0 - 0.3 * std::cos(2.0 * M_PI * (at.date().dayOfYear() - 30) / 365.25);
                samples.append({sampleID, stationID, isoText(at), QString(QLatin1String("")), tracking,
                                QString(QLatin1String(""))});
                results.append({resultID++, sampleID, int(Conductance),
                                rounded(water.cations * 80.0 * scale * (1.0 + 0.02 * random.normal()), 0), 1.0, 0, 1, 3,
                                0, 0});
                ++sampleID;
                if (!lastSample.isValid() || at > lastSample)
                    lastSample = at;
            }
        }
        rows.append({stationID, QString::fromLatin1(p.name), 5, p.group, p.type, p.longitude, p.latitude, p.longitude,
                     p.latitude, 1, p.county, 0, 0, lastFlow.isValid() ? QVariant(isoText(lastFlow)) : QVariant(),
                     isoText(lastSample)});
    }
    return insert(db, QStringLiteral("SWStation"),
                  {"SWStationID", "Name", "CoordinateSystemID", "StationGroupID", "StationTypeID", "XCoord", "YCoord",
                   "longitude", "latitude", "XYMethodID", "CountyID", "NumberOfPhotos", "NumberOfDocuments",
                   "LastUpdateFlow", "LastUpdateSWQ"},
                  rows)
        && insert(db, QStringLiteral("Flow"),
                  {"FlowID", "SWStationID", "MeasurementDateTime", "FlowValue", "FlowTypeID", "MeasurementTypeID",
                   "IsDubious", "DataTrackingID", "DocNo", "Comments", "MeasuredFlowValue", "MeasurementUnitID"},
                  flows)
        && insert(db, QStringLiteral("SWSample"),
                  {"ID", "SWStationID", "SampleDate", "DocNo", "DataTrackingID", "Comments"}, samples)
        && insert(db, QStringLiteral("SWSampleResult"),
                  {"ID", "SWSampleID", "AnalyteID", "ConvertedResultValue", "ConvertedDetectionLimit",
                   "ResultQualifierID", "AnalysisTypeID", "MeasurementMethodID", "IsDubious", "AuxCode"},
                  results);
}

bool DemoDataGenerator::updateWells(SqliteConnection& db, const QString& column, const QList<QVariantList>& updates)
{
    SqliteStatement update(db.handle(), QStringLiteral("UPDATE Well SET %1 = ?1 WHERE WellID = ?2").arg(column));
    for (const QVariantList& u : updates) {
        update.bind(1, u[0].toString());
        update.bind(2, u[1].toInt());
        if (!update.run()) {
            m_Error = update.error();
            return false;
        }
        update.reset();
    }
    return true;
}
