// The climate viewer of a weather-station collection in a shown main window, through the local data
// service: opening it from the item, picks from the map, the station and current curves with their
// excluded values, the automatic axes, parameter and period changes and what they download, the
// station table's edits, sorting and row timer, Zoom To, and the workbook export read back.
#include "support/LayerPick.h"
#include "support/PromptRecorder.h"
#include "support/RadiusAnswer.h"
#include "support/RecordingProgressBar.h"
#include "support/ServiceOutage.h"
#include "support/UrlRecorder.h"
#include "support/WeatherMapFixture.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/weather/CDTimeSeriesModel.h"
#include "layers/weather/XCDTimeSeriesPlot.h"
#include "layers/weather/XCDTimeSeriesViewerDialog.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/XWeatherStationSymbolCheckListItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "service/DBCDTimeSeriesData.h"
#include "service/ServiceAttempt.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <memory>

namespace {

// Davis (1), Woodland (2) and Colusa (3) of the demo climate database.
const QStringList CvStations { "1", "2", "3" };

// The midnight of a date as seconds through XUtility::dateTimeToSeconds, the unit the curves use
// on their x axis.
double cvSeconds(int year, int month, int day)
{
    return XUtility::dateTimeToSeconds(QDateTime(QDate(year, month, day), QTime(0, 0)));
}

// Linear scan with exact x equality; a null curve simply yields false.
bool cvHasPointAt(const XPlotCurve* curve, double x)
{
    for (size_t i = 0; curve && i < curve->dataSize(); ++i) {
        if (curve->sample(int(i)).x() == x)
            return true;
    }
    return false;
}

// Deleter that lets unique_ptr close a GDAL dataset with GDALClose.
struct CvDatasetCloser
{
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// Opens a vector dataset read-only; when GDAL cannot open it the pointer holds null, which the
// caller's QVERIFY rejects.
std::unique_ptr<GDALDataset, CvDatasetCloser> cvOpenDataset(const QString& path)
{
    return std::unique_ptr<GDALDataset, CvDatasetCloser>(static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
}

} // namespace

// The fixture base supplies the local data service (m_Service), the main window and the
// station-viewing helpers; each test slot gets a new window and a three-station collection from
// init.
class TestClimateViewer : public QObject, public WeatherMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnceWithTheSelectedStations();
    void pickOfAStationThatIsNotSelected();
    void excludedValues();
    void axisScales_data();
    void axisScales();
    void symbolSizes_data();
    void symbolSizes();
    void parameterAndPeriodChanges();
    void outageAsksOncePerOperation_data();
    void outageAsksOncePerOperation();
    void stationTableEdits();
    void fastRowMovesPickOnce();
    void selectionFollowsTheMap();
    void radiusSelectionWithTheViewerOpen();
    void zoomToWithoutStation();
    void exportReadBack_data();
    void exportReadBack();
    void shapefileReadBack();

private:
    XCDTimeSeriesViewerDialog* openViewer();
    void select(const QString& id);
    int climateRequests(const QString& station, int dataType) const;

    // Not owned; it belongs to the fixture's window and is cleared in cleanup before the window
    // closes.
    XWeatherStationItem* m_Item = nullptr;
    std::unique_ptr<PromptRecorder> m_Prompts;
    // Records the URLs handed to the desktop, so the export's opening of its workbook can be
    // checked.
    UrlRecorder m_Desktop;      // takes the workbooks the export hands to the desktop
};

void TestClimateViewer::initTestCase()
{
    QString error;
    // The fixture starts once for the whole run; on failure its error text is reported.
    QVERIFY2(startFixture(&error), qPrintable(error));
}

void TestClimateViewer::init()
{
    m_Prompts = std::make_unique<PromptRecorder>();
    QVERIFY(openWindow());
    m_Item = m_Service.addCollection(CvStations);
    QVERIFY(m_Item);
    // Station 1 is brought into view on the map before each test.
    viewStation(m_Item, QStringLiteral("1"), 400.0);
    // Every station must be displayed, since a hidden station gets no row in the viewer.
    for (const WeatherStationRecord& station : qAsConst(m_Item->m_CollectionData->m_Stations))
        QVERIFY(station.Displayed);
    // The viewer opens on the parameter named here, as its combo and axis title show.
    m_Item->m_CollectionData->m_ChartOptions.m_ExtraText = QStringLiteral("Maximum temperature");
}

// The item pointer is dropped first, then the window closes, then the prompt recorder goes.
void TestClimateViewer::cleanup()
{
    m_Item = nullptr;
    closeWindow();
    m_Prompts.reset();
}

void TestClimateViewer::cleanupTestCase()
{
    stopFixture();
}

XCDTimeSeriesViewerDialog* TestClimateViewer::openViewer()
{
    // DisplayTimeSeries opens the viewer or raises the open one; the item's pointer to it is
    // returned and is null when none is open.
    m_Item->DisplayTimeSeries();
    return m_Item->m_TimeSeriesViewer.data();
}

void TestClimateViewer::select(const QString& id)
{
    // SelectStation acts on the item's current station id, so the id is set first.
    m_Item->m_CurrentStationID = id;
    m_Item->SelectStation();
}

int TestClimateViewer::climateRequests(const QString& station, int dataType) const
{
    // The first page of a station's daily values of 2020 to 2024.
    return m_Service.requests("GetClimateTimeSeriesGZip", QStringLiteral("%1 %2 0 1827").arg(station).arg(dataType));
}

void TestClimateViewer::opensOnceWithTheSelectedStations()
{
    select(QStringLiteral("1"));
    select(QStringLiteral("2"));
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Weather Time Series [") + m_Item->m_CollectionData->m_Name + "]");
    QCOMPARE(viewer->cbAnalyte->currentText(), QStringLiteral("Maximum temperature"));
    // Only the selected stations get a row and a curve: two of the three here.
    QCOMPARE(viewer->m_StationTable->rowCount(), 2);
    QCOMPARE(viewer->getStationID(0), QStringLiteral("1"));
    QCOMPARE(viewer->getStationID(1), QStringLiteral("2"));
    QCOMPARE(viewer->m_Curves.size(), 2);
    QCOMPARE(viewer->m_CDPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Maximum temperature [°F]"));
    // Opening again raises the same viewer.
    QCOMPARE(openViewer(), viewer);
    // Closing marks the project modified and lets the item forget the viewer.
    g_AppData->m_Modified = false;
    viewer->close();
    QVERIFY(g_AppData->m_Modified);
    QVERIFY(!m_Item->m_TimeSeriesViewer);
    // QTRY_VERIFY keeps processing events until a new viewer opens after the close.
    QTRY_VERIFY(openViewer() != nullptr);
}

void TestClimateViewer::pickOfAStationThatIsNotSelected()
{
    select(QStringLiteral("1"));
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    // Station 3 is not selected, so its pick makes a black, 2-wide active curve with no table row,
    // and fills the data label and the model.
    m_Item->FeaturePicked(QStringLiteral("3"), -1);
    QCOMPARE(viewer->m_CurrentStationID, QStringLiteral("3"));
    QVERIFY(viewer->m_ActiveCurve);
    QCOMPARE(viewer->m_ActiveCurve->title().text(), QStringLiteral("3"));
    QCOMPARE(viewer->m_ActiveCurve->pen().color(), QColor(Qt::black));
    QCOMPARE(viewer->m_ActiveCurve->pen().widthF(), 2.0);
    QVERIFY(!viewer->isStationIDInControlTable(QStringLiteral("3")));
    QCOMPARE(viewer->m_DataLabel.text(), QStringLiteral("Station ID = 3  Station Name = Colusa"));
    QVERIFY(viewer->m_Model->rowCount() > 0);

    // A selected station's pick makes its own curve current and its row the current row.
    m_Item->FeaturePicked(QStringLiteral("1"), -1);
    QVERIFY(!viewer->m_ActiveCurve);
    QCOMPARE(viewer->m_CDPlot->m_Zoomer->m_CurrentCurve, viewer->FindCurve(QStringLiteral("1")));
    QCOMPARE(viewer->m_StationTable->currentRow(), 0);
}

void TestClimateViewer::excludedValues()
{
    // Davis's maximum temperatures of 1 to 4 July 2024: -999999, 99999, M-flagged and P-flagged.
    select(QStringLiteral("1"));
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    const XPlotCurve* station = viewer->FindCurve(QStringLiteral("1"));
    QVERIFY(station);
    // Before the flag change the station curve still has a point on the fourth day checked.
    QVERIFY(cvHasPointAt(station, cvSeconds(2024, 7, 4)));
    DBCDTimeSeriesData* series = viewer->GetSeries(QStringLiteral("1"));
    QVERIFY(series);
    // A value of provisional data (quality flag P) on 4 July.
    for (CDTimeSeriesRecord* record : series->m_Records) {
        // Record times are in milliseconds, so they are divided by 1000 before comparison with
        // curve seconds.
        if (record->MeasurementDateTime / 1000.0 == cvSeconds(2024, 7, 4))
            record->QualityFlag = "P";
    }
    // The curve is removed and replotted so it is rebuilt from the edited records.
    viewer->RemoveCurve(QStringLiteral("1"));
    viewer->PlotStation(QStringLiteral("1"));
    station = viewer->FindCurve(QStringLiteral("1"));
    // validPoints with true gives the points of station curves, with false those of the current
    // curve.
    const QVector<QPointF> stationPoints = viewer->validPoints(*series, true);
    const QVector<QPointF> currentPoints = viewer->validPoints(*series, false);
    auto has = [](const QVector<QPointF>& points, double x) {
        return std::any_of(points.cbegin(), points.cend(), [x](const QPointF& p) { return p.x() == x; });
    };
    for (int day = 1; day <= 3; ++day) {
        QVERIFY2(!has(stationPoints, cvSeconds(2024, 7, day)), qPrintable(QString::number(day)));
        QVERIFY2(!has(currentPoints, cvSeconds(2024, 7, day)), qPrintable(QString::number(day)));
    }
    // A P quality flag excludes the value from station curves but keeps it on the current curve.
    QVERIFY(!has(stationPoints, cvSeconds(2024, 7, 4)));
    QVERIFY(has(currentPoints, cvSeconds(2024, 7, 4)));
    QVERIFY(has(stationPoints, cvSeconds(2024, 7, 5)));
    QVERIFY(cvHasPointAt(station, cvSeconds(2024, 7, 5)));
    QVERIFY(!cvHasPointAt(station, cvSeconds(2024, 7, 4)));

    // A station whose values are all -999999 gets no curve.
    for (CDTimeSeriesRecord* record : series->m_Records)
        record->Value = -999999.0;
    viewer->RemoveCurve(QStringLiteral("1"));
    // PlotStation returns false and adds no curve when no value is left after the exclusions.
    QVERIFY(!viewer->PlotStation(QStringLiteral("1")));
    QVERIFY(!viewer->FindCurve(QStringLiteral("1")));
}

void TestClimateViewer::axisScales_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("yStep");
    // A value of -1 in any column means that bound is not checked for the row.
    const double day = 86400.0;
    const double t = cvSeconds(2022, 6, 1);
    // No data: the project's current time period, read from the options after scaling.
    QTest::newRow("no data: the time period") << QVector<QPointF>() << -1.0 << -1.0 << -1.0 << -1.0 << -1.0;
    // A single instant is widened by 365 days on each side.
    QTest::newRow("one instant: a year each side")
        << QVector<QPointF>{ { t, 10.0 } } << t - 365 * day << t + 365 * day << -1.0 << -1.0 << -1.0;
    // Ten days padded by a fiftieth, then widened by 100 days each side.
    QTest::newRow("ten days: 100 days wider")
        << QVector<QPointF>{ { t, 10.0 }, { t + 10 * day, 12.0 } } << t - 10 * day / 50 - 100 * day
        << t + 10 * day + 10 * day / 50 + 100 * day << -1.0 << -1.0 << -1.0;
    QTest::newRow("values 3 to 47: 1 to 51 step 3")
        << QVector<QPointF>{ { t, 3.0 }, { t + 400 * day, 47.0 } } << -1.0 << -1.0 << 1.0 << 51.0 << 3.0;
}

void TestClimateViewer::axisScales()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(double, yStep);
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    chartOptions& options = m_Item->m_CollectionData->m_ChartOptions;
    // X range mode 1 is the automatic mode, as the export rows' tags show.
    options.m_XRangeMode = 1;
    options.m_YRangeMode = 0;
    // Both the station curves and the current curves are removed so only the made curve, if any,
    // drives the scales.
    viewer->RemoveAllCurves();
    viewer->RemoveCurrentCurves();
    if (!points.isEmpty()) {
        auto* curve = new XPlotCurve(QStringLiteral("made"));
        curve->setSamples(points);
        curve->attach(viewer->m_CDPlot);
        viewer->m_Curves << curve;
    }
    // UpdateAxisScales sets the option ranges; updateAxes then applies them to the plot's scale
    // divisions read below.
    viewer->UpdateAxisScales();
    viewer->m_CDPlot->updateAxes();
    if (x0 == -1.0) {
        // The -1 x sentinel is used only with zero points or more than one, never with one point.
        QVERIFY(points.size() != 1);
        if (points.isEmpty()) {
            // With no curve the x range falls back to the project's time period.
            QVERIFY(options.m_PeriodX0 < options.m_PeriodX1);
            QCOMPARE(options.m_X0, options.m_PeriodX0);
            QCOMPARE(options.m_X1, options.m_PeriodX1);
        }
    } else {
        QCOMPARE(options.m_X0, x0);
        QCOMPARE(options.m_X1, x1);
    }
    const QwtScaleDiv& bottom = viewer->m_CDPlot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(bottom.lowerBound(), options.m_X0);
    QCOMPARE(bottom.upperBound(), options.m_X1);
    if (y0 != -1.0) {
        QCOMPARE(options.m_Y0, y0);
        QCOMPARE(options.m_Y1, y1);
        QCOMPARE(options.m_StepY, yStep);
        QCOMPARE(options.m_DataY0, 2.0 - 0.23);
        QCOMPARE(options.m_DataY1, 48.0 + 2.3);
    }
}

void TestClimateViewer::symbolSizes_data()
{
    QTest::addColumn<int>("sizeValue");
    // The symbol size a new curve gets, and what optionsSymbolSize maps the same value to; they
    // differ for Tiny (6 against 5) and Extra Large (21 against 13).
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("afterOptions");
    QTest::newRow("Tiny") << 0 << 6 << 5;
    QTest::newRow("Regular") << 2 << 9 << 9;
    QTest::newRow("Extra Large") << 4 << 21 << 13;
}

void TestClimateViewer::symbolSizes()
{
    QFETCH(int, sizeValue);
    QFETCH(int, made);
    QFETCH(int, afterOptions);
    // Symbol 1 gives station 1's curve a symbol whose size can be measured.
    m_Item->m_CollectionData->m_Stations[QStringLiteral("1")].Symbol = 1;
    select(QStringLiteral("1"));
    m_Item->m_CollectionData->m_ChartOptions.m_SymbolSize = sizeValue;
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    const XPlotCurve* curve = viewer->FindCurve(QStringLiteral("1"));
    QVERIFY(curve && curve->symbol());
    QCOMPARE(curve->symbol()->size(), QSize(made, made));
    QCOMPARE(XCDTimeSeriesViewerDialog::optionsSymbolSize(sizeValue), afterOptions);
}

void TestClimateViewer::parameterAndPeriodChanges()
{
    select(QStringLiteral("1"));
    select(QStringLiteral("2"));
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    // Station 3 is picked while only 1 and 2 are selected, so it has the active curve.
    m_Item->FeaturePicked(QStringLiteral("3"), -1);
    QVERIFY(viewer->m_ActiveCurve);
    // Request counts are taken before the change so only its downloads are counted.
    const int before1 = climateRequests(QStringLiteral("1"), 3);
    const int before2 = climateRequests(QStringLiteral("2"), 3);
    const int before3 = climateRequests(QStringLiteral("3"), 3);

    const int minimum = viewer->cbAnalyte->findText(QStringLiteral("Minimum temperature"));
    QVERIFY(minimum >= 0);
    viewer->cbAnalyte->setCurrentIndex(minimum);
    // Setting the combo index and calling the handler makes one new request for each of the three
    // stations, the picked one included.
    viewer->Analyte_Clicked(minimum);
    QCOMPARE(climateRequests(QStringLiteral("1"), 3), before1 + 1);
    QCOMPARE(climateRequests(QStringLiteral("2"), 3), before2 + 1);
    // The current station keeps its black curve and table in the new parameter.
    QCOMPARE(climateRequests(QStringLiteral("3"), 3), before3 + 1);
    QCOMPARE(viewer->m_CurrentStationID, QStringLiteral("3"));
    QVERIFY(viewer->m_ActiveCurve);
    QCOMPARE(viewer->m_Curves.size(), 2);
    QCOMPARE(m_Item->m_CollectionData->m_ChartOptions.m_ExtraText, QStringLiteral("Minimum temperature"));
    QCOMPARE(viewer->m_CDPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Minimum temperature [°F]"));

    // A period change rebuilds from the series held.
    const int all = m_Service.service.receivedTextCount();
    viewer->TimePeriodChanged();
    QCOMPARE(m_Service.service.receivedTextCount(), all);
    QCOMPARE(viewer->m_Curves.size(), 2);
    QCOMPARE(viewer->m_StationTable->rowCount(), 2);
}

void TestClimateViewer::outageAsksOncePerOperation_data()
{
    // Each row expects one ask for each of stations 1 to 3, with 3 the current station.
    QTest::addColumn<bool>("periodChange");     // else the opening
    QTest::addColumn<QVector<int>>("asks");     // of stations 1 to 3, 3 current

    QTest::newRow("opening") << false << QVector<int>{ 1, 1, 1 };
    QTest::newRow("period change") << true << QVector<int>{ 1, 1, 1 };
}

// The service answers no page of values: one operation asks for each station's series once (with
// all the attempts of its first page), though the download, the curves and the data page each use
// it; the next operation asks again.
void TestClimateViewer::outageAsksOncePerOperation()
{
    QFETCH(bool, periodChange);
    QFETCH(QVector<int>, asks);
    const QStringList stations{ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
    // Each station's cached series is deleted so the operation has to go to the service.
    for (const QString& id : stations)
        m_Service.app->m_Cache->deleteKeysContaining(QStringLiteral("WeatherData"), QStringLiteral("DBCDTimeSeriesData_") + id);
    select(QStringLiteral("1"));
    select(QStringLiteral("2"));
    const QString pickedBefore = m_Service.app->m_SelectedFeatureID;
    // The selected feature is set to station 3 so the viewer opens with it current.
    m_Service.app->m_SelectedFeatureID = QStringLiteral("3");
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetClimateTimeSeriesGZip omit 1000")));
    // The guard clears the fault and restores the selected feature when the test returns,
    // including on a failed check.
    const auto recover = qScopeGuard([this, pickedBefore] {
        m_Service.service.injectFault(QStringLiteral("clear"));
        m_Service.app->m_SelectedFeatureID = pickedBefore;
    });

    // The service's log holds the requests of the earlier tests too.
    const int dataType = m_Item->m_CollectionData->m_DataTypeList.m_NameToID.value(QStringLiteral("Maximum temperature")).toInt();
    const auto requestsNow = [&] {
        QVector<int> sent;
        for (const QString& id : stations)
            sent << climateRequests(id, dataType);
        return sent;
    };
    QVector<int> before = requestsNow();
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->m_CurrentStationID, QStringLiteral("3"));
    QCOMPARE(viewer->currentDataTypeID(), dataType);
    if (periodChange) {
        // For the period change the counts are taken again after opening, so only the change's
        // requests count.
        before = requestsNow();
        viewer->TimePeriodChanged();
    }
    QVector<int> asked;
    for (int i = 0; i < stations.size(); ++i) {
        const int sent = climateRequests(stations.at(i), dataType) - before.at(i);
        // A count that is a whole multiple of MaxAttempts reads as that many asks; any other count
        // is kept negative to stand out. With MaxAttempts at N, 2N requests read as 2, and N + 1
        // reads as -(N + 1).
        asked << (sent % ServiceAttempt::MaxAttempts == 0 ? sent / ServiceAttempt::MaxAttempts : -sent);
    }
    QVERIFY2(asked == asks, qPrintable(ServiceOutage::describe({ 1, 2, 3 }, asked)));
    // No series is kept in the cache after the failed downloads.
    QVERIFY(m_Item->m_CollectionData->m_SeriesCache.isEmpty());
}

void TestClimateViewer::stationTableEdits()
{
    for (const QString& id : CvStations)
        select(id);
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    XTableWidget* table = viewer->m_StationTable;
    QCOMPARE(table->rowCount(), 3);

    // Sorting by the station id: descending first, then ascending; the current station stays.
    table->setCurrentCell(1, 0);
    viewer->ControlTableHeaderClicked(XCDTimeSeriesViewerDialog::StationIdColumn);
    QCOMPARE(viewer->getStationID(0), QStringLiteral("3"));
    QCOMPARE(viewer->getStationID(table->currentRow()), QStringLiteral("2"));
    viewer->ControlTableHeaderClicked(XCDTimeSeriesViewerDialog::StationIdColumn);
    QCOMPARE(viewer->getStationID(0), QStringLiteral("1"));
    QCOMPARE(viewer->getStationID(table->currentRow()), QStringLiteral("2"));

    // Unchecking a box removes the curve and keeps the row.
    table->item(1, 0)->setData(Qt::CheckStateRole, Qt::Unchecked);
    QVERIFY(!viewer->FindCurve(QStringLiteral("2")));
    QCOMPARE(m_Item->m_CollectionData->m_Stations[QStringLiteral("2")].ChartShown, 0);
    QCOMPARE(table->rowCount(), 3);

    // The "Line Color" header colours every station but plots only the checked ones.
    m_Prompts->colorAnswers.enqueue(QColor(Qt::red));
    viewer->ControlTableHeaderClicked(XCDTimeSeriesViewerDialog::LineColorColumn);
    for (const QString& id : CvStations)
        QCOMPARE(m_Item->m_CollectionData->m_Stations[id].LineColor, QColor(Qt::red));
    QVERIFY(!viewer->FindCurve(QStringLiteral("2")));
    QCOMPARE(viewer->FindCurve(QStringLiteral("1"))->pen().color(), QColor(Qt::red));

    // Removing the first row renumbers the pickers of the others.
    QVERIFY(viewer->RemoveControlRow(QStringLiteral("1")));
    for (int row = 0; row < 2; ++row) {
        for (int column : { 1, 3 })
            QCOMPARE(qobject_cast<XColorPicker*>(table->cellWidget(row, column))->m_Row, row);
    }

    // A station of a hidden network gets no row.
    WeatherStationRecord& hidden = m_Item->m_CollectionData->m_Stations[QStringLiteral("1")];
    // Hiding station 1 makes AddStation refuse it, leaving two rows.
    hidden.Displayed = false;
    QVERIFY(!viewer->AddStation(QStringLiteral("1")));
    QCOMPARE(table->rowCount(), 2);
}

void TestClimateViewer::fastRowMovesPickOnce()
{
    for (const QString& id : CvStations)
        select(id);
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    QSignalSpy picks(m_Item, &XWeatherStationItem::StationPickedSignal);
    // Five quick row moves restart the row timer; no pick is made until it fires.
    for (int row : { 0, 1, 2, 1, 0 })
        viewer->m_StationTable->setCurrentCell(row, 4);
    QVERIFY(viewer->m_RowTimer.isActive());
    QCOMPARE(picks.size(), 0);
    // Exactly one pick follows, for the last row, 0, which holds station 1.
    QTRY_COMPARE(picks.size(), 1);
    QCOMPARE(picks.first().first().toInt(), 1);
    QCOMPARE(g_AppData->m_SelectedFeatureID, QStringLiteral("1"));
}

void TestClimateViewer::selectionFollowsTheMap()
{
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->m_StationTable->rowCount(), 0);
    select(QStringLiteral("2"));
    QVERIFY(viewer->isStationIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->FindCurve(QStringLiteral("2")));
    // DeselectStation acts on the item's current station id.
    m_Item->m_CurrentStationID = QStringLiteral("2");
    m_Item->DeselectStation();
    QVERIFY(!viewer->isStationIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->m_Curves.isEmpty());
    // With nothing selected the station stays picked: its black curve.
    QCOMPARE(viewer->FindCurve(QStringLiteral("2")), viewer->m_ActiveCurve);
    m_Item->SelectAll();
    QCOMPARE(viewer->m_StationTable->rowCount(), 3);

    // Unchecking the legend row of Woodland's network takes it out of the viewer, still selected;
    // checking it again brings it back.
    XWeatherStationSymbolCheckListItem* woodland = nullptr;
    // The legend row is found by the name of station 2's network, looked up from its network id.
    const int network = m_Item->m_CollectionData->m_Stations.value(QStringLiteral("2")).NetworkID;
    const QString networkName = m_Item->m_CollectionData->m_NetworkList.m_IDToName.value(QString::number(network));
    for (int i = 0; i < m_Item->childCount(); ++i) {
        auto* row = dynamic_cast<XWeatherStationSymbolCheckListItem*>(m_Item->child(i));
        if (row && row->text(0) == networkName)
            woodland = row;
    }
    QVERIFY(woodland);
    // Unchecking the network's legend row takes station 2 out of the table while it stays
    // selected; rechecking restores its row and curve.
    woodland->setChecked(false, true);
    QVERIFY(!viewer->isStationIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->isStationIDInControlTable(QStringLiteral("1")));
    QVERIFY(m_Item->m_CollectionData->m_Stations.value(QStringLiteral("2")).Selected);
    woodland->setChecked(true, true);
    QVERIFY(viewer->isStationIDInControlTable(QStringLiteral("2")));
    QVERIFY(viewer->FindCurve(QStringLiteral("2")));

    m_Item->DeselectAll();
    QCOMPARE(viewer->m_StationTable->rowCount(), 0);
    QVERIFY(viewer->m_Curves.isEmpty());
}

void TestClimateViewer::radiusSelectionWithTheViewerOpen()
{
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->m_StationTable->rowCount(), 0);
    // The shared progress bar is swapped for a recording one and put back before the checks.
    XProgressBar* shared = g_AppData->m_ProgressBar;
    RecordingProgressBar bar;
    g_AppData->m_ProgressBar = &bar;
    QStringList tableWhileAdding;
    // Called on a bar's first step; it records whether the station table was hidden at that
    // moment.
    bar.onFirstStep = [&tableWhileAdding, viewer](int) {
        tableWhileAdding << (viewer->m_StationTable->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    };
    m_Item->m_SearchCircleSeconds[0] = 0.0;
    m_Item->m_SearchCircleSeconds[1] = 0.0;
    g_AppData->m_FeaturePicked = true;
    m_Item->m_CurrentStationID = QStringLiteral("1");
    // Far enough to take in all three stations around Davis.
    RadiusAnswer::metres(this, 1e6);
    m_Item->SelectStationswithinRadius();
    g_AppData->m_ProgressBar = shared;

    QCOMPARE(viewer->m_StationTable->rowCount(), 3);
    for (const QString& id : CvStations) {
        QVERIFY2(m_Item->m_CollectionData->m_Stations.value(id).Selected, qPrintable(id));
        QVERIFY2(viewer->FindCurve(id), qPrintable(id));
    }
    // Added one by one: no download bar over the stations, and the station table stays in view.
    QCOMPARE(bar.firstBar, QStringList());
    QCOMPARE(tableWhileAdding, QStringList());
    QVERIFY(!viewer->m_StationTable->isHidden());
}

void TestClimateViewer::zoomToWithoutStation()
{
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    viewer->m_CurrentStationID.clear();
    viewer->Goto_Clicked();
    viewer->Panto_Clicked();
    // Both Goto and Panto prompt once each when no station is current.
    QCOMPARE(m_Prompts->texts().count(QStringLiteral("Pick a station first!")), 2);
}

void TestClimateViewer::exportReadBack_data()
{
    QTest::addColumn<int>("rangeMode");
    QTest::addColumn<bool>("pickedHere");   // else station 3's number is picked in another layer
    QTest::addColumn<QStringList>("sheets");
    // The workbook has a Stations sheet and one sheet per plotted station; picked station 3 gets
    // its own sheet only when picked in this layer.
    const QStringList withPick { "Stations", "1", "3" };
    QTest::newRow("Sync with Time Period") << 0 << true << withPick;
    QTest::newRow("Auto") << 1 << true << withPick;
    QTest::newRow("picked in another layer") << 0 << false << QStringList { "Stations", "1" };
}

void TestClimateViewer::exportReadBack()
{
    QFETCH(int, rangeMode);
    QFETCH(bool, pickedHere);
    QFETCH(QStringList, sheets);
    select(QStringLiteral("1"));
    XCDTimeSeriesViewerDialog* viewer = openViewer();
    QVERIFY(viewer);
    m_Item->FeaturePicked(QStringLiteral("3"), -1);
    // LayerPick::elsewhere makes station 3's number the pick of another layer.
    if (!pickedHere)
        LayerPick::elsewhere(QStringLiteral("3"));
    chartOptions& options = m_Item->m_CollectionData->m_ChartOptions;
    options.m_XRangeMode = rangeMode;
    // A range holding early July 2024 in the synchronised mode.
    options.m_X0 = cvSeconds(2024, 6, 1);
    options.m_X1 = cvSeconds(2024, 7, 31);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("climate.xlsx"));
    m_Prompts->fileAnswers.enqueue(path);
    viewer->Export_Clicked();
    // The export hands the workbook to the desktop, so the test waits until a URL arrives.
    QTRY_COMPARE(m_Desktop.urls.size() > 0, true);
    QCOMPARE(m_Desktop.urls.last(), QUrl::fromLocalFile(path));
    m_Desktop.urls.clear();

    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), sheets);
    QCOMPARE(book.row(0, 0), (QStringList{ "t:Network", "t:Station ID", "t:Station Name",
                                 "t:Station ID within Network", "t:Latitude", "t:Longitude" }));
    QCOMPARE(book.cell(0, 1, 1).text, QStringLiteral("1"));
    // The third row's name cell is written only for a station picked in this layer.
    QCOMPARE(book.cell(0, 2, 2).exists, pickedHere);
    if (pickedHere)
        QCOMPARE(book.cell(0, 2, 2).text, QStringLiteral("Colusa"));
    const int davis = book.sheetIndex(QStringLiteral("1"));
    QCOMPARE(book.row(davis, 6), (QStringList{ "t:Observation Date", "t:Maximum temperature [°F]",
                                     "t:Measurement Flag", "t:Quality Flag" }));
    QCOMPARE(book.cell(davis, 0, 0).text, QStringLiteral("Time Series"));
    const QList<int> rows = book.rows(davis);
    // Seven rows precede the data: the title in row 0 and the column headers in row 6.
    const int dataRows = rows.size() - 7;
    // In the automatic mode the sheet holds every record of the series.
    if (rangeMode == 1)
        QCOMPARE(dataRows, int(viewer->GetSeries(QStringLiteral("1"))->m_Records.size()));
    else
        QCOMPARE(dataRows, 61);
    // Early July 2024 by its serial dates: -999999 and 99999 unconverted, M empty, P kept.
    QMap<double, int> rowOf;
    // Maps each data row's serial date in column 0 to its row, so days can be found in any order.
    for (int row : rows) {
        if (row >= 7)
            rowOf.insert(book.cell(davis, row, 0).number, row);
    }
    auto serial = [](int day) { return XUtility::secondsToExcelSerial(cvSeconds(2024, 7, day)); };
    QVERIFY(rowOf.contains(serial(1)));
    // Values of -999999 and 99999 are written as they are; the third day has no value cell but M
    // in column 3, and the fourth day keeps its value with P in column 2.
    QCOMPARE(book.cell(davis, rowOf.value(serial(1)), 1).number, -999999.0);
    QCOMPARE(book.cell(davis, rowOf.value(serial(2)), 1).number, 99999.0);
    QVERIFY(!book.cell(davis, rowOf.value(serial(3)), 1).exists);
    QCOMPARE(book.cell(davis, rowOf.value(serial(3)), 3).text, QStringLiteral("M"));
    QVERIFY(book.cell(davis, rowOf.value(serial(4)), 1).exists);
    QCOMPARE(book.cell(davis, rowOf.value(serial(4)), 2).text, QStringLiteral("P"));
}

void TestClimateViewer::shapefileReadBack()
{
    // Registers GDAL's drivers so the written shapefile can be opened.
    GDALAllRegister();
    QMap<QString, WeatherStationRecord>& stations = m_Item->m_CollectionData->m_Stations;
    // A length unit of the lookup for Davis; Woodland's unit is none.
    QMap<QString, QString>& lengths = g_AppData->m_DBLengthUnitList.m_IDToName;
    // Unit id 777 maps to "ft" for station 1; station 2's id 123456 is in no lookup and gives an
    // empty unit.
    lengths.insert(QStringLiteral("777"), QStringLiteral("ft"));
    stations[QStringLiteral("1")].ElevationUnitID = 777;
    stations[QStringLiteral("2")].ElevationUnitID = 123456;     // no length unit
    // Station 3 is hidden, so only two features are exported.
    stations[QStringLiteral("3")].Displayed = false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stations.shp"));
    m_Prompts->fileAnswers.enqueue(path);
    m_Item->ExportStationsToShapefile();
    // The projection file is written next to the shapefile.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("stations.prj"))));
    auto dataset = cvOpenDataset(path);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QVERIFY(layer);
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    QCOMPARE(definition->GetFieldCount(), 16);
    QCOMPARE(QString::fromUtf8(definition->GetFieldDefn(10)->GetNameRef()), QStringLiteral("ElevUnit"));
    QCOMPARE(definition->GetFieldDefn(11)->GetType(), OFTInteger);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(2));
    QMap<QString, QString> units;
    layer->ResetReading();
    while (OGRFeature* feature = layer->GetNextFeature()) {
        units.insert(QString::fromUtf8(feature->GetFieldAsString("StationID")),
            QString::fromUtf8(feature->GetFieldAsString("ElevUnit")));
        // Each feature's point has the station's display x, and its name field carries the station
        // name.
        const OGRPoint* point = feature->GetGeometryRef()->toPoint();
        const WeatherStationRecord& station = stations[QString::fromUtf8(feature->GetFieldAsString("StationID"))];
        QCOMPARE(point->getX(), station.DisplayX);
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), station.StationName);
        // Features from GetNextFeature belong to the caller and are freed here one by one.
        OGRFeature::DestroyFeature(feature);
    }
    // The added length unit is removed before the unit checks.
    lengths.remove(QStringLiteral("777"));
    QCOMPARE(units.value(QStringLiteral("1")), QStringLiteral("ft"));
    QCOMPARE(units.value(QStringLiteral("2")), QString());
    QVERIFY(!units.contains(QStringLiteral("3")));
}

// QTEST_MAIN creates the application and runs the slots; the moc include that follows supplies the
// Q_OBJECT code of the class declared in this .cpp.
QTEST_MAIN(TestClimateViewer)
#include "tst_climateviewer.moc"
