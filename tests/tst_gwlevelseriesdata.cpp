// A level curve's samples read in place from its well's series: the records the collection's
// switches hide are left out, the rest keep their stored order, values and record ids; the data
// outlives its series without reading freed records.
#include "layers/wellcharts/GWLevelSeriesData.h"
#include "service/DBGWLElevationData.h"

#include <QTest>

#include <memory>

namespace {

// One level: record id, well activity (3: a dynamic level), dubious flag.
struct LevelRow
{
    int id;
    int activity;
    int dubious;
};

// A series of the rows in order: day i at 2010-01-01 plus i days, elevation 100 + i.
std::unique_ptr<DBGWLElevationData> levelSeries(const QVector<LevelRow>& rows)
{
    auto series = std::make_unique<DBGWLElevationData>(990, 85);
    for (int i = 0; i < rows.size(); ++i) {
        auto* record = new GWLElevationRecord;
        record->GroundwaterElevationID = rows.at(i).id;
        record->WellActivityID = rows.at(i).activity;
        record->IsDubious = rows.at(i).dubious;
        record->MeasurementDateTime = (3471292800.0 + i * 86400.0) * 1000.0;
        record->GWLElevation = 100.0 + i;
        series->m_Records << record;
    }
    return series;
}

} // namespace

Q_DECLARE_METATYPE(LevelRow)

class TestGWLevelSeriesData : public QObject
{
    Q_OBJECT
private slots:
    void shownRecords_data();
    void shownRecords();
    void seriesDeleted();
};

void TestGWLevelSeriesData::shownRecords_data()
{
    QTest::addColumn<QVector<LevelRow>>("rows");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<bool>("dubious");
    QTest::addColumn<QVector<int>>("shown");     // places of the shown rows
    const QVector<LevelRow> mixed{ { 11, 1, 0 }, { 12, 3, 0 }, { 13, 1, 1 }, { 14, 1, 0 }, { 15, 3, 1 } };
    QTest::newRow("all shown") << QVector<LevelRow>{ { 11, 1, 0 }, { 12, 1, 0 }, { 13, 2, 0 } } << false << false
                               << QVector<int>{ 0, 1, 2 };
    QTest::newRow("both hidden") << mixed << false << false << QVector<int>{ 0, 3 };
    QTest::newRow("dynamic shown") << mixed << true << false << QVector<int>{ 0, 1, 3 };
    QTest::newRow("dubious shown") << mixed << false << true << QVector<int>{ 0, 2, 3 };
    QTest::newRow("both shown") << mixed << true << true << QVector<int>{ 0, 1, 2, 3, 4 };
    QTest::newRow("first and last hidden") << QVector<LevelRow>{ { 11, 3, 0 }, { 12, 1, 0 }, { 13, 1, 1 } } << false
                                           << false << QVector<int>{ 1 };
    QTest::newRow("none shown") << QVector<LevelRow>{ { 11, 3, 0 }, { 12, 1, 1 } } << false << false << QVector<int>{};
    QTest::newRow("no records") << QVector<LevelRow>{} << false << false << QVector<int>{};
}

void TestGWLevelSeriesData::shownRecords()
{
    QFETCH(QVector<LevelRow>, rows);
    QFETCH(bool, dynamic);
    QFETCH(bool, dubious);
    QFETCH(QVector<int>, shown);
    const auto series = levelSeries(rows);
    const double factor = 3.28084;
    const GWLevelSeriesData data(*series, factor, dynamic, dubious);
    QCOMPARE(int(data.size()), shown.size());
    double top = -1e300;
    double bottom = 1e300;
    for (int index = 0; index < shown.size(); ++index) {
        const int place = shown.at(index);
        QCOMPARE(data.recordId(size_t(index)), rows.at(place).id);
        const QPointF expected(3471292800.0 + place * 86400.0, factor * (100.0 + place));
        QCOMPARE(data.sample(size_t(index)), expected);
        top = qMax(top, expected.y());
        bottom = qMin(bottom, expected.y());
    }
    if (!shown.isEmpty()) {
        // The bounds are those of the shown records alone.
        const QRectF bounds = data.boundingRect();
        QCOMPARE(bounds.left(), 3471292800.0 + shown.first() * 86400.0);
        QCOMPARE(bounds.right(), 3471292800.0 + shown.last() * 86400.0);
        QCOMPARE(bounds.top(), bottom);
        QCOMPARE(bounds.bottom(), top);
    }
}

void TestGWLevelSeriesData::seriesDeleted()
{
    auto series = levelSeries({ { 11, 1, 0 }, { 12, 1, 0 } });
    const GWLevelSeriesData data(*series, 1.0, false, false);
    QCOMPARE(int(data.size()), 2);
    series.reset();
    QCOMPARE(int(data.size()), 0);
}

QTEST_GUILESS_MAIN(TestGWLevelSeriesData)
#include "tst_gwlevelseriesdata.moc"
