// Silica and fluoride of the demo's water samples, and a few samples that a Stiff pattern cannot use.
// Both analytes fill part of what each sample's dissolved solids hold beyond the major ions, so the
// stored solids stay as they are; the values come from a random source of their own and follow every
// result written before them, so nothing written earlier moves.
#include "devservice/DemoDataGenerator.h"

#include <cmath>

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

const quint64 kMinorIonsSeed = 0x4D494E4F52ULL;

enum MinorIonAnalyte { MinorSilica = 62, MinorFluoride = 65 };

// A water sample with dissolved solids: the solids not taken by the major ions (mg/L) and the
// columns its new results copy.
struct MinorIonSample
{
    int sampleID = 0;
    double remainder = 0.0;
    QVariant provider, organisation;
};

// The weight of a major ion in the dissolved solids (bicarbonate leaves as carbonate on drying,
// nitrate is reported as nitrogen); 0 for the solids themselves and other analytes.
double minorSolidsWeight(int analyte)
{
    switch (analyte) {
    case 4:
        return 0.4917;
    case 25:
        return 4.427;
    case 7: case 9: case 21: case 32: case 36: case 47: case 49:
        return 1.0;
    default:
        return 0.0;
    }
}

double minorRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The samples with dissolved solids of a result table in sample order, from the stored values.
bool minorIonSamples(SqliteConnection& db, const QString& sql, QList<MinorIonSample>& samples, QString& error)
{
    SqliteStatement rows(db.handle(), sql);
    if (!rows.isValid()) {
        error = rows.error();
        return false;
    }
    MinorIonSample current;
    double solids = -1.0, ions = 0.0;
    auto close = [&]() {
        if (current.sampleID > 0 && solids > 0.0 && solids - ions > 1.0) {
            current.remainder = solids - ions;
            samples.append(current);
        }
    };
    while (rows.next()) {
        const int sampleID = rows.intValue(0);
        if (sampleID != current.sampleID) {
            close();
            current = MinorIonSample();
            current.sampleID = sampleID;
            solids = -1.0;
            ions = 0.0;
        }
        const int analyte = rows.intValue(1);
        const double value = rows.isNull(2) ? 0.0 : rows.doubleValue(2);
        if (analyte == 38) {
            solids = value;
            current.provider = rows.isNull(3) ? QVariant() : QVariant(rows.intValue(3));
            current.organisation = rows.isNull(4) ? QVariant() : QVariant(rows.intValue(4));
        } else {
            ions += minorSolidsWeight(analyte) * value;
        }
    }
    close();
    return true;
}

// Silica takes most of the remainder, fluoride a little (below its detection limit now and then);
// together they never exceed it. Returns value or -1 (below the limit) per analyte.
QList<QPair<int, double>> drawMinorIons(double remainder, DemoRandom& random)
{
    const double silica = minorRounded(remainder * random.uniform(0.55, 0.85), 1);
    const double fluoride = qMin(random.uniform(0.02, 0.8), remainder - silica);
    return {{MinorSilica, silica}, {MinorFluoride, fluoride < 0.1 ? -1.0 : minorRounded(fluoride, 2)}};
}

} // namespace

bool DemoDataGenerator::writeMinorIons(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!insert(db, QStringLiteral("Analyte"), {"AnalyteID", "Name", "UnitID", "UnitIDSoil", "UnitIDAir"},
                {{int(MinorSilica), "Silica", 1, 5, 6}, {int(MinorFluoride), "Fluoride", 1, 5, 6}}))
        return false;
    DemoRandom random(kMinorIonsSeed + (plan.primary ? 0 : 1));
    QList<MinorIonSample> wellSamples, stationSamples;
    if (!minorIonSamples(db, QStringLiteral("SELECT SampleID, AnalyteID, ConvertedResultValue, DataProviderID,"
                                            " SourceOrganizationID FROM SampleResult ORDER BY SampleID, SampleResultID"),
                         wellSamples, m_Error)
        || !minorIonSamples(db, QStringLiteral("SELECT SWSampleID, AnalyteID, ConvertedResultValue, NULL,"
                                               " SourceOrganizationID FROM SWSampleResult ORDER BY SWSampleID, ID"),
                            stationSamples, m_Error))
        return false;

    SqliteStatement last(db.handle(), QStringLiteral("SELECT (SELECT max(SampleResultID) FROM SampleResult),"
                                                     " (SELECT max(ID) FROM SWSampleResult)"));
    if (!last.next()) {
        m_Error = last.error();
        return false;
    }
    int resultID = last.intValue(0) + 1;
    QList<QVariantList> results;
    for (const MinorIonSample& s : qAsConst(wellSamples)) {
        for (const auto& ion : drawMinorIons(s.remainder, random)) {
            const bool below = ion.second < 0.0;
            const double limit = ion.first == MinorFluoride ? 0.1 : 0.5;
            results.append({resultID++, s.sampleID, ion.first, below ? QVariant() : QVariant(ion.second),
                            below ? QVariant() : QVariant(ion.second), limit, limit, below ? 1 : 0, 2, 1,
                            random.chance(0.01) ? 1 : 0, 0, 0, s.provider, s.organisation});
        }
    }
    resultID = last.intValue(1) + 1;
    QList<QVariantList> stationResults;
    for (const MinorIonSample& s : qAsConst(stationSamples)) {
        for (const auto& ion : drawMinorIons(s.remainder, random)) {
            const bool below = ion.second < 0.0;
            stationResults.append({resultID++, s.sampleID, ion.first, below ? QVariant() : QVariant(ion.second),
                                   ion.first == MinorFluoride ? 0.1 : 0.5, below ? 1 : 0, 2, 1,
                                   random.chance(0.01) ? 1 : 0, 0, s.organisation});
        }
    }
    if (!insert(db, QStringLiteral("SampleResult"),
                {"SampleResultID", "SampleID", "AnalyteID", "ResultValue", "ConvertedResultValue", "DetectionLimit",
                 "ConvertedDetectionLimit", "ResultQualifierID", "AnalysisTypeID", "MeasurementMethodID", "IsDubious",
                 "NeedAttention", "AuxCode", "DataProviderID", "SourceOrganizationID"},
                results)
        || !insert(db, QStringLiteral("SWSampleResult"),
                   {"ID", "SWSampleID", "AnalyteID", "ConvertedResultValue", "ConvertedDetectionLimit",
                    "ResultQualifierID", "AnalysisTypeID", "MeasurementMethodID", "IsDubious", "AuxCode",
                    "SourceOrganizationID"},
                   stationResults))
        return false;
    if (!plan.primary)
        return true;
    // Samples a Stiff pattern leaves out: at every 25th well with major ions from the 12th on (wells
    // that other tests do not single out) the first sample lacks its sulfate and the second has only
    // a dubious magnesium; the first sample of 2016 at the Verona station lacks its chloride.
    const QString wells = QStringLiteral(
        "SELECT WellID FROM (SELECT s.WellID, row_number() OVER (ORDER BY s.WellID) AS n FROM Sample s"
        " JOIN SampleResult r ON r.SampleID = s.SampleID WHERE r.AnalyteID = 47 GROUP BY s.WellID) WHERE n % 25 = 12");
    const QString nth = QStringLiteral("SELECT SampleID FROM Sample WHERE WellID = w.WellID"
                                       " AND SampleID IN (SELECT SampleID FROM SampleResult WHERE AnalyteID = 47)"
                                       " ORDER BY SampleDate LIMIT 1 OFFSET %1");
    return exec(db, QStringLiteral(
        "UPDATE SampleResult SET IsDubious = 1 WHERE AnalyteID = 21 AND SampleID IN (SELECT (%3) FROM (%1) AS w);"
        "DELETE FROM SampleResult WHERE AnalyteID = 47 AND SampleID IN (SELECT (%2) FROM (%1) AS w);"
        "DELETE FROM SWSampleResult WHERE AnalyteID = 49 AND SWSampleID = (SELECT ID FROM SWSample"
        " WHERE SWStationID = 5 AND SampleDate >= '2016-01-01' ORDER BY SampleDate LIMIT 1);")
                        .arg(wells, nth.arg(0), nth.arg(1)));
}
