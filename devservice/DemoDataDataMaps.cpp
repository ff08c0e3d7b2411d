// Demo rows for the data maps: arsenic in soil (matrix 3) and soil gas (matrix 4) at a few wells
// without water samples, and the factor from acre-feet (103) to cubic metres (99) that metric
// production maps use.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

constexpr int DataMapArsenic = 12;

} // namespace

bool DemoDataGenerator::writeDataMapSamples(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!insert(db, QStringLiteral("UnitConversion"), {"FromUnitID", "ToUnitID", "ConversionFactor"},
                {{103, 99, 1233.48183754752}}))
        return false;
    if (!plan.primary)
        return true;
    SqliteStatement last(db.handle(),
                         QStringLiteral("SELECT (SELECT max(SampleID) FROM Sample), (SELECT max(SampleResultID)"
                                        " FROM SampleResult)"));
    if (!last.next()) {
        m_Error = last.error();
        return false;
    }
    int sampleID = last.intValue(0) + 1;
    int resultID = last.intValue(1) + 1;
    // Well, matrix, and the arsenic values of its spring samples of 2016 to 2018 (mg/kg in soil,
    // ug/m3 in soil gas).
    struct Site
    {
        int wellID;
        int matrixID;
        double values[3];
    };
    const Site sites[] = {
        {281, 3, {4.2, 5.1, 4.8}}, {283, 3, {12.5, 11.0, 13.4}}, {284, 3, {7.3, 7.3, 7.3}},
        {286, 4, {0.021, 0.034, 0.027}}, {287, 4, {0.110, 0.095, 0.102}},
    };
    QList<QVariantList> samples, results;
    for (const Site& site : sites) {
        for (int i = 0; i < 3; ++i) {
            samples.append({sampleID, site.wellID, QStringLiteral("%1-04-12 10:00:00").arg(2016 + i),
                            QStringLiteral("SOIL-%1").arg(sampleID), QStringLiteral("DT-0001"), site.matrixID});
            results.append({resultID++, sampleID, DataMapArsenic, site.values[i], site.values[i], 0.001, 0.001, 0, 2,
                            1, 0, 0, 0, 1});
            ++sampleID;
        }
    }
    return insert(db, QStringLiteral("Sample"), {"SampleID", "WellID", "SampleDate", "DocNo", "DataTrackingID", "MatrixID"},
                  samples)
        && insert(db, QStringLiteral("SampleResult"),
                  {"SampleResultID", "SampleID", "AnalyteID", "ResultValue", "ConvertedResultValue", "DetectionLimit",
                   "ConvertedDetectionLimit", "ResultQualifierID", "AnalysisTypeID", "MeasurementMethodID",
                   "IsDubious", "NeedAttention", "AuxCode", "DataProviderID"},
                  results);
}
