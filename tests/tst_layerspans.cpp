// The span a new gridded map, data map, portal data map or vegetation-index layer starts with: the
// current time period's, and without one each family's own default.
#include "app/GAppData.h"
#include "layers/basemaps/ZNDVI.h"
#include "layers/grids/ZDM.h"
#include "layers/grids/ZRM.h"
#include "layers/wqp/ZWQP_DM.h"
#include "service/ZTimePeriod.h"

#include <QTest>

#include <memory>

namespace {

// Id of the single time period added in initTestCase; rows select it by setting the app's current
// period id.
constexpr int kPeriodID = 31;

// The start and end of a new data object of the family.
QPair<QDateTime, QDateTime> newSpan(const QString& family)
{
    // Each branch builds a fresh object of its family and reads the span its constructor set; any
    // other family name, including "vegetation index", falls through to ZNDVI.
    if (family == QLatin1String("gridded map")) {
        ZRM map;
        return { map.m_ObservationStart, map.m_ObservationEnd };
    }
    if (family == QLatin1String("data map")) {
        ZDM map;
        return { map.m_SpanStart, map.m_SpanEnd };
    }
    if (family == QLatin1String("portal data map")) {
        ZWQP_DM map;
        return { map.m_StartDateTime, map.m_EndDateTime };
    }
    ZNDVI layer;
    return { layer.m_SpanStart, layer.m_SpanEnd };
}

} // namespace

class TestLayerSpans : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void newLayerSpan_data();
    void newLayerSpan();

private:
    std::unique_ptr<GAppData> m_App;
};

void TestLayerSpans::initTestCase()
{
    // The app state exists before any layer is built, and its period list holds one period with
    // this id.
    m_App = std::make_unique<GAppData>();
    auto* period = new ZTimePeriod;
    period->m_TimePeriodID = kPeriodID;
    period->m_StartDateTime = QDateTime(QDate(2019, 3, 1), QTime(0, 0));
    // The period ends one second before midnight with no milliseconds, unlike the default year end
    // below.
    period->m_EndDateTime = QDateTime(QDate(2019, 9, 30), QTime(23, 59, 59));
    m_App->m_DBTimePeriod.m_TimePeriods.append(period);
}

void TestLayerSpans::cleanupTestCase()
{
    m_App.reset();
}

void TestLayerSpans::newLayerSpan_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("periodID");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    const QDateTime periodStart(QDate(2019, 3, 1), QTime(0, 0));
    const QDateTime periodEnd(QDate(2019, 9, 30), QTime(23, 59, 59));
    const QDate today = QDate::currentDate();
    const QDateTime yearStart(QDate(today.year(), 1, 1), QTime(0, 0));
    // Default end of the gridded and data maps: the last millisecond of the current year.
    const QDateTime yearEnd(QDate(today.year(), 12, 31), QTime(23, 59, 59, 999));
    // Default end of the portal data map: the end of today to the second.
    const QDateTime todayEnd(today, QTime(23, 59, 59));

    // With the current period set, every family takes exactly the period's start and end.
    for (const char* family : { "gridded map", "data map", "portal data map", "vegetation index" })
        QTest::addRow("%s, current period", family) << family << kPeriodID << periodStart << periodEnd;
    // A period id the list does not hold counts as no period.
    QTest::newRow("gridded map, no period") << "gridded map" << 0 << yearStart << yearEnd;
    QTest::newRow("data map, no period") << "data map" << 0 << yearStart << yearEnd;
    // The id 99 is not in the list, so the data map falls back to the current year.
    QTest::newRow("data map, unknown period") << "data map" << 99 << yearStart << yearEnd;
    // The portal family alone ends its default span today instead of at year end.
    QTest::newRow("portal data map, no period") << "portal data map" << 0 << yearStart << todayEnd;
}

void TestLayerSpans::newLayerSpan()
{
    QFETCH(QString, family);
    QFETCH(int, periodID);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);

    // The period id is set before newSpan constructs the object, because the span is fixed when
    // the object is built.
    m_App->m_TimePeriodID = periodID;
    const QPair<QDateTime, QDateTime> span = newSpan(family);
    QCOMPARE(span.first, start);
    QCOMPARE(span.second, end);
}

QTEST_MAIN(TestLayerSpans)
#include "tst_layerspans.moc"
