/*
 * Holds the SQL for the fixture well and a time conversion for its chart values. sql() inserts
 * well 990 and its reference point, then the levels, production periods, samples with nitrate
 * results, efficiency tests and Piper samples that point at them. resetFlagsSql() puts back the
 * dubious and EDD flags those inserts set, and chartSeconds turns the tables' timestamp text into
 * the retrievers' time scale.
 */
#include "support/WellSeriesFixture.h"

#include "app/XUtility.h"

#include <QDateTime>

QString WellSeriesFixture::sql()
{
    // The statements run in order, and each later row refers to well 990 or reference point 990,
    // which are inserted first. Fixed ids lie in the 99000s, except for the Piper results, which
    // take generated ids: the cross join of 3 samples with 8 analytes inserts 24 results, all with
    // value and converted value equal, a detection limit of 0.1 and no flags. Production 99101
    // runs from 10 to 12 January, two days for a volume of 10. 99102 starts and ends at the same
    // moment.
    return QStringLiteral(
        "INSERT INTO Well (WellID, WellSiteID, WellName, LengthUnitID, VolumeUnitID, LastUpdateGWL, LastUpdateGWP,"
        " LastUpdateGWQ) VALUES (990, 1, 'Fixture', 85, 103, '2020-01-01 00:00:00', '2020-01-01 00:00:00',"
        " '2020-01-01 00:00:00');"
        "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID, IsCurrent)"
        " VALUES (990, 990, 50, 51, 2, 1);"
        // Levels: plain; dubious without provider; EDD with a datum and a provider the lists lack; later.
        "INSERT INTO GroundwaterElevation (GroundwaterElevationID, WellRefPointID, MeasurementDateTime, GWLElevation,"
        " DepthToWater, WellActivityID, MeasurementMethodID, IsDubious, IsEDD, AuxCode, DataTrackingID, Comments,"
        " VerticalDatumID, AuxValue, DataProviderID) VALUES"
        " (99001, 990, '2010-01-01 00:00:00', 12.34567, 1234567.891, 1, 1, 0, 0, 0, 'DT-0001', 'first', 2, 0, 1),"
        " (99002, 990, '2010-01-02 00:00:00', 100, 20, 3, 1, 1, 0, 0, 'DT-0002', 'dubious', 1, 0, NULL),"
        " (99003, 990, '2010-01-03 00:00:00', 101, 21, 1, 1, 0, 1, 0, 'DT-0001', 'edd', 7, 0, 9),"
        " (99004, 990, '2010-01-04 00:00:00', 102, 22, 1, 1, 0, 0, 0, 'DT-0001', 'later', 2, 0, 1);"
        "INSERT INTO WellProduction (WellProductionID, WellID, StartDateTime, EndDateTime, ProductionVolume,"
        " MeasurementMethodID, IsDubious, DataTrackingID, Comments, AuxCode, DataProviderID) VALUES"
        " (99101, 990, '2010-01-10 00:00:00', '2010-01-12 00:00:00', 10, 1, 0, 7, 'two days', 0, 2),"
        " (99102, 990, '2010-01-20 00:00:00', '2010-01-20 00:00:00', 3, 2, 0, 7, 'no length', 0, 2),"
        " (99103, 990, '2009-12-01 00:00:00', '2010-02-01 00:00:00', 60, 1, 0, 7, 'covering', 0, 2),"
        " (99104, 990, '2010-01-01 00:00:00', '2010-01-05 00:00:00', 4, 1, 0, 7, 'ends at the start', 0, 2),"
        " (99105, 990, '2010-01-25 00:00:00', '2010-03-01 00:00:00', 35, 3, 0, 7, 'starts at the end', 0, 2),"
        " (99106, 990, '2010-01-15 00:00:00', '2010-01-16 00:00:00', 1, 1, 1, 7, 'dubious', 0, 2);"
        // Nitrate: a plain result of method 1; no value below detection (method 2) at depth 0; no value
        // without qualifier and without depth; a dubious result.
        "INSERT INTO Sample (SampleID, WellID, SampleDate, SampleDepth, DocNo, DataTrackingID, Comments) VALUES"
        " (99201, 990, '2010-01-01 00:00:00', 50, 'LAB-F1', 'DT-0001', 'first sample'),"
        " (99202, 990, '2010-01-02 00:00:00', 0, 'LAB-F2', 'DT-0001', ''),"
        " (99203, 990, '2010-01-03 00:00:00', NULL, 'LAB-F3', 'DT-0001', ''),"
        " (99204, 990, '2010-01-04 00:00:00', 60, 'LAB-F4', 'DT-0001', '');"
        "INSERT INTO SampleResult (SampleResultID, SampleID, AnalyteID, ResultValue, ConvertedResultValue,"
        " DetectionLimit, ConvertedDetectionLimit, ResultQualifierID, AnalysisTypeID, MeasurementMethodID, IsDubious,"
        " NeedAttention, AuxCode, DataProviderID) VALUES"
        " (99301, 99201, 25, 1.5, 1.5, 0.05, 0.05, 0, 2, 1, 0, 0, 0, 1),"
        " (99302, 99202, 25, NULL, NULL, 0.05, 0.05, 1, 2, 2, 0, 0, 0, 1),"
        " (99303, 99203, 25, NULL, NULL, 0.05, 0.05, 0, 1, 1, 0, 0, 0, 1),"
        " (99304, 99204, 25, 2.5, 2.5, 0.05, 0.05, 0, 2, 1, 1, 0, 0, 1);"
        "INSERT INTO WellEfficiency (WellEfficiencyID, WellID, TestDate, DischargePressure, StaticLevel, PumpingLevel,"
        " FrictionLoss, PumpingRate, KWInput, MotorEfficiency, MotorHP, PumpEfficiency, TotalHead, MotorLoad,"
        " OverallEfficiency, IsDubious, DataTrackingID, Comments) VALUES"
        " (99401, 990, '2010-01-01 00:00:00', 12.3, 80, 120, 7, 1000, 55, 93.5, 60, 70.25, 150, 88, 61.5, 0,"
        " 'DT-0001', 'test'),"
        " (99402, 990, '2010-01-02 00:00:00', 13, 81, 121, 7, 1001, 56, 93, 60, 70, 151, 89, 62, 1, 'DT-0001',"
        " 'dubious test'),"
        " (99403, 990, '2011-01-01 00:00:00', 14, 82, 122, 7, 1002, 57, 92, 60, 69, 152, 90, 63, 0, 'DT-0001',"
        " 'later');"
        // Piper samples at the start and the end of the 2005 period and after it: the major ions, with
        // calcium of 1234.5678 and no carbonate (its alkalinity makes the samples drawable).
        "INSERT INTO Sample (SampleID, WellID, SampleDate, SampleDepth, DocNo, DataTrackingID, Comments) VALUES"
        " (99211, 990, '2005-01-01 00:00:00', 40, 'LAB-P1', 'DT-0001', 'period start'),"
        " (99212, 990, '2005-12-31 23:59:59', 40, 'LAB-P2', 'DT-0001', 'period end'),"
        " (99213, 990, '2006-01-01 00:00:00', 40, 'LAB-P3', 'DT-0001', 'next period');"
        "WITH s(id) AS (VALUES (99211), (99212), (99213)),"
        " a(analyte, value) AS (VALUES (1, 180), (47, 40), (49, 25), (7, 1234.5678), (21, 12), (36, 20), (32, 2),"
        " (4, 210))"
        " INSERT INTO SampleResult (SampleID, AnalyteID, ResultValue, ConvertedResultValue, DetectionLimit,"
        " ConvertedDetectionLimit, ResultQualifierID, AnalysisTypeID, MeasurementMethodID, IsDubious, NeedAttention,"
        " AuxCode, DataProviderID) SELECT s.id, a.analyte, a.value, a.value, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1"
        " FROM s, a;");
}

QString WellSeriesFixture::resetFlagsSql()
{
    // Each comparison gives 1 for the one flagged record and 0 for the others. For example, level
    // 99002 gets IsDubious 1 while 99001, 99003 and 99004 get 0, and only 99003 gets IsEDD 1.
    // Results are limited through the samples of well 990, so the 24 Piper results are set to 0 as
    // well, which is how they were inserted.
    return QStringLiteral(
        "UPDATE GroundwaterElevation SET IsDubious = (GroundwaterElevationID = 99002),"
        " IsEDD = (GroundwaterElevationID = 99003) WHERE WellRefPointID = 990;"
        "UPDATE WellProduction SET IsDubious = (WellProductionID = 99106) WHERE WellID = 990;"
        "UPDATE SampleResult SET IsDubious = (SampleResultID = 99304)"
        " WHERE SampleID IN (SELECT SampleID FROM Sample WHERE WellID = 990);"
        "UPDATE WellEfficiency SET IsDubious = (WellEfficiencyID = 99402) WHERE WellID = 990;");
}

double WellSeriesFixture::chartSeconds(const QString& iso)
{
    // The format must match exactly, seconds included: a bare "2010-01-01" does not parse.
    return XUtility::dateTimeToSeconds(QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
