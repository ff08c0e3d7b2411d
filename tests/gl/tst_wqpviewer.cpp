// The Water Quality Portal time-series viewer in a shown main window: the
// flow from opening through devweb's downloads to curves and the data table,
// the characteristic and unit lists, the "Sites" table (sorting, pickers,
// header edits, removals), the curve rules, the axis scaling, the zoomer,
// the data bounds, Escape during a download, the workbook read back and a
// demo picture.
#include "EnvSiteMapFixture.h"

#include "support/DevWeb.h"
#include "support/MenuProbe.h"
#include "support/PortalEndpoint.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "charts/HydrographOptionDialog.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/NWQMCPortal.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/NWQMC_Model.h"
#include "layers/wqp/NWQMC_ProxyModel.h"
#include "layers/wqp/NWQMC_TimeSeriesRetriever.h"
#include "layers/wqp/WQPReplyTable.h"
#include "layers/wqp/XNWQMCSettingTable.h"
#include "layers/wqp/XNWQMCSiteFolder.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/XNWQMCViewerDialog.h"
#include "layers/wqp/XNWQMC_Plot.h"
#include "layers/wqp/XNWQMC_Zoomer.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHeaderView>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <freexl.h>

#include <cmath>
#include <functional>

namespace {

// Seconds in one day. It turns axis steps held in seconds into day counts in axisScales_data, and
// it shifts a sample by one day in dataBounds_data.
constexpr double WQPDay = 86400.0;

// Gives noon of the given day in the seconds that XUtility counts. wqpRecord also stamps its
// records at noon, so a record's time equals wqpSeconds of its date and expected axis bounds can
// be compared exactly.
double wqpSeconds(int year, int month, int day)
{
    return XUtility::dateAndTimeToSeconds(QDate(year, month, day), QTime(12, 0));
}

// Builds one measurement. Nitrate in mg/L are the defaults because most tests chart that pair, so
// those tests give only a date and a value.
NWQMCTimeSeriesRecord wqpRecord(const QDate& date, double value, const QString& characteristic = QStringLiteral("Nitrate"),
    const QString& unit = QStringLiteral("mg/L"))
{
    NWQMCTimeSeriesRecord record;
    record.m_Date = date;
    record.m_Time = QTime(12, 0);
    // Derived from the same date and time so that it agrees with m_Date and m_Time.
    // flowThroughDevweb recomputes the seconds from date and time and counts on this agreement.
    record.m_DateValue = XUtility::dateAndTimeToSeconds(date, record.m_Time);
    record.m_Value = value;
    record.m_CharacteristicName = characteristic;
    record.m_Unit = unit;
    // The non-ASCII laboratory name is read back from the exported workbook in workbookReadBack,
    // where it must arrive unchanged.
    record.m_LaboratoryName = QStringLiteral("Lab Ø");
    record.m_DetectionCondition = QStringLiteral("Detected");
    return record;
}

// Builds a displayed site whose line colour is blue, symbol colour green and symbol id 1.
// curveRules and sortingAndPickers compare curves against these values. When selected is false the
// site is listed only if it is also the one picked on the map.
NWQMCSite wqpViewerSite(const QString& id, bool selected, const QString& type = QStringLiteral("Well"))
{
    NWQMCSite site;
    site.m_SiteID = id;
    site.m_SiteName = QStringLiteral("Site ") + id;
    site.m_SiteType = type;
    site.m_OrgID = QStringLiteral("DVWA_WQX");
    site.m_OrgName = QStringLiteral("Demo Valley Water Agency");
    site.m_Selected = selected;
    site.m_Displayed = true;
    // Coordinates with many decimals let workbookReadBack check that the export rounds them to six
    // places: -121.712346 and 38.951235.
    site.m_Longitude = -121.7123456789;
    site.m_Latitude = 38.9512345678;
    // Both the X/Y pair and m_Position get the same projected point, so either field gives the
    // same place on the map.
    const QPointF at = mercator(site.m_Longitude, site.m_Latitude);
    site.m_X = site.m_Position[0] = at.x();
    site.m_Y = site.m_Position[1] = at.y();
    site.m_Color = Qt::blue;
    site.m_AssignedColor = Qt::green;
    site.m_SymbolID = 1;
    return site;
}

// Sends a synthetic mouse event straight to the plot canvas. The button that changed and the
// buttons still held follow Qt's rules: a move reports no changed button, and a release no longer
// holds the one released.
void sendWQPMouse(QWidget* canvas, QEvent::Type type, Qt::MouseButton button, const QPoint& pos)
{
    // For example, with LeftButton a press gives button Left and held Left, a move gives button
    // none and held Left, and a release gives button Left and held none. The zoomer sees a proper
    // drag this way.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, canvas->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
        held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// Titles are sorted so that comparisons do not depend on the order in which curves were made.
// Duplicates stay, so two series of one site show as "A-1", "A-1".
QStringList wqpCurveTitles(const XNWQMCViewerDialog& viewer)
{
    QStringList titles;
    for (const XPlotCurve* curve : viewer.m_Curves)
        titles << curve->title().text();
    titles.sort();
    return titles;
}

// Keeps the combo's own order, with no sorting here, so a test can check how the viewer sorted its
// lists.
QStringList wqpComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Ids in the table's row order through siteIdOfRow, so the sorting checks see the order the user
// sees.
QStringList wqpListedIds(const XNWQMCViewerDialog& viewer)
{
    QStringList ids;
    for (int row = 0; row < viewer.pControlTable->rowCount(); ++row)
        ids << viewer.siteIdOfRow(row);
    return ids;
}

} // namespace

using WQPSeries = QList<NWQMCTimeSeriesRecord>;

// Each test gets a fresh main window from init and loses it in cleanup. The local portal server,
// the portal settings and the three sites that have results are set once for the whole run in
// initTestCase.
class TestWQPViewer : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void flowThroughDevweb();
    void noSelectedSite();
    void pickedUnselectedSite();
    void characteristicAndUnitLists_data();
    void characteristicAndUnitLists();
    void sortingAndPickers();
    void headerEdits();
    void removingSites();
    void characteristicChangeAsksOnlyMissingSites();
    void curveRules_data();
    void curveRules();
    void symbolSizesAfterOptions();
    void axisScales_data();
    void axisScales();
    void zoomer();
    void dataBounds_data();
    void dataBounds();
    void dataTableSortsByTime();
    void escapeStopsADownload();
    void openingClosingAndRenaming();
    void viewerFollowsTheCollection();
    void workbookReadBack();
    void binaryWorkbookAndLongSiteIds();
    void demoScreenshot();

private:
    // Null when the application's folder is not the WQP site folder type. init verifies it before
    // any test adds a collection under it.
    XNWQMCSiteFolder* siteFolder() const;
    // A collection of the sites, each holding the series given for it as if downloaded.
    XNWQMCSiteItem* addCollection(const QList<NWQMCSite>& sites, const QMultiMap<QString, WQPSeries>& series);
    // The item's viewer opened through its Display Data action.
    XNWQMCSiteItem* openViewer(const QList<NWQMCSite>& sites, const QMultiMap<QString, WQPSeries>& series);
    // Null when no collection is current or the collection holds no viewer. Tests call it after
    // closing to see that the item let its viewer go.
    XNWQMCViewerDialog* viewer() const { return m_Item ? m_Item->m_Viewer.data() : nullptr; }
    // The request path one site's results download uses. m_Web.requestCount counts requests per
    // path, so the tests can tell exactly which sites were asked for.
    QString resultTarget(const QString& siteId) const;

    // Started once in initTestCase. Faults a test injects are cleared again in every init.
    DevWeb m_Web;
    UrlRecorder m_Desktop;      // takes the workbooks the export hands to the desktop
    QStringList m_ResultSites;      // demo sites that have results in devweb
    // Reset in init and cleanup so that viewer() never reaches the collection of an earlier test.
    XNWQMCSiteItem* m_Item = nullptr;
    // When false, the period hook installed in init reports that there is no current period.
    // dataBounds switches it off to check the fallback to all data.
    bool m_HavePeriod = true;
    double m_PeriodStart = 0.0;     // seconds since 1900-01-01
    // init puts the period half a day around 2010's first and last noons, which is midnight on 1
    // January 2010 to midnight on 1 January 2011, a span of 365 days.
    double m_PeriodEnd = 0.0;
};

// The order matters. The server starts first, the portal is pointed at it, then the application
// starts and its lookup is awaited, and only then is the server searched for sites with Nitrate
// results.
void TestWQPViewer::initTestCase()
{
    // Registers the type so that signals carrying QNetworkReply* can be queued or spied on.
    qRegisterMetaType<QNetworkReply*>();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
    // Set before startFixture, so the application's requests go to the local server from the very
    // start.
    NWQMCPortal::setSettings(PortalEndpoint::at(QStringLiteral("http"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port())));
    startFixture();
    // The lookup completes asynchronously, so the test waits up to 20 seconds for it. Tests that
    // use site type indexes or colours rely on it being complete.
    QTRY_VERIFY_WITH_TIMEOUT(m_Service.app->m_NWQMCLookup->isComplete(), 20000);

    QNetworkAccessManager network;
    // A zipped TSV station search for Nitrate in a box around the demo area. The sites it returns
    // are the ones the server holds results for.
    std::unique_ptr<QNetworkReply> reply(network.get(NWQMCPortal::request(
        QStringLiteral("/data/Station/search?zip=yes&mimeType=tsv&bBox=-123,38,-121,40&characteristicName=Nitrate"))));
    // qWaitFor keeps the event loop running so the reply can finish. After 20 seconds without a
    // reply the test case fails.
    QVERIFY(QTest::qWaitFor([&reply]() { return reply->isFinished(); }, 20000));
    WQPReplyTable table;
    QVERIFY(table.open(reply->readAll()));
    // Reads rows until three ids are collected. If the server returns fewer, the QCOMPARE below
    // fails the whole test case.
    while (table.next() && m_ResultSites.size() < 3)
        m_ResultSites << table.text(QStringLiteral("MonitoringLocationIdentifier"));
    QCOMPARE(m_ResultSites.size(), 3);
}

// Runs before each test. It opens the window, checks the site folder and its parents, clears
// server faults, resets the period to 2010 and installs the period hook the viewer asks.
void TestWQPViewer::init()
{
    openWindow();
    QVERIFY(siteFolder());
    // The folder and its parents are checked so that collections added under it are active.
    siteFolder()->setCheckedUpToRoot(true);
    siteFolder()->setChecked(true, true);
    // Removes any fault an earlier test injected, such as the Result fault of
    // escapeStopsADownload.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
    m_HavePeriod = true;
    // Noon on 1 January 2010 minus 12 hours is midnight. Likewise noon on 31 December plus 12
    // hours is midnight on 1 January 2011.
    m_PeriodStart = wqpSeconds(2010, 1, 1) - 12 * 3600.0;
    m_PeriodEnd = wqpSeconds(2010, 12, 31) + 12 * 3600.0;
    // The hook reads the members each time it is called, so a test that changes m_PeriodStart or
    // m_HavePeriod after init changes what the viewer sees. It answers in milliseconds, hence the
    // factor of 1000.
    XViewerCurves::s_CurrentTimePeriod = [this](double* startMs, double* endMs) {
        if (!m_HavePeriod)
            return false;
        *startMs = m_PeriodStart * 1000.0;
        *endMs = m_PeriodEnd * 1000.0;
        return true;
    };
    m_Item = nullptr;
    m_Desktop.urls.clear();
}

// m_Item is cleared after the window closes so the next test starts without a collection.
void TestWQPViewer::cleanup()
{
    closeWindow();
    m_Item = nullptr;
}

// The server stops before the fixture.
void TestWQPViewer::cleanupTestCase()
{
    m_Web.stop();
    stopFixture();
}

XNWQMCSiteFolder* TestWQPViewer::siteFolder() const
{
    return qobject_cast<XNWQMCSiteFolder*>(m_Service.app->m_NWQMCSiteFolder);
}

// The site id is appended as it stands, so the same string always gives the same target for
// requestCount.
QString TestWQPViewer::resultTarget(const QString& siteId) const
{
    return QStringLiteral("/data/Result/search?zip=yes&mimeType=tsv&siteid=") + siteId;
}

// Builds a collection as if its downloads were done. Sites are keyed by id, and each site type
// index is recorded once in first-seen order. Every entry of the multimap becomes its own series,
// so one site may hold several series, as removingSites needs. An empty map leaves the viewer to
// download.
XNWQMCSiteItem* TestWQPViewer::addCollection(const QList<NWQMCSite>& sites, const QMultiMap<QString, WQPSeries>& series)
{
    auto* data = new ZNWQMCData;
    for (const NWQMCSite& site : sites) {
        data->m_Sites.insert(site.m_SiteID, site);
        // The check keeps m_SiteTypesPresent free of repeats when several sites share a type.
        const int index = ZNWQMCData::siteTypeIndex(site.m_SiteType);
        if (!data->m_SiteTypesPresent.contains(index))
            data->m_SiteTypesPresent.append(index);
    }
    // A QMultiMap iterator visits every value, including several under one key, so each becomes a
    // separate series.
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        // Series are heap objects held by pointer in m_SeriesTable. removingSites therefore
        // deletes the ones it replaces itself, with qDeleteAll.
        auto* one = new NWQMCTimeSeries(it.key(), QStringLiteral("Site ") + it.key());
        one->m_Records = it.value();
        data->m_SeriesTable.insert(it.key(), one);
    }
    // Mode 1 makes the x axis follow the data, as the mode 1 rows of axisScales show; mode 0 uses
    // the period and mode 2 the user's values.
    data->m_ChartOptions.m_XRangeMode = 1;
    // With this stored size the tests expect 8 by 8 curve symbols.
    data->m_ChartOptions.m_SymbolSize = 2;
    auto* item = new XNWQMCSiteItem(siteFolder(), data, QStringLiteral("Collection"));
    // The folder is checked again now that the new item sits under it, so the item starts checked
    // too.
    siteFolder()->setChecked(true, true);
    return item;
}

// m_Item is set before DisplayData, so viewer() already finds the dialog from code that runs while
// it opens, such as the poll in escapeStopsADownload.
XNWQMCSiteItem* TestWQPViewer::openViewer(const QList<NWQMCSite>& sites, const QMultiMap<QString, WQPSeries>& series)
{
    m_Item = addCollection(sites, series);
    m_Item->DisplayData();
    return m_Item;
}

// ---- Flow ----

void TestWQPViewer::flowThroughDevweb()
{
    // Sites get no series here, so opening the viewer must download every site's results from the
    // local server.
    QList<NWQMCSite> sites;
    for (const QString& id : qAsConst(m_ResultSites))
        sites << wqpViewerSite(id, true);
    // The count taken before opening lets the test require exactly one new request for the first
    // site.
    const int before = m_Web.requestCount(resultTarget(m_ResultSites.at(0)));
    openViewer(sites, {});
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v && v->isVisible());
    // The title carries the collection's name with its number, "Collection #1".
    QCOMPARE(v->windowTitle(), QStringLiteral("Water Parameter Time Series [Collection #1]"));
    QCOMPARE(m_Web.requestCount(resultTarget(m_ResultSites.at(0))), before + 1);
    ZNWQMCData* data = m_Item->m_NWQMCData;
    for (const QString& id : qAsConst(m_ResultSites))
        QCOMPARE(data->m_SeriesTable.count(id), 1);

    // The lists come from the downloads, sorted without regard to case.
    QStringList keyOrder = m_ResultSites;
    // The default sort is case-sensitive, and the table is expected to list the downloaded ids in
    // that order.
    keyOrder.sort();
    QCOMPARE(wqpListedIds(*v), keyOrder);
    const QStringList characteristics = wqpComboItems(v->cbProperty);
    QVERIFY(!characteristics.isEmpty());
    QStringList sorted = characteristics;
    // The characteristic list must already be in case-insensitive order, so sorting a copy that
    // way must leave it unchanged.
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(characteristics, sorted);
    QVERIFY(v->cbUnit->count() > 0);
    // The chart options follow the combos: the characteristic becomes the plot title and the unit
    // goes into the y-axis title.
    const chartOptions& o = data->m_ChartOptions;
    QCOMPARE(o.m_ExtraText, v->cbProperty->currentText());
    QCOMPARE(o.m_Unit, v->cbUnit->currentText());
    QCOMPARE(o.m_TitleY, QStringLiteral("Measurement value [") + o.m_Unit + QStringLiteral("]"));
    QCOMPARE(v->m_Plot->title().text(), o.m_ExtraText);

    // One curve per site series that has the choice; each flags its series.
    QVERIFY(!v->m_Curves.isEmpty());
    // Every curve is titled with a downloaded site id, and the series behind it carries m_Flag as
    // the mark of being drawn.
    for (const XPlotCurve* curve : qAsConst(v->m_Curves)) {
        QVERIFY(m_ResultSites.contains(curve->title().text()));
        QVERIFY(v->seriesOf(curve) && v->seriesOf(curve)->m_Flag);
    }

    // The data table follows the current row after the row timer.
    const QString shown = v->m_Curves.first()->title().text();
    // Changing the current cell starts a 300 ms timer; the data table only follows once the timer
    // fires, which is why the QTRY checks below are needed.
    v->pControlTable->setCurrentCell(m_ResultSites.indexOf(shown), XNWQMCViewerDialog::SiteIDColumn);
    QVERIFY(v->m_DataTableTimer->isActive());
    QCOMPARE(v->m_DataTableTimer->interval(), 300);
    QTRY_COMPARE(v->m_CurrentSiteID, shown);
    QTRY_VERIFY(v->m_Model->rowCount() > 0);
    // The expected row count is the number of the site's records inside [m_X0, m_X1] with the
    // current characteristic and unit. Each record adds its match as 0 or 1.
    int expected = 0;
    for (const NWQMCTimeSeriesRecord& record : data->m_SeriesTable.value(shown)->m_Records) {
        const double t = XUtility::dateAndTimeToSeconds(record.m_Date, record.m_Time);
        expected += t >= o.m_X0 && t <= o.m_X1 && record.m_CharacteristicName == o.m_ExtraText
            && record.m_Unit == o.m_Unit;
    }
    QCOMPARE(v->m_Model->rowCount(), expected);
    QVERIFY(v->DataLabel->text().startsWith(QStringLiteral("Site ID = [") + shown + QStringLiteral("]  Site Name = [")));
    // The zoomer's current curve follows the current row, so clicks and tracking refer to the site
    // shown in the data table.
    QCOMPARE(v->m_Plot->m_Zoomer->m_CurrentCurve, static_cast<QwtPlotCurve*>(v->FindCurve(shown)));
    // The elapsed-seconds column stays in the model but is hidden in the view.
    QVERIFY(v->pDataTable->isColumnHidden(NWQMC_Model::ElapsedSecondsColumn));
}

// Neither site is selected and none is picked on the map, so nothing is listed, the lists stay
// empty and no curve is drawn.
void TestWQPViewer::noSelectedSite()
{
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), false), wqpViewerSite(QStringLiteral("B-2"), false) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0) } },
            { QStringLiteral("B-2"), { wqpRecord(QDate(2010, 4, 1), 2.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(v->pControlTable->rowCount(), 0);
    QCOMPARE(v->cbProperty->count(), 0);
    QCOMPARE(v->cbUnit->count(), 0);
    // No curve is drawn, and there is no picked curve either, because no site was picked.
    QVERIFY(v->m_Curves.isEmpty() && !v->m_PickedCurve);
    // The unit was never applied: the stored title stays.
    QCOMPARE(m_Item->m_NWQMCData->m_ChartOptions.m_Title, QStringLiteral("Water Parameter"));
}

// Setting the selected feature before opening makes B-2 the site picked on the map, although it is
// not selected in the collection.
void TestWQPViewer::pickedUnselectedSite()
{
    m_Service.app->m_SelectedFeatureID = QStringLiteral("B-2");
    // B-2 has one chloride record and two Nitrate records, so its characteristic joins the list
    // and its Nitrate curve has two points.
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("B-2"), false) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 5, 1), 3.0) } },
            { QStringLiteral("B-2"),
                { wqpRecord(QDate(2010, 3, 2), 7.0, QStringLiteral("chloride")), wqpRecord(QDate(2010, 3, 3), 4.0),
                    wqpRecord(QDate(2010, 6, 3), 5.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(wqpListedIds(*v), QStringList({ "A-1" }));
    // The picked site's characteristic joins the list (sorted without case).
    QCOMPARE(wqpComboItems(v->cbProperty), QStringList({ "chloride", "Nitrate" }));
    // "chloride" is first in case-insensitive order and becomes current. The next line switches to
    // Nitrate, which A-1 shares.
    QCOMPARE(v->cbProperty->currentText(), QStringLiteral("chloride"));
    v->cbProperty->setCurrentIndex(1);
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "A-1" }));
    QVERIFY(v->m_PickedCurve);
    QCOMPARE(v->m_PickedCurve->title().text(), QStringLiteral("B-2"));
    // The picked curve is drawn black, 2 wide, with white symbols, and it cannot be picked itself.
    QVERIFY(!v->m_PickedCurve->m_Pickable);
    QCOMPARE(v->m_PickedCurve->pen().color(), QColor(Qt::black));
    QCOMPARE(v->m_PickedCurve->pen().widthF(), 2.0);
    QCOMPARE(v->m_PickedCurve->symbol()->brush().color(), QColor(Qt::white));
    // The two points are B-2's two Nitrate records; its chloride record is left out.
    QCOMPARE(int(v->m_PickedCurve->dataSize()), 2);
    QVERIFY(v->m_PickedCurve->plot() == v->m_Plot);
    // The data table shows the picked site's two Nitrate rows.
    QCOMPARE(v->m_Model->rowCount(), 2);
    QCOMPARE(v->FindCurve(QStringLiteral("B-2")), v->m_PickedCurve);
    // Removing the listed curves leaves the picked one alone.
    v->RemoveAllCurves();
    // RemoveAllCurves keeps the picked curve; only RemoveCurrentCurves drops it.
    QVERIFY(v->m_PickedCurve);
    v->RemoveCurrentCurves();
    QVERIFY(!v->m_PickedCurve);
}

void TestWQPViewer::characteristicAndUnitLists_data()
{
    QTest::addColumn<QString>("storedCharacteristic");
    QTest::addColumn<QString>("storedUnit");
    QTest::addColumn<QString>("characteristic");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("units");

    // The stored "NITRATE" still selects "Nitrate", and the stored "ug/L" is kept. " ppm " from
    // the unlisted C-3 appears trimmed as "ppm".
    QTest::newRow("stored pair offered") << "NITRATE" << "ug/L" << "Nitrate" << "ug/L"
                                         << QStringList({ "mg/L", "ppm", "ug/L" });
    // Zinc is not offered, so the first characteristic, Chloride, is chosen, and its only unit,
    // mg/L, replaces the stored one.
    QTest::newRow("stored pair gone") << "Zinc" << "kg" << "Chloride" << "mg/L" << QStringList({ "mg/L" });
    // The characteristic is kept, but kg is not offered, so the first unit of the list, mg/L, is
    // chosen.
    QTest::newRow("stored unit gone") << "Nitrate" << "kg" << "Nitrate" << "mg/L"
                                      << QStringList({ "mg/L", "ppm", "ug/L" });
}

// The stored pair is written into the options before DisplayData, which is how the viewer sees the
// pair it kept last time.
void TestWQPViewer::characteristicAndUnitLists()
{
    QFETCH(QString, storedCharacteristic);
    QFETCH(QString, storedUnit);
    m_Item = addCollection({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("C-3"), false) },
        { { QStringLiteral("A-1"),
              { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 3, 2), 2.0, QStringLiteral("Nitrate"),
                    QStringLiteral("ug/L")),
                  wqpRecord(QDate(2010, 3, 3), 3.0, QStringLiteral("Chloride")) } },
            // Neither listed nor picked: its units count, its characteristics do not.
            { QStringLiteral("C-3"),
                { wqpRecord(QDate(2010, 3, 4), 4.0, QStringLiteral("Nitrate"), QStringLiteral(" ppm ")),
                    wqpRecord(QDate(2010, 3, 5), 5.0, QStringLiteral("Sulfate")) } } });
    m_Item->m_NWQMCData->m_ChartOptions.m_ExtraText = storedCharacteristic;
    m_Item->m_NWQMCData->m_ChartOptions.m_Unit = storedUnit;
    m_Item->DisplayData();
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    // Sulfate belongs only to C-3, which is neither listed nor picked, so it is not offered.
    QCOMPARE(wqpComboItems(v->cbProperty), QStringList({ "Chloride", "Nitrate" }));
    QTEST(v->cbProperty->currentText(), "characteristic");
    QTEST(wqpComboItems(v->cbUnit), "units");
    QTEST(v->cbUnit->currentText(), "unit");
    // The chosen unit is written back into the options, so a stored unit that is no longer offered
    // is replaced.
    QTEST(m_Item->m_NWQMCData->m_ChartOptions.m_Unit, "unit");
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "A-1" }));
}

// ---- Sites table ----

void TestWQPViewer::sortingAndPickers()
{
    // Three selected sites with the same two records each. B-2 is switched off below, so only A-1
    // and C-3 get curves.
    QMultiMap<QString, WQPSeries> series;
    QList<NWQMCSite> sites;
    for (const QString& id : { QStringLiteral("A-1"), QStringLiteral("B-2"), QStringLiteral("C-3") }) {
        sites << wqpViewerSite(id, true);
        series.insert(id, { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 4, 1), 2.0) });
    }
    sites[1].m_PlotOn = 0;
    openViewer(sites, series);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "A-1", "C-3" }));
    // B-2 becomes the current row before sorting, so the test can check that it stays current when
    // rows move.
    v->pControlTable->setCurrentCell(1, XNWQMCViewerDialog::SiteIDColumn);

    // The first click sorts descending, the next ascending; the current site keeps its row selected.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::SiteIDColumn);
    // The first click sorts descending, so C-3, B-2, A-1. The current row still holds B-2.
    QCOMPARE(wqpListedIds(*v), QStringList({ "C-3", "B-2", "A-1" }));
    QCOMPARE(v->siteIdOfRow(v->pControlTable->currentRow()), QStringLiteral("B-2"));
    // The header's state is stored per column, 1 meaning descending after this first click.
    QCOMPARE(v->m_SortDescending[XNWQMCViewerDialog::SiteIDColumn], 1);

    // The pickers know their new rows: a colour chosen in row 0 reaches "C-3".
    auto* picker = qobject_cast<XColorPicker*>(v->pControlTable->cellWidget(0, XNWQMCViewerDialog::LineColorColumn));
    QVERIFY(picker);
    QCOMPARE(picker->m_Row, 0);
    picker->setColor(QColor(Qt::magenta));
    ZNWQMCData* data = m_Item->m_NWQMCData;
    QCOMPARE(data->m_Sites.value(QStringLiteral("C-3")).m_Color, QColor(Qt::magenta));
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_Color, QColor(Qt::blue));
    QCOMPARE(v->FindCurve(QStringLiteral("C-3"))->pen().color(), QColor(Qt::magenta));

    v->ControlTableHeaderClicked(XNWQMCViewerDialog::SiteIDColumn);
    QCOMPARE(wqpListedIds(*v), QStringList({ "A-1", "B-2", "C-3" }));
    // Column 0 sorts by the On values: the one switched off comes last when descending.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::OnColumn);
    // Sorting the On column descending puts B-2, whose On value is 0, last.
    QCOMPARE(wqpListedIds(*v).last(), QStringLiteral("B-2"));

    // The On box: off removes the curve and clears its series' flag, on draws it again.
    const int row = wqpListedIds(*v).indexOf(QStringLiteral("A-1"));
    NWQMCTimeSeries* aSeries = data->m_SeriesTable.value(QStringLiteral("A-1"));
    // Writing 0 through the edit role acts like unticking the box: the curve goes, the series flag
    // clears and the site's m_PlotOn becomes 0.
    v->pControlTable->item(row, XNWQMCViewerDialog::OnColumn)->setData(Qt::EditRole, 0);
    QVERIFY(!v->FindCurve(QStringLiteral("A-1")));
    QVERIFY(!aSeries->m_Flag);
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_PlotOn, 0);
    v->pControlTable->item(row, XNWQMCViewerDialog::OnColumn)->setData(Qt::EditRole, 1);
    QVERIFY(v->FindCurve(QStringLiteral("A-1")));
    QVERIFY(aSeries->m_Flag);
    // Switching a site back on also makes its new curve the zoomer's current one.
    QCOMPARE(v->m_Plot->m_Zoomer->m_CurrentCurve, static_cast<QwtPlotCurve*>(v->FindCurve(QStringLiteral("A-1"))));
}

// PromptRecorder answers the viewer's dialogs from its queues. A dialog with no answer queued
// counts as cancelled, which is how the first request below changes nothing.
void TestWQPViewer::headerEdits()
{
    QMultiMap<QString, WQPSeries> series;
    QList<NWQMCSite> sites;
    for (const QString& id : { QStringLiteral("A-1"), QStringLiteral("B-2") }) {
        sites << wqpViewerSite(id, true);
        series.insert(id, { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 4, 1), 2.0) });
    }
    // B-2 is switched off, so it takes the colours and symbol chosen for every row but gets no
    // curve.
    sites[1].m_PlotOn = 0;
    openViewer(sites, series);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    ZNWQMCData* data = m_Item->m_NWQMCData;
    PromptRecorder prompts;

    // A cancelled colour dialog changes nothing.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::LineColorColumn);
    // One colour request was made and refused, so A-1 keeps its blue.
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_Color, QColor(Qt::blue));

    // Line colour for every row; only the site that is on gets a curve.
    prompts.colorAnswers.enqueue(QColor(Qt::red));
    // The queued red is given to every row, whether the row's site is on or not.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::LineColorColumn);
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_Color, QColor(Qt::red));
    QCOMPARE(data->m_Sites.value(QStringLiteral("B-2")).m_Color, QColor(Qt::red));
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "A-1" }));
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->pen().color(), QColor(Qt::red));

    // Symbol colour restyles the drawn symbol.
    prompts.colorAnswers.enqueue(QColor(Qt::yellow));
    // The symbol colour reaches the drawn curve's brush and, for B-2 with no curve, only the
    // stored site.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::SymbolColorColumn);
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->symbol()->brush().color(), QColor(Qt::yellow));
    QCOMPARE(data->m_Sites.value(QStringLiteral("B-2")).m_AssignedColor, QColor(Qt::yellow));

    // The symbol through the item prompt.
    prompts.itemAnswers.enqueue(QStringLiteral("Diamond"));
    // The item prompt offers m_SymbolNames under the title "Curve Symbol". Choosing "Diamond"
    // stores symbol id 3 for every site and draws QwtSymbol::Diamond.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::SymbolColumn);
    QCOMPARE(prompts.itemRequests.size(), 1);
    QCOMPARE(prompts.itemRequests.first().title, QStringLiteral("Curve Symbol"));
    QCOMPARE(prompts.itemRequests.first().items, v->m_SymbolNames);
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_SymbolID, 3);
    QCOMPARE(data->m_Sites.value(QStringLiteral("B-2")).m_SymbolID, 3);
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->symbol()->style(), QwtSymbol::Diamond);
    // Cancelled: nothing changes.
    v->ControlTableHeaderClicked(XNWQMCViewerDialog::SymbolColumn);
    // No answer is queued this time, so the prompt counts as cancelled and the id stays 3.
    QCOMPARE(data->m_Sites.value(QStringLiteral("A-1")).m_SymbolID, 3);
}

void TestWQPViewer::removingSites()
{
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("B-2"), true) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0) } },
            { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 5, 1), 2.0) } },
            { QStringLiteral("B-2"), { wqpRecord(QDate(2010, 4, 1), 3.0) } } });
    // A-1 has two series entries, so it gets two curves, and removing it must handle both.
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    ZNWQMCData* data = m_Item->m_NWQMCData;
    // Two series of one site make two curves.
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "A-1", "A-1", "B-2" }));

    // Deselected on the map: one series of the two goes, with the row and
    // the site's listed curves; the site is still the picked one, drawn black.
    m_Item->m_CurrentSiteID = QStringLiteral("A-1");
    // UnselectSite acts on the item's m_CurrentSiteID, so the test sets it first. One of A-1's two
    // series is dropped, and so are its row and its listed curves.
    m_Item->UnselectSite();
    QCOMPARE(data->m_SeriesTable.count(QStringLiteral("A-1")), 1);
    QCOMPARE(wqpListedIds(*v), QStringList({ "B-2" }));
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "B-2" }));
    QVERIFY(!data->m_SeriesTable.value(QStringLiteral("A-1"))->m_Flag);
    // A-1 may still be drawn as the picked curve, and if any picked curve remains it must be
    // A-1's.
    QVERIFY(!v->m_PickedCurve || v->m_PickedCurve->title().text() == QLatin1String("A-1"));

    m_Item->m_CurrentSiteID = QStringLiteral("B-2");
    m_Item->UnselectSite();
    // With B-2 gone too, the table and the listed curves are empty.
    QVERIFY(wqpListedIds(*v).isEmpty());
    QVERIFY(v->m_Curves.isEmpty());

    // Selecting on the map lists and draws it again.
    qDeleteAll(data->m_SeriesTable.values(QStringLiteral("B-2")));
    // The table holds raw pointers, so B-2's old series were deleted just above before their
    // entries are removed and one fresh series with a single record is inserted.
    data->m_SeriesTable.remove(QStringLiteral("B-2"));
    data->m_SeriesTable.insert(QStringLiteral("B-2"), new NWQMCTimeSeries(QStringLiteral("B-2"), QString()));
    data->m_SeriesTable.value(QStringLiteral("B-2"))->m_Records = { wqpRecord(QDate(2010, 4, 1), 3.0) };
    m_Item->m_CurrentSiteID = QStringLiteral("B-2");
    m_Item->SelectSite();
    QCOMPARE(wqpListedIds(*v), QStringList({ "B-2" }));
    // The lists were emptied with the last site; the next rebuild draws it.
    v->AllDataReceived();
    // SelectSite lists B-2 but draws nothing, because the lists emptied with the last site.
    // AllDataReceived rebuilds them and draws the curve.
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "B-2" }));

    // Deselect All empties the viewer.
    m_Item->DeselectAll();
    // DeselectAll leaves no rows and no curves.
    QVERIFY(wqpListedIds(*v).isEmpty());
    QVERIFY(v->m_Curves.isEmpty());
}

void TestWQPViewer::characteristicChangeAsksOnlyMissingSites()
{
    const QString demo = m_ResultSites.at(0);
    // H-1 has local records for "AAA first" and "zzz last". The demo site has none, so opening
    // downloads its results once.
    openViewer({ wqpViewerSite(QStringLiteral("H-1"), true), wqpViewerSite(demo, true) },
        { { QStringLiteral("H-1"),
            { wqpRecord(QDate(2010, 3, 1), 1.0, QStringLiteral("AAA first")),
                wqpRecord(QDate(2010, 3, 2), 2.0, QStringLiteral("zzz last"), QStringLiteral("ppm")),
                wqpRecord(QDate(2010, 3, 3), 2.0, QStringLiteral("zzz last")) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    ZNWQMCData* data = m_Item->m_NWQMCData;
    QCOMPARE(data->m_SeriesTable.count(demo), 1);
    // "AAA first" sorts first and becomes current. Its only unit, mg/L, becomes the current unit.
    QCOMPARE(v->cbProperty->currentText(), QStringLiteral("AAA first"));
    QCOMPARE(v->cbUnit->currentText(), QStringLiteral("mg/L"));

    // The demo site's results are dropped; a new characteristic asks for it alone.
    delete data->m_SeriesTable.take(demo);
    // The demo site's series was deleted just above. Counting its requests and all requests
    // received lets the test prove that only that site is asked again.
    const int demoBefore = m_Web.requestCount(resultTarget(demo));
    const int received = m_Web.receivedCount();
    v->cbProperty->setCurrentIndex(v->cbProperty->findText(QStringLiteral("zzz last")));
    // Exactly one new request overall, and it is for the demo site; H-1 still holds its records
    // and is not asked.
    QCOMPARE(m_Web.requestCount(resultTarget(demo)), demoBefore + 1);
    QCOMPARE(m_Web.receivedCount(), received + 1);
    QCOMPARE(data->m_SeriesTable.count(demo), 1);
    // The download ran to its end without being aborted.
    QVERIFY(!data->m_Retriever->m_Aborted);
    // The unit chosen before stays when the new characteristic offers it.
    QCOMPARE(v->cbProperty->currentText(), QStringLiteral("zzz last"));
    // "zzz last" offers both ppm and mg/L, so the earlier mg/L stays rather than falling back to
    // the first unit.
    QCOMPARE(v->cbUnit->currentText(), QStringLiteral("mg/L"));
    QCOMPARE(data->m_ChartOptions.m_ExtraText, QStringLiteral("zzz last"));
    QCOMPARE(wqpCurveTitles(*v), QStringList({ "H-1" }));
}

// ---- Curves ----

void TestWQPViewer::curveRules_data()
{
    // Each row tries one site type, unit and symbol id for site T-2 next to R-1, which keeps mg/L
    // as the current unit. The last two columns say whether T-2 should get a curve and with which
    // symbol style.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<bool>("curve");
    QTest::addColumn<int>("style");

    // Symbol id 1 draws an ellipse; id 0 draws no symbol at all, though the line is still drawn.
    QTest::newRow("circle") << "Well" << "mg/L" << 1 << true << int(QwtSymbol::Ellipse);
    QTest::newRow("no symbol") << "Well" << "mg/L" << 0 << true << int(QwtSymbol::NoSymbol);
    // Spring is hidden in curveRules through m_SiteTypeVisible, so the site is neither drawn nor
    // listed.
    QTest::newRow("hidden type") << "Spring" << "mg/L" << 1 << false << 0;
    // ug/L is not the current unit, so T-2 is listed but not drawn.
    QTest::newRow("other unit") << "Well" << "ug/L" << 1 << false << 0;
}

void TestWQPViewer::curveRules()
{
    QFETCH(QString, type);
    QFETCH(QString, unit);
    QFETCH(int, symbol);
    QFETCH(bool, curve);
    QFETCH(int, style);

    NWQMCSite tested = wqpViewerSite(QStringLiteral("T-2"), true, type);
    tested.m_SymbolID = symbol;
    m_Item = addCollection({ wqpViewerSite(QStringLiteral("R-1"), true), tested },
        { { QStringLiteral("R-1"), { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 3, 2), 1.5) } },
            { QStringLiteral("T-2"),
                { wqpRecord(QDate(2010, 3, 1), 2.0, QStringLiteral("Nitrate"), unit),
                    wqpRecord(QDate(2010, 4, 1), 3.0, QStringLiteral("Nitrate"), unit) } } });
    ZNWQMCData* data = m_Item->m_NWQMCData;
    // The type is hidden before DisplayData, so the viewer builds its table and curves with Spring
    // already hidden.
    data->m_SiteTypeVisible[ZNWQMCData::siteTypeIndex(QStringLiteral("Spring"))] = false;
    m_Item->DisplayData();
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(v->cbUnit->currentText(), QStringLiteral("mg/L"));
    XPlotCurve* drawn = v->FindCurve(QStringLiteral("T-2"));
    QCOMPARE(drawn != nullptr, curve);
    if (!curve) {
        // A hidden type is not listed either.
        QCOMPARE(v->IsSiteListed(QStringLiteral("T-2")), type == QLatin1String("Well"));
        return;
    }
    QCOMPARE(drawn->pen().color(), QColor(Qt::blue));
    QCOMPARE(drawn->pen().widthF(), 1.0);
    QCOMPARE(drawn->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(drawn->pen().joinStyle(), Qt::BevelJoin);
    // Curves are drawn fitted, with square caps and bevel joins on a 1-wide pen of the site's line
    // colour.
    QVERIFY(drawn->testCurveAttribute(QwtPlotCurve::Fitted));
    QCOMPARE(int(drawn->dataSize()), 2);
    // The first sample lies at noon on 1 March 2010, the record's time, which confirms samples are
    // taken in record time.
    QCOMPARE(drawn->sample(0).x(), wqpSeconds(2010, 3, 1));
    const QwtSymbol* s = drawn->symbol();
    QCOMPARE(s ? int(s->style()) : int(QwtSymbol::NoSymbol), style);
    if (s && style != int(QwtSymbol::NoSymbol)) {
        // Symbols use the site's symbol colour, green from wqpViewerSite, at the 8 by 8 size that
        // the stored size of 2 gives.
        QCOMPARE(s->size(), QSize(8, 8));
        QCOMPARE(s->brush().color(), QColor(Qt::green));
    }
    // A series with a curve gets no second one.
    QVERIFY(!v->PlotSite(QStringLiteral("T-2")));
}

void TestWQPViewer::symbolSizesAfterOptions()
{
    // Two drawn sites let the test check that the options dialog resizes every curve's symbol.
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("B-2"), true) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 4, 1), 2.0) } },
            { QStringLiteral("B-2"), { wqpRecord(QDate(2010, 3, 1), 1.0), wqpRecord(QDate(2010, 4, 1), 2.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    const chartOptions& o = m_Item->m_NWQMCData->m_ChartOptions;
    QCOMPARE(o.m_SymbolSize, 2);
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->symbol()->size(), QSize(8, 8));

    // answerModal arranges how the next HydrographOptionDialog is answered, here by accepting it
    // unchanged.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->accept(); });
    v->Options_Clicked();
    QCOMPARE(o.m_SymbolSize, 2);
    // After the accepted dialog the drawn symbols become 9 by 9, while the stored m_SymbolSize
    // stays 2.
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->symbol()->size(), QSize(9, 9));
    QCOMPARE(v->FindCurve(QStringLiteral("B-2"))->symbol()->size(), QSize(9, 9));
    // A curve made later has the first size again.
    v->RemoveCurve(QStringLiteral("B-2"));
    // A curve made again after removal uses the stored size and is 8 by 8.
    QCOMPARE(v->PlotSite(QStringLiteral("B-2"))->symbol()->size(), QSize(8, 8));

    // A dialog that is cancelled changes nothing.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->reject(); });
    // The rejected dialog leaves the drawn 9 by 9 symbols as they were.
    v->Options_Clicked();
    QCOMPARE(v->FindCurve(QStringLiteral("A-1"))->symbol()->size(), QSize(9, 9));
}

// ---- Axes ----

void TestWQPViewer::axisScales_data()
{
    // Each row charts the given samples for A-1 under one x range mode, with optional user x and y
    // values. It then expects the options and the plot's axes to hold the given bounds and steps.
    QTest::addColumn<QList<QPointF>>("samples");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("userX");   // x0, x1, step
    QTest::addColumn<QList<double>>("userY");   // fixed flag, y0, y1, step
    QTest::addColumn<QList<double>>("x");       // expected x0, x1, step (days)
    QTest::addColumn<QList<double>>("y");       // expected left-axis bounds and step; empty: not checked

    // t is noon on 1 June 2010. period0 and period1 are the midnights around 2010 that init sets,
    // 365 days apart.
    const double t = wqpSeconds(2010, 6, 1);
    const double period0 = wqpSeconds(2010, 1, 1) - 43200.0;
    const double period1 = wqpSeconds(2010, 12, 31) + 43200.0;
    // The period step is ceil(365 / 10) = 37 days, ten steps rounded up to whole days.
    const double periodStep = std::ceil((period1 - period0) / 10.0 / WQPDay);
    const double year = 365.0 * WQPDay;
    const double hundred = 100.0 * WQPDay;
    // A first value of 0 means the y range is not fixed, so the left axis follows the data.
    const QList<double> free { 0, 0, 0, 0 };

    // With no samples, mode 1 falls back to the period.
    QTest::newRow("no data: the period") << QList<QPointF>() << 1 << QList<double>() << free
                                         << QList<double>({ period0, period1, periodStep }) << QList<double>();
    // (6, 6) is padded to (5.9, 7); floor and ceil make 5 to 7 in steps of 1.
    QTest::newRow("one sample: a year each side") << QList<QPointF>({ QPointF(t, 6.0) }) << 1 << QList<double>() << free
        << QList<double>({ t - year, t + year, std::ceil(2 * year / 10.0 / WQPDay) }) << QList<double>({ 5, 7, 1 });
    // With one sample the x range is a year each side, and the step is ceil(730 / 10) = 73 days.
    // For the 10-day span s is a fiftieth of it, 0.2 days of padding, then 100 days more each
    // side. The step is ceil(210.4 / 10) = 22 days.
    const double s = 10.0 * WQPDay / 50.0;
    QTest::newRow("short span: 100 days each side")
        << QList<QPointF>({ QPointF(t, 1.0), QPointF(t + 10 * WQPDay, 3.0) }) << 1 << QList<double>() << free
        << QList<double>({ t - s - hundred, t + 10 * WQPDay + s + hundred,
               std::ceil((10 * WQPDay + 2 * s + 2 * hundred) / 10.0 / WQPDay) })
        << QList<double>();
    // From 2000 to 2009 is 3288 days, leap years included, so the padding ws is 3288 / 50 = 65.76
    // days.
    const QList<QPointF> wide { QPointF(wqpSeconds(2000, 1, 1), 10.0), QPointF(wqpSeconds(2009, 1, 1), 90.0) };
    const double ws = (wqpSeconds(2009, 1, 1) - wqpSeconds(2000, 1, 1)) / 50.0;
    QTest::newRow("period mode") << wide << 0 << QList<double>() << free
                                 << QList<double>({ period0, period1, periodStep }) << QList<double>();
    // A user x0 of 0 takes the data's lower bound minus ws, while x1 stays. A step of -1 is
    // computed: 2000 to 2012 is 4383 days, plus 65.76, over 10 gives 444.876, which rounds up to
    // 445.
    QTest::newRow("user zeros take the data's bounds, step computed")
        << wide << 2 << QList<double>({ 0, wqpSeconds(2012, 1, 1), -1 }) << free
        << QList<double>({ wqpSeconds(2000, 1, 1) - ws, wqpSeconds(2012, 1, 1),
               std::ceil((wqpSeconds(2012, 1, 1) - wqpSeconds(2000, 1, 1) + ws) / 10.0 / WQPDay) })
        << QList<double>();
    // A user x1 of 0 takes the data's upper bound plus ws, and the user step of 30 days is kept.
    QTest::newRow("user step stays") << wide << 2 << QList<double>({ wqpSeconds(2001, 1, 1), 0, 30 }) << free
                                     << QList<double>({ wqpSeconds(2001, 1, 1), wqpSeconds(2009, 1, 1) + ws, 30 })
                                     << QList<double>();
    // The fixed y range 10 to 50 with step 5 is used as given.
    QTest::newRow("fixed y") << wide << 1 << QList<double>() << QList<double>({ 1, 10, 50, 5 })
                             << QList<double>() << QList<double>({ 10, 50, 5 });
    // Equal fixed ends of 20 are widened by one to 20 to 21.
    QTest::newRow("fixed y equal ends") << wide << 1 << QList<double>() << QList<double>({ 1, 20, 20, 5 })
                                        << QList<double>() << QList<double>({ 20, 21, 5 });
    // Data 10..90: even 10..90, padded to 9.6..94; floor 9, step ceil(85 / 20) = 5.
    QTest::newRow("fixed y of zeros ignored") << wide << 1 << QList<double>() << QList<double>({ 1, 0, 0, 5 })
                                              << QList<double>() << QList<double>({ 9, 94, 5 });
    // A fixed range whose step is -1 is ignored like the zeros above, giving the same 9 to 94 in
    // steps of 5.
    QTest::newRow("fixed y without step ignored") << wide << 1 << QList<double>() << QList<double>({ 1, 10, 50, -1 })
                                                  << QList<double>() << QList<double>({ 9, 94, 5 });
}

// Samples become records at noon of their date, so their times equal the x values the rows were
// built from.
void TestWQPViewer::axisScales()
{
    QFETCH(QList<QPointF>, samples);
    QFETCH(int, mode);
    QFETCH(QList<double>, userX);
    QFETCH(QList<double>, userY);
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);

    WQPSeries records;
    for (const QPointF& sample : samples) {
        const QDateTime when = XUtility::secondsToDateTime(sample.x());
        records << wqpRecord(when.date(), sample.y());
    }
    QMultiMap<QString, WQPSeries> series;
    if (!records.isEmpty())
        series.insert(QStringLiteral("A-1"), records);
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true) }, series);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(v->m_Curves.size(), records.isEmpty() ? 0 : 1);
    chartOptions& o = m_Item->m_NWQMCData->m_ChartOptions;
    // The options are changed after the viewer opens. UpdateAxisScales then derives the bounds,
    // and updateAxes makes the plot's scale divisions reflect them.
    o.m_XRangeMode = mode;
    if (!userX.isEmpty()) {
        o.m_X0 = userX.at(0);
        o.m_X1 = userX.at(1);
        o.m_StepX = userX.at(2);
    }
    o.m_YRangeMode = int(userY.at(0));
    o.m_Y0 = userY.at(1);
    o.m_Y1 = userY.at(2);
    o.m_StepY = userY.at(3);
    v->UpdateAxisScales();
    v->m_Plot->updateAxes();

    const QwtScaleDiv& bottom = v->m_Plot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& left = v->m_Plot->axisScaleDiv(QwtPlot::yLeft);
    if (!x.isEmpty()) {
        QCOMPARE(o.m_X0, x.at(0));
        QCOMPARE(o.m_X1, x.at(1));
        QCOMPARE(o.m_StepX, x.at(2));
        QCOMPARE(bottom.lowerBound(), x.at(0));
        QCOMPARE(bottom.upperBound(), x.at(1));
    }
    // Whatever the mode, the current period is copied into the options, in seconds.
    QCOMPARE(o.m_PeriodX0, m_PeriodStart);
    QCOMPARE(o.m_PeriodX1, m_PeriodEnd);
    if (!y.isEmpty()) {
        QCOMPARE(left.lowerBound(), y.at(0));
        QCOMPARE(left.upperBound(), y.at(1));
        QCOMPARE(o.m_Y0, y.at(0));
        QCOMPARE(o.m_Y1, y.at(1));
        QCOMPARE(o.m_StepY, y.at(2));
    }
    // With one sample the flat y range (6, 6) is padded to (5.9, 7); floor and ceil of these give
    // the 5 to 7 axis above.
    if (samples.size() == 1) {
        // The flat range (6, 6) padded to (5.9, 7).
        QCOMPARE(o.m_DataY0, 5.9);
        QCOMPARE(o.m_DataY1, 7.0);
    }
}

void TestWQPViewer::zoomer()
{
    // A-1 and B-2 span January to December 2010 with values from 1 to 30, so the plot has room for
    // a drag and for a click on a known sample.
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("B-2"), true) },
        { { QStringLiteral("A-1"),
              { wqpRecord(QDate(2010, 1, 10), 1.0), wqpRecord(QDate(2010, 6, 1), 8.0),
                  wqpRecord(QDate(2010, 12, 1), 2.0) } },
            { QStringLiteral("B-2"), { wqpRecord(QDate(2010, 1, 10), 20.0), wqpRecord(QDate(2010, 12, 1), 30.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    // A fixed size and an explicit replot give the canvas a layout, so pixel positions and
    // transform() agree with what is drawn.
    v->resize(900, 700);
    QApplication::processEvents();
    XNWQMC_Plot* plot = v->m_Plot;
    plot->replot();
    QWidget* canvas = plot->canvas();
    XScrollZoomer* zoomer = plot->m_Zoomer;
    QSignalSpy picks(zoomer, &XScrollZoomer::FeaturePicked);

    // A drag zooms and picks nothing.
    sendWQPMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(40, 40));
    // The drag goes from (40, 40) to (240, 200). It pushes one zoom rectangle and must not count
    // as a pick.
    sendWQPMouse(canvas, QEvent::MouseMove, Qt::LeftButton, QPoint(140, 120));
    sendWQPMouse(canvas, QEvent::MouseMove, Qt::LeftButton, QPoint(240, 200));
    sendWQPMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(240, 200));
    QCOMPARE(zoomer->zoomRectIndex(), 1);
    QCOMPARE(picks.size(), 0);

    // A right click returns to the automatic scales as the zoom base.
    const chartOptions& o = m_Item->m_NWQMCData->m_ChartOptions;
    // A right click returns the zoomer to its base, which is the automatic scales kept in the
    // options.
    sendWQPMouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, QPoint(100, 100));
    sendWQPMouse(canvas, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(100, 100));
    QCOMPARE(zoomer->zoomRectIndex(), 0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).upperBound(), o.m_Y1);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), o.m_X0);

    // A click on a sample picks its site, which the viewer then shows.
    const QPointF sample = v->FindCurve(QStringLiteral("B-2"))->sample(1);
    const QPoint at(qRound(plot->transform(QwtPlot::xBottom, sample.x())),
        qRound(plot->transform(QwtPlot::yLeft, sample.y())));
    sendWQPMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, at);
    sendWQPMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    QCOMPARE(picks.size(), 1);
    QCOMPARE(picks.first().first().toString(), QStringLiteral("B-2"));
    QCOMPARE(v->m_CurrentSiteID, QStringLiteral("B-2"));
    QCOMPARE(v->siteIdOfRow(v->pControlTable->currentRow()), QStringLiteral("B-2"));

    // The tracker shows the date as mm/dd/yyyy and the value as given, separated by a comma.
    QCOMPARE(plot->m_NWQMCZoomer->trackerTextF(QPointF(wqpSeconds(2011, 5, 17), 3.25)).text(), QStringLiteral("05/17/2011, 3.25"));
}

void TestWQPViewer::dataBounds_data()
{
    // bounds is built from corners, so top holds the largest y and bottom the smallest, as
    // GetDataBoundingRect reports them.
    QTest::addColumn<QList<QPointF>>("samples");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QRectF>("bounds");     // left, top (largest y), right, bottom (smallest y)

    const double in1 = wqpSeconds(2010, 3, 1), in2 = wqpSeconds(2010, 9, 1), out = wqpSeconds(2005, 3, 1);
    const double p0 = wqpSeconds(2010, 1, 1) - 43200.0, p1 = wqpSeconds(2010, 12, 31) + 43200.0;
    auto rect = [](double l, double top, double r, double bottom) { return QRectF(QPointF(l, top), QPointF(r, bottom)); };
    // Without curves, and likewise for an unknown mode such as 5, the rectangle is all zeros.
    QTest::newRow("no curves") << QList<QPointF>() << 1 << true << rect(0, 0, 0, 0);
    QTest::newRow("one sample") << QList<QPointF>({ QPointF(in1, 4.0) }) << 1 << true << rect(in1, 4, in1, 4);
    QTest::newRow("all samples") << QList<QPointF>({ QPointF(out, 9.0), QPointF(in1, 4.0), QPointF(in2, 6.0) }) << 1
                                 << true << rect(out, 9, in2, 4);
    // In mode 0 the x bounds are the period. The y bounds come only from samples inside it, 4 and
    // 6, and the 2005 sample's 9 is left out.
    QTest::newRow("period samples only") << QList<QPointF>({ QPointF(out, 9.0), QPointF(in1, 4.0), QPointF(in2, 6.0) })
                                         << 0 << true << rect(p0, 6, p1, 4);
    // Mode 2 takes the period like mode 0, so only the value 4 inside 2010 counts.
    QTest::newRow("mode 2 as the period") << QList<QPointF>({ QPointF(out, 9.0), QPointF(in1, 4.0) }) << 2 << true
                                          << rect(p0, 4, p1, 4);
    // When no sample falls in the period, the y bounds are zero while x keeps the period.
    QTest::newRow("outside the period") << QList<QPointF>({ QPointF(out, 9.0), QPointF(out + WQPDay, 3.0) }) << 0
                                        << true << rect(p0, 0, p1, 0);
    // Without a current period, mode 0 uses every sample.
    QTest::newRow("no period: all data") << QList<QPointF>({ QPointF(out, 9.0), QPointF(in1, 4.0) }) << 0 << false
                                         << rect(out, 9, in1, 4);
    QTest::newRow("other mode") << QList<QPointF>({ QPointF(in1, 4.0) }) << 5 << true << rect(0, 0, 0, 0);
}

void TestWQPViewer::dataBounds()
{
    QFETCH(QList<QPointF>, samples);
    QFETCH(int, mode);
    QFETCH(bool, period);
    QFETCH(QRectF, bounds);

    WQPSeries records;
    for (const QPointF& sample : samples)
        records << wqpRecord(XUtility::secondsToDateTime(sample.x()).date(), sample.y());
    QMultiMap<QString, WQPSeries> series;
    if (!records.isEmpty())
        series.insert(QStringLiteral("A-1"), records);
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true) }, series);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    // Set after opening: the hook reads it when GetDataBoundingRect asks for the period.
    m_HavePeriod = period;
    const QRectF found = v->GetDataBoundingRect(mode);
    QCOMPARE(found.left(), bounds.left());
    QCOMPARE(found.right(), bounds.right());
    QCOMPARE(found.top(), bounds.top());
    QCOMPARE(found.bottom(), bounds.bottom());
    // Row indexes outside the table give an empty id rather than a site.
    QCOMPARE(v->siteIdOfRow(-1), QString());
    QCOMPARE(v->siteIdOfRow(v->pControlTable->rowCount()), QString());
}

// As text, "02/01/2010" sorts before "11/03/2010" and "12/05/2009", and "10" before "100" before
// "9". The expected orders below only hold when the proxy sorts by time and by value.
void TestWQPViewer::dataTableSortsByTime()
{
    // Dates whose text order differs from their time order, all in the period.
    m_PeriodStart = wqpSeconds(2009, 1, 1);
    // Picking A-1 on the map makes the data table show its records when the viewer opens.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("A-1");
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true) },
        { { QStringLiteral("A-1"),
            { wqpRecord(QDate(2009, 12, 5), 10.0), wqpRecord(QDate(2010, 2, 1), 9.0),
                wqpRecord(QDate(2010, 11, 3), 100.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QCOMPARE(v->m_Model->rowCount(), 3);
    auto column = [v](int c) {
        QStringList texts;
        for (int row = 0; row < v->m_Proxy->rowCount(); ++row)
            texts << v->m_Proxy->index(row, c).data().toString();
        return texts;
    };
    // Ascending by time puts 5 December 2009 first, though its text sorts last.
    v->pDataTable->sortByColumn(NWQMC_Model::DateTimeColumn, Qt::AscendingOrder);
    QCOMPARE(column(NWQMC_Model::DateTimeColumn).first(), QStringLiteral("12/05/2009 12:00:00"));
    // Descending by value gives 100, 10, 9, so 3 November 2010 comes first and 1 February 2010
    // last. Text order would put 9 first.
    v->pDataTable->sortByColumn(NWQMC_Model::ValueColumn, Qt::DescendingOrder);
    QCOMPARE(column(NWQMC_Model::DateTimeColumn).first(), QStringLiteral("11/03/2010 12:00:00"));
    QCOMPARE(column(NWQMC_Model::DateTimeColumn).last(), QStringLiteral("02/01/2010 12:00:00"));
}

void TestWQPViewer::escapeStopsADownload()
{
    // Injected for Result requests so that a download is still pending when Escape is sent.
    QVERIFY(m_Web.injectFault(QStringLiteral("/data/Result silent")));
    // Two server sites with no local series, so opening queues a download for each.
    m_Item = addCollection({ wqpViewerSite(m_ResultSites.at(0), true), wqpViewerSite(m_ResultSites.at(1), true) }, {});
    // Escape once a request is in flight (events run earlier, while the viewer opens).
    bool pressed = false;
    // The poll checks every 20 ms for a viewer with a reply in flight, then sends Escape once and
    // stops. It runs while DisplayData processes events.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [this, &pressed, &poll]() {
        XNWQMCViewerDialog* v = viewer();
        if (!v || !m_Item->m_NWQMCData->m_Retriever->m_Reply)
            return;
        poll.stop();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(v, &escape);
        pressed = true;
    });
    poll.start(20);
    m_Item->DisplayData();
    // pressed proves Escape came during the download and not after DisplayData returned.
    QVERIFY(pressed);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v && v->isVisible());
    // Escape dropped the download, leaving no series and an empty queue, but the viewer stays open
    // with both sites listed.
    QVERIFY(m_Item->m_NWQMCData->m_SeriesTable.isEmpty());
    QVERIFY(m_Item->m_NWQMCData->m_Retriever->m_Queue.isEmpty());
    QCOMPARE(wqpListedIds(*v), m_ResultSites.mid(0, 2));
}

void TestWQPViewer::openingClosingAndRenaming()
{
    // One site with one record is enough for the opening, menu, renaming and closing checks.
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0) } } });
    QPointer<XNWQMCViewerDialog> first = viewer();
    QVERIFY(first);
    // Opening again keeps the one viewer.
    m_Item->DisplayData();
    // DisplayData on an item that already has a viewer reuses it.
    QCOMPARE(viewer(), first.data());
    // The map menu of a site offers the viewer last, after a separator.
    QStringList lines;
    // The probe describes the menu while it is open, with "-" standing for a separator.
    MenuProbe::whileOpen([&lines](QMenu* menu) { lines = MenuProbe::describe(menu); });
    m_Item->mapFeatureMenu(QStringLiteral("A-1"));
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({ "-", "Water Parameter Time Series" }));
    QVERIFY(first->pbAction->menu());
    // The action button's menu has three entries, "Export Data" first.
    QCOMPARE(first->pbAction->menu()->actions().size(), 3);
    QCOMPARE(first->pbAction->menu()->actions().at(0)->text(), QStringLiteral("Export Data"));

    // Renaming the collection renames the viewer.
    emit qobject_cast<XNWQMCSettingTable*>(m_Item->m_SettingTable)->NameChanged(QStringLiteral("Collection #1"),
        QStringLiteral("Renamed"));
    // The name change reaches the viewer's title.
    QCOMPARE(first->windowTitle(), QStringLiteral("Water Parameter Time Series [Renamed]"));

    // Closing saves the settings and lets the item drop the viewer.
    first->resize(qMax(first->width(), first->minimumSizeHint().width()) + 57, first->height() + 31);
    // The size grows past the minimum by odd amounts, so the stored width and height can be told
    // apart from defaults.
    const int width = first->width();
    // OK closes the viewer. The item drops it at once, while the dialog object itself goes later,
    // which is why the QPointer is waited on with QTRY.
    first->buttonOk->click();
    QVERIFY(!viewer());
    QTRY_VERIFY(!first);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(XNWQMCViewerDialog::settingsGroup()));
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), width);
    // Header state version 4 is stored along with the header state of the sites table.
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QVERIFY(!settings.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray().isEmpty());
    // Closing clears the series' drawn flag.
    QVERIFY(!m_Item->m_NWQMCData->m_SeriesTable.value(QStringLiteral("A-1"))->m_Flag);

    // A new viewer takes the stored size.
    m_Item->DisplayData();
    // The new viewer is a different object, sized from the stored settings.
    QVERIFY(viewer() && viewer() != first.data());
    // (The layout keeps its minimum.)
    QCOMPARE(viewer()->width(), qMax(width, viewer()->minimumSizeHint().width()));
    QCOMPARE(viewer()->height(), settings.value(QStringLiteral("height")).toInt());
}

void TestWQPViewer::viewerFollowsTheCollection()
{
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true) },
        { { QStringLiteral("A-1"), { wqpRecord(QDate(2010, 3, 1), 1.0) } } });
    QPointer<XNWQMCViewerDialog> open = viewer();
    QVERIFY(open && open->isVisible());
    // Unchecked in the tree the collection hides its viewer and leaves the map; checked again both come back.
    m_Item->setChecked(false, false);
    // Unchecking the collection hides the viewer and takes the collection off the map; checking it
    // again restores both.
    QVERIFY(!open->isVisible());
    QVERIFY(!m_Item->m_NWQMCData->m_Drawn);
    m_Item->setChecked(true, false);
    QVERIFY(open->isVisible());
    QVERIFY(m_Item->m_NWQMCData->m_Drawn);
    // The viewer goes with its collection.
    delete m_Item;
    // Deleting the item also destroys its viewer, which the QPointer shows by becoming null.
    m_Item = nullptr;
    QVERIFY(!open);
}

// ---- Workbook ----

void TestWQPViewer::workbookReadBack()
{
    // A-1's records cover the filters: besides the two Nitrate mg/L records of 2010, it has one in
    // ug/L, one Chloride record and one from 2012. E-5 has an empty series, P-9 is picked but
    // unselected, and U-7 is unselected with no series.
    PromptRecorder prompts;
    m_Service.app->m_SelectedFeatureID = QStringLiteral("P-9");
    openViewer({ wqpViewerSite(QStringLiteral("A-1"), true), wqpViewerSite(QStringLiteral("E-5"), true),
                   wqpViewerSite(QStringLiteral("P-9"), false), wqpViewerSite(QStringLiteral("U-7"), false) },
        { { QStringLiteral("A-1"),
              { wqpRecord(QDate(2010, 3, 1), 1.23456789), wqpRecord(QDate(2010, 3, 2), 2.0, QStringLiteral("Nitrate"),
                    QStringLiteral("ug/L")),
                  wqpRecord(QDate(2010, 3, 3), 3.0, QStringLiteral("Chloride")), wqpRecord(QDate(2012, 3, 3), 4.0),
                  wqpRecord(QDate(2010, 2, 1), 5.0) } },
            { QStringLiteral("E-5"), {} },
            { QStringLiteral("P-9"), { wqpRecord(QDate(2010, 7, 1), 6.0) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    // Nitrate in mg/L is set explicitly, so the export filters on that pair.
    v->cbProperty->setCurrentIndex(v->cbProperty->findText(QStringLiteral("Nitrate")));
    v->cbUnit->setCurrentIndex(v->cbUnit->findText(QStringLiteral("mg/L")));
    QVERIFY(v->m_PickedCurve);
    chartOptions& o = m_Item->m_NWQMCData->m_ChartOptions;
    // The x range written here is what the sheets report as their time range, 01/01/2010 to
    // 01/01/2011.
    o.m_X0 = wqpSeconds(2010, 1, 1);
    o.m_X1 = wqpSeconds(2011, 1, 1);

    // The site picked on the map when exporting.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("P-9");
    // The selected feature is set again before this line, so P-9 is the picked site when the
    // export runs.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("results.xlsx"));
    // The file dialog is answered with this path, and its filter offers xlsx and xls.
    prompts.fileAnswers.enqueue(file);
    v->Export_Clicked();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().filter,
        QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    // After saving, the file is handed to the desktop, which m_Desktop records.
    QTRY_COMPARE(m_Desktop.urls, QList<QUrl>({ QUrl::fromLocalFile(file) }));

    XlsxReadBack book;
    QVERIFY(book.open(file));
    // The selected sites and the picked one; not the unselected other.
    QCOMPARE(book.sheetNames(), QStringList({ "Sites", "A-1", "E-5", "P-9" }));
    // The read-back marks text cells "t:" and number cells "n:". Coordinates are rounded to six
    // decimals.
    QCOMPARE(book.row(0, 0), QStringList({ "t:Site ID", "t:Site Name", "t:Longitude", "t:Latitude",
                                 "t:Organization ID", "t:Organization Name" }));
    QCOMPARE(book.styleSummary(book.cell(0, 0, 0).style), QStringLiteral("bold fill13 border h:center v:center wrap"));
    QCOMPARE(book.row(0, 1), QStringList({ "t:A-1", "t:Site A-1", "n:-121.712346", "n:38.951235", "t:DVWA_WQX",
                                 "t:Demo Valley Water Agency" }));
    // The sites sheet has a header row and three site rows: A-1, E-5 and P-9, but not U-7.
    QCOMPARE(book.rows(0).size(), 4);
    QCOMPARE(book.columnWidth(0, 5), 20.0);

    const int a = book.sheetIndex(QStringLiteral("A-1"));
    // The title row merges A1:D1 and holds the characteristic.
    QCOMPARE(book.merges(a), QStringList({ "A1:D1" }));
    QCOMPARE(book.cell(a, 0, 0).text, QStringLiteral("Nitrate"));
    QVERIFY(book.styleSummary(book.cell(a, 0, 0).style).contains(QStringLiteral("fill32")));
    QCOMPARE(book.row(a, 1), QStringList({ "t:Time Range", "t:01/01/2010 to 01/01/2011" }));
    QCOMPARE(book.row(a, 2), QStringList({ "t:Site ID:", "t:A-1" }));
    QCOMPARE(book.row(a, 4), QStringList({ "t:Longitude (WGS 84):", "n:-121.712346" }));
    QCOMPARE(book.row(a, 7), QStringList({ "t:Date/Time", "t:Nitrate", "t:Unit", "t:Result Detection Condition",
                                 "t:Result Sample Fraction", "t:Laboratory Name", "t:Measure Qualifier Code",
                                 "t:Result Analytical Method" }));
    QCOMPARE(book.columnWidth(a, 0), 30.0);
    QCOMPARE(book.columnWidth(a, 3), 20.0);
    // In range, of the characteristic and unit, in record order, rounded to 6 decimals.
    QCOMPARE(book.rows(a), QList<int>({ 0, 1, 2, 3, 4, 5, 7, 8, 9 }));
    // Rows 0 to 5 describe the site, row 6 is empty and row 7 holds the headings. Rows 8 and 9 are
    // the two Nitrate mg/L records of 2010 in record order: 1 March, with 1.23456789 rounded to
    // 1.234568, then 1 February with 5. The ug/L, Chloride and 2012 records are left out.
    QCOMPARE(book.cell(a, 8, 1).number, 1.234568);
    QCOMPARE(book.cell(a, 9, 1).number, 5.0);
    // Dates are Excel serial days plus 0.5 for noon, formatted as mm/dd/yyyy hh:mm:ss.
    QCOMPARE(book.cell(a, 8, 0).number, XUtility::excelSerialDate(1, 3, 2010) + 0.5);
    QCOMPARE(book.styleSummary(book.cell(a, 8, 0).style), QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss"));
    QCOMPARE(book.cell(a, 8, 5).text, QStringLiteral("Lab Ø"));
    // A series without records: "no data".
    const int e = book.sheetIndex(QStringLiteral("E-5"));
    // A series with no records writes "no data" where the first record would go.
    QCOMPARE(book.cell(e, 8, 0).text, QStringLiteral("no data"));
    // The picked unselected site has its own sheet.
    const int p = book.sheetIndex(QStringLiteral("P-9"));
    QCOMPARE(book.cell(p, 8, 1).number, 6.0);

    // Nothing charted: the warning and no file dialog.
    v->RemoveAllCurves();
    // With the picked curve removed as well, nothing is charted, so the export warns and asks for
    // no file; fileRequests stays at 1.
    v->RemoveCurrentCurves();
    v->Export_Clicked();
    QCOMPARE(prompts.texts().last(), QStringLiteral("No data to be exported!"));
    QCOMPARE(prompts.fileRequests.size(), 1);
}

void TestWQPViewer::binaryWorkbookAndLongSiteIds()
{
    PromptRecorder prompts;
    // The long id holds characters that sheet names cannot hold, and a site named "Sites" clashes
    // with the summary sheet.
    const QString longId = QStringLiteral("USGS-ORG:SITE/[0123456789012345678901234567]");
    openViewer({ wqpViewerSite(longId, true), wqpViewerSite(QStringLiteral("Sites"), true) },
        { { longId, { wqpRecord(QDate(2010, 3, 1), 1.5) } },
            { QStringLiteral("Sites"), { wqpRecord(QDate(2010, 3, 1), 2.5) } } });
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("results.xls"));
    prompts.fileAnswers.enqueue(file);
    v->Export_Clicked();
    QTRY_VERIFY(!m_Desktop.urls.isEmpty());

    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // The xls file is read back with FreeXL, which opens legacy binary workbooks.
    QCOMPARE(freexl_open(path.constData(), &handle), FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    QCOMPARE(count, 3u);
    QStringList names;
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, i, &name);
        names << QString::fromUtf8(name);
    }
    // The "Sites" sheet keeps the full id; its own sheet a shortened one.
    QCOMPARE(names.at(0), QStringLiteral("Sites"));
    // The clash gives the site's sheet " (2)". The long id has ':', '/' and '[' replaced by '_',
    // ']' removed, and is cut to 31 characters.
    QCOMPARE(names.at(1), QStringLiteral("Sites (2)"));
    QCOMPARE(names.at(2), QStringLiteral("USGS-ORG_SITE__0123456789012345"));
    QCOMPARE(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    FreeXL_CellValue cell;
    // FreeXL counts rows and columns from 0. On the sites sheet, row 2 is the long id's site, and
    // its id cell holds the full id.
    QCOMPARE(freexl_get_cell_value(handle, 2, 0, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), longId);
    QCOMPARE(freexl_select_active_worksheet(handle, 2), FREEXL_OK);
    // On the long id's own sheet, row 2 holds "Site ID:" and, in column 1, the full id, though the
    // sheet name is shortened.
    QCOMPARE(freexl_get_cell_value(handle, 2, 1, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), longId);
    QCOMPARE(freexl_get_cell_value(handle, 8, 1, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_DOUBLE);
    QCOMPARE(cell.value.double_value, 1.5);
    QCOMPARE(freexl_get_cell_value(handle, 8, 0, &cell), FREEXL_OK);
    // The date cell may be reported either as a date or as a date with time.
    QVERIFY(cell.type == FREEXL_CELL_DATETIME || cell.type == FREEXL_CELL_DATE);
    freexl_close(handle);

    // A save that fails keeps the old file and says why.
    m_Desktop.urls.clear();
    // The bytes of the first export are kept, to prove that a failed save leaves them untouched.
    const QByteArray before = [&file]() {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // A folder without write permission makes the save fail.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    prompts.fileAnswers.enqueue(file);
    v->Export_Clicked();
    // Write permission is restored before any check can end the test, so the temporary folder can
    // still be removed.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // If the folder stayed writable and the export went through, the process ignores permissions,
    // and the test is skipped rather than failed.
    if (QFileInfo(dir.path()).isWritable() && m_Desktop.urls.size() == 1)
        QSKIP("running with rights that ignore the folder's permissions");
    QVERIFY(m_Desktop.urls.isEmpty());
    // The failed save reports a critical message and hands nothing to the desktop.
    QCOMPARE(prompts.messages.last().kind, XPromptHandler::MessageKind::Critical);
    QFile again(file);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);
}

void TestWQPViewer::demoScreenshot()
{
    // Pictures are only made when a screenshot folder is set.
    if (!screenshotsWanted())
        QSKIP("no screenshot folder");
    QMultiMap<QString, WQPSeries> series;
    QList<NWQMCSite> sites;
    // Three distinct line colours. Symbol colours are the same colours lightened, and symbol ids
    // run 1 to 3.
    const QList<QColor> colours { QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44) };
    for (int i = 0; i < 3; ++i) {
        const QString id = QStringLiteral("DVWA-%1").arg(101 + i);
        NWQMCSite site = wqpViewerSite(id, true);
        site.m_SiteName = QStringLiteral("Demo Creek at mile %1").arg(3 + 4 * i);
        site.m_Color = colours.at(i);
        site.m_AssignedColor = colours.at(i).lighter(150);
        site.m_SymbolID = 1 + i;
        sites << site;
        WQPSeries records;
        // Thirty-six monthly values from 15 January 2008 to 15 December 2010, so the curves reach
        // into the 2010 period.
        for (int month = 0; month < 36; ++month) {
            // Each site is a sine wave offset by 1.5 per site. For example, site 0 in month 0
            // gives 2 + sin(0) = 2.0. Values are rounded to two decimals.
            const double value = 2.0 + i * 1.5 + std::sin((month + 4 * i) / 3.0) * (1.0 + 0.3 * i);
            records << wqpRecord(QDate(2008, 1, 15).addMonths(month), XUtility::roundToDecimals(value, 2));
        }
        series.insert(id, records);
    }
    // DVWA-102 is picked, so the data tab has a site to show.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("DVWA-102");
    openViewer(sites, series);
    XNWQMCViewerDialog* v = viewer();
    QVERIFY(v);
    v->resize(900, 700);
    // The chart tab is shown and replotted before the first grab, then the data tab for the
    // second.
    v->DataTabWidget->setCurrentIndex(0);
    QApplication::processEvents();
    v->m_Plot->replot();
    QApplication::processEvents();
    saveScreenshot(v->grab().toImage(), QStringLiteral("wqp-viewer.png"));
    v->DataTabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    saveScreenshot(v->grab().toImage(), QStringLiteral("wqp-viewer-data.png"));
}

QTEST_MAIN(TestWQPViewer)
#include "tst_wqpviewer.moc"
