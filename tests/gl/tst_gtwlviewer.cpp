// The GeoTracker groundwater-level viewer on a shown main window against the local data service:
// the chart's look, the axis rules, curves and the black curve of a picked well, lengths in metres,
// the well table's edits and header clicks, wells coming and going through the collection's
// commands, the zoomer's mouse paths, the saved window and the workbook.
#include "EnvSiteMapFixture.h"

#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/UrlRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/ServiceOutage.h"
#include "support/XlsxReadBack.h"
#include "support/Screenshot.h"

#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XTableWidget.h"
#include "charts/XViewerCurves.h"
#include "framework/XDialogSettings.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XEnvSiteSettingTable.h"
#include "layers/envsites/XGTGWLPlot.h"
#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTGWLZoomer.h"
#include "layers/envsites/XGTWellFolder.h"
#include "layers/envsites/ZGTWells.h"
#include "platform/QtColorPicker.h"
#include "service/DBGTGWLElevationData.h"

#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <freexl.h>

namespace {
// Collects the titles of the viewer's curves, sorted, so comparisons don't depend on the order the
// curves were added; a well whose curve is switched off has no curve and so no title here.
QStringList gtwlCurveTitles(const XGTGWLViewerDialog& viewer)
{
    QStringList titles;
    for (XPlotCurve* curve : viewer.m_Curves)
        titles << curve->title().text();
    titles.sort();
    return titles;
}

// Lists well IDs in the control table's current row order, which after a header sort differs from
// the order the wells were added, as controlTableEdits checks.
QStringList gtwlTableIds(const XGTGWLViewerDialog& viewer)
{
    QStringList ids;
    for (int row = 0; row < viewer.m_WellTable->rowCount(); ++row)
        ids << viewer.getWellID(row);
    return ids;
}

// Converts a midnight date to the seconds value the chart's x axis and the options use, through
// the same XUtility helper, so expected values match exactly.
double gtwlSeconds(int year, int month, int day)
{
    return XUtility::dateTimeToSeconds(QDateTime(QDate(year, month, day), QTime(0, 0)));
}

// Sends a synthetic mouse event straight to the plot canvas, so press, move and release reach the
// zoomer with the button states it reads.
void sendGTWLMouse(QWidget* canvas, QEvent::Type type, Qt::MouseButton button, const QPoint& pos)
{
    // A release reports no held buttons; a press or move reports the given button as held, so a
    // move between press and release looks like a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // For a move the event's own button is NoButton, as for real moves, while the held-buttons
    // mask still carries the button.
    QMouseEvent event(type, pos, canvas->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
        held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}
} // namespace

// Tests combine QObject slots with the env-site fixture, which supplies the main window, the local
// service, the GeoTracker wells layer and helpers such as usageLines, viewGTWell and
// saveScreenshot.
class TestGTWLViewer : public QObject, public EnvSiteMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startFixture();
        // The static time-period callback is saved once so cleanup can undo the replacement made
        // by axes.
        m_Period = XViewerCurves::s_CurrentTimePeriod;
    }
    void init();
    void cleanup();
    void cleanupTestCase() { stopFixture(); }

    void chartLook_data();
    void chartLook();
    void outageAsksOncePerOperation_data();
    void outageAsksOncePerOperation();
    void axes_data();
    void axes();
    void curvesAndPicks();
    void metresAndSelectedLevels();
    void progressOfAdding();
    void droppedSeriesAreFetchedAgain();
    void controlTableEdits();
    void rowTimerLoadsTheLastRow();
    void zoomerMousePaths();
    void openingClosingAndRenaming();
    void itemCommands();
    void savedWindow();
    void workbook();
    void chartAndWorkbookKeepNoDataMark();
    void binaryWorkbookAndGuard();
    void threeWellsAndAPickedOne();

private:
    // Selects the given wells, sets a defined x range, then opens the viewer through the layer's
    // command and keeps a pointer to it.
    XGTGWLViewerDialog* openViewer(const QStringList& selected);
    // Counts how many level requests the local service received for one well, to tell a fresh
    // download from a kept series.
    int levelRequests(const QString& wellID) const;

    // The GeoTracker wells layer item added by init; not owned here and reset to null in cleanup.
    XGTWellItem* m_Item = nullptr;
    // The open viewer as read from the item; some tests close it, so it is reset in cleanup.
    XGTGWLViewerDialog* m_Viewer = nullptr;
    UrlRecorder m_Desktop;      // takes the workbooks the export hands to the desktop
    // Copy of XViewerCurves::s_CurrentTimePeriod; axes shows the callback giving start and end as
    // seconds times 1000 and returning whether a period is set.
    std::function<bool(double*, double*)> m_Period;
};

void TestGTWLViewer::init()
{
    // Each test opens a fresh window and adds the wells layer, so selection, options and cached
    // series start clean.
    openWindow();
    m_Item = addGTWells();
    QVERIFY(m_Item);
    // The tests rely on well "1" and wells 7001 to 7004 being in the demo collection; a failure
    // here names the missing ID.
    for (const char* id : { "1", "7001", "7002", "7003", "7004" })
        QVERIFY2(m_Item->m_WellsData->m_Wells.contains(QString::fromLatin1(id)), id);
    // No well counts as picked until a test picks one.
    m_Service.app->m_SelectedFeatureID.clear();
    // Every test starts from the viewer's default window.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Removing the versioned group drops the size, splitter and header state that savedWindow
    // writes.
    settings.remove(XDialogSettings::versionGroup(XGTGWLViewerDialog::settingsGroup()));
    // Unit system 1 shows lengths in feet (chartLook's second row); tests that need metres set 2
    // themselves.
    g_CurrentUser->m_UnitSystemID = 1;
    // One conversion factor, 0.3048, for the unit pair 85 and 86; metric tests expect converted
    // values to be exactly this factor times the stored value.
    m_Service.app->m_DBUnitConversionTable.m_Factors = { { { 85, 86 }, 0.3048 } };
}

void TestGTWLViewer::cleanup()
{
    // Undoes the callback replaced by axes; without it later tests would see a fixed ten-day
    // period.
    XViewerCurves::s_CurrentTimePeriod = m_Period;
    // Drops the selected-level records metresAndSelectedLevels puts into the app, so no marker
    // leaks into another test.
    m_Service.app->m_DBGWLByTimePeriodData.m_Records.clear();
    g_CurrentUser->m_UnitSystemID = 1;
    // The viewer and item go with the window; nulling the pointers keeps any later test from
    // reaching destroyed objects.
    m_Viewer = nullptr;
    m_Item = nullptr;
    closeWindow();
}

XGTGWLViewerDialog* TestGTWLViewer::openViewer(const QStringList& selected)
{
    // Selection is set on the collection before the viewer opens, so the viewer lists these wells
    // in the given order.
    for (const QString& id : selected)
        m_Item->m_WellsData->SetSiteSelected(id, true);
    // A defined time range that holds every demo level: the data table lists them all. Ticks
    // every 5000 days keep the date labels (and so the window's least width) few.
    chartOptions& o = m_Item->m_WellsData->m_GWLOptions;
    // Mode 2 is the defined range the comment above names; 1 is the automatic range, as axes and
    // workbook use it.
    o.m_XRangeMode = 2;
    o.m_X0 = 1.0;
    o.m_X1 = 5.0e9;
    // m_StepX counts days: chartLook sets 7 and expects major ticks 604800 s apart, 7 x 86400.
    o.m_StepX = 5000.0;
    // Opens the viewer, or reuses the one already open, as openingClosingAndRenaming checks.
    m_Item->DisplayWaterLevel();
    m_Viewer = m_Item->m_GWLViewer.data();
    return m_Viewer;
}

int TestGTWLViewer::levelRequests(const QString& wellID) const
{
    // The request text holds the well ID, 0 and the well's level count; a well with 12 levels
    // would be matched by "7001 0 12".
    const int count = m_Item->m_WellsData->m_Wells.value(wellID).m_WLCount;
    // Counting operations that received this text shows whether a series came from the service
    // again or from the cached copy.
    return m_Service.service.operationsReceiving(QStringLiteral("%1 0 %2").arg(wellID).arg(count)).size();
}

void TestGTWLViewer::chartLook_data()
{
    // Each row gives the user's unit system, the y title stored in the options, and the title the
    // plot is expected to show and write back.
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // A metric user: the stored "[ft]" unit is replaced by "[m]".
    QTest::newRow("metres") << 2 << "GWL Elevation [ft]" << "GWL Elevation [m]";
    // A feet user: an upper-case "[M]" is still recognised and replaced by "[ft]".
    QTest::newRow("feet from upper-case metres") << 1 << "GWL Elevation [M]" << "GWL Elevation [ft]";
}

void TestGTWLViewer::chartLook()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    g_CurrentUser->m_UnitSystemID = unitSystem;
    chartOptions& o = m_Item->m_WellsData->m_GWLOptions;
    o.m_TitleY = stored;
    // All four grid switches off, to check the grid stays attached while drawing nothing.
    o.m_MajorVertical = o.m_MajorHorizontal = o.m_MinorVertical = o.m_MinorHorizontal = false;
    // A 60-day window from 1 January 2015 with 7-day steps, so several major ticks fall inside.
    o.m_X0 = gtwlSeconds(2015, 1, 1);
    o.m_X1 = o.m_X0 + 60.0 * 86400.0;
    o.m_StepX = 7.0;
    // Built directly, without a viewer, to check only the plot's setup from the options.
    XGTGWLPlot plot(nullptr, m_Item);
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), shown);
    // The plot writes the converted title back into the options, so later dialogs and exports see
    // the shown unit.
    QCOMPARE(o.m_TitleY, shown);
    // The grid is attached but draws no line.
    QCOMPARE(plot.m_Grid->plot(), &plot);
    QVERIFY(!plot.m_Grid->xEnabled() && !plot.m_Grid->yEnabled());
    QVERIFY(!plot.m_Grid->xMinEnabled() && !plot.m_Grid->yMinEnabled());
    plot.updateAxes();
    const QList<double> ticks = plot.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    QVERIFY(ticks.size() > 2);
    // 7 days x 86400 s = 604800 s between the first two major ticks.
    QCOMPARE(ticks.at(1) - ticks.at(0), 604800.0);
    // The generic zoomer pointer and the GeoTracker zoomer are one object, so mouse handling goes
    // through XGTGWLZoomer.
    QCOMPARE(plot.m_Zoomer, static_cast<XScrollZoomer*>(plot.m_GTZoomer));
}

void TestGTWLViewer::outageAsksOncePerOperation_data()
{
    QTest::addColumn<bool>("periodChange");     // else the opening
    QTest::addColumn<QVector<int>>("asks");     // of wells 7001 and 7002, both selected, 7001 current

    // Both cases expect exactly one ask for 7001 and one for 7002.
    QTest::newRow("opening") << false << QVector<int>{ 1, 1 };
    QTest::newRow("period change") << true << QVector<int>{ 1, 1 };
}

// The service fails for every well: one operation asks for each well's levels once, though the
// download, the curves and the data page each use them; the next operation asks again.
void TestGTWLViewer::outageAsksOncePerOperation()
{
    QFETCH(bool, periodChange);
    QFETCH(QVector<int>, asks);
    const QVector<int> wells{ 7001, 7002 };
    m_Service.app->m_SelectedFeatureID = QStringLiteral("7001");
    // Makes the local endpoint fail and records each call for the rest of the test.
    ServiceOutage outage(m_Service.service.endpoint());

    QVERIFY(openViewer({ "7001", "7002" }));
    QCOMPARE(m_Viewer->m_CurrentWellID, QStringLiteral("7001"));
    if (periodChange) {
        // Forgets the asks made while opening, so only the period change's asks are counted.
        outage.clear();
        m_Viewer->TimePeriodChanged();
    }
    // Counts, for each well in wells, the calls to GetGeoTrackerGWLRecords4GZip whose WellID
    // matches it.
    const QVector<int> asked = outage.asks("GetGeoTrackerGWLRecords4GZip", QStringLiteral("WellID"), wells);
    // On a mismatch, describe prints the wells beside their counts.
    QVERIFY2(asked == asks, qPrintable(ServiceOutage::describe(wells, asked)));
    // Failed downloads leave no series in the collection's cache.
    QVERIFY(m_Item->m_WellsData->m_GWLData.isEmpty());
}

void TestGTWLViewer::axes_data()
{
    QTest::addColumn<QList<QPointF>>("samples");     // days after the base, level
    QTest::addColumn<int>("xMode");
    QTest::addColumn<double>("x0");
    QTest::addColumn<int>("yDefined");
    QTest::addColumn<QList<double>>("yUser");       // minimum, maximum, step
    QTest::addColumn<QList<double>>("expectedX");
    QTest::addColumn<QList<double>>("expectedY");   // lower, upper, step

    // Times are seconds; the sample x values are days after base.
    const double day = 86400.0;
    const double base = 4.0e9;
    const QList<QPointF> example = { QPointF(0.0, 101.3), QPointF(400.0, 117.8) };
    // Padding is a fiftieth of the data span each way: 400 days / 50 = 8 days, so the expected x
    // range runs from base minus 8 days to base plus 408 days.
    const double d = 400.0 * day / 50.0;
    // The y data 101.3 to 117.8 is widened to whole steps of 2, giving 99 to 120.
    QTest::newRow("data range 101.3 to 117.8") << example << 1 << 0.0 << 0 << QList<double>()
        << QList<double>({ base - d, base + 400.0 * day + d }) << QList<double>({ 99.0, 120.0, 2.0 });
    // The period is ten days, so it is widened by 100 days each way; the period range is empty.
    QTest::newRow("no curves") << QList<QPointF>() << 1 << 0.0 << 0 << QList<double>()
        << QList<double>({ base - 100.0 * day, base + 110.0 * day }) << QList<double>({ -1.0, 2.0, 1.0 });
    // A single sample has no span, so the x range is one year (31536000 s = 365 days) each side of
    // it; y is not checked.
    QTest::newRow("one sample") << QList<QPointF>({ QPointF(0.0, 50.0) }) << 1 << 0.0 << 0 << QList<double>()
        << QList<double>({ base - 31536000.0, base + 31536000.0 }) << QList<double>();
    // Mode 2 with X0 of 0: the upper bound is the set X1, base plus 1000 days, and the lower bound
    // is padded by the 200-day data span / 50 = 4 days.
    QTest::newRow("defined x without a minimum") << QList<QPointF>({ QPointF(0.0, 5.0), QPointF(200.0, 6.0) }) << 2
        << 0.0 << 0 << QList<double>() << QList<double>({ base - 4.0 * day, base + 1000.0 * day }) << QList<double>();
    // An equal user minimum and maximum are widened to 50..51, and the step 5 is kept.
    QTest::newRow("user range 50 to 50") << example << 1 << 0.0 << 1 << QList<double>({ 50.0, 50.0, 5.0 })
        << QList<double>() << QList<double>({ 50.0, 51.0, 5.0 });
    // With step -1 the user range 10 to 20 is ignored and the first row's data range is used.
    QTest::newRow("user step -1 is automatic") << example << 1 << 0.0 << 1 << QList<double>({ 10.0, 20.0, -1.0 })
        << QList<double>() << QList<double>({ 99.0, 120.0, 2.0 });
}

void TestGTWLViewer::axes()
{
    QFETCH(QList<QPointF>, samples);
    QFETCH(int, xMode);
    QFETCH(double, x0);
    QFETCH(int, yDefined);
    QFETCH(QList<double>, yUser);
    QFETCH(QList<double>, expectedX);
    QFETCH(QList<double>, expectedY);

    const double base = 4.0e9;
    // The viewer's period becomes the ten days from base; the values given are seconds times 1000.
    XViewerCurves::s_CurrentTimePeriod = [base](double* start, double* end) {
        *start = base * 1000.0;
        *end = (base + 10.0 * 86400.0) * 1000.0;
        return true;
    };
    // No wells are selected, so the only curve is the one added below.
    QVERIFY(openViewer({}));
    chartOptions& o = m_Item->m_WellsData->m_GWLOptions;
    o.m_XRangeMode = xMode;
    o.m_X0 = x0;
    o.m_X1 = base + 1000.0 * 86400.0;
    o.m_StepX = 5.0;
    o.m_YRangeMode = yDefined;
    if (!yUser.isEmpty()) {
        o.m_Y0 = yUser.at(0);
        o.m_Y1 = yUser.at(1);
        o.m_StepY = yUser.at(2);
    }
    // A hand-made curve titled "1" is attached and put in m_Curves, so it counts as one of the
    // viewer's curves.
    if (!samples.isEmpty()) {
        auto* curve = new XPlotCurve(QStringLiteral("1"));
        QVector<QPointF> points;
        for (const QPointF& sample : samples)
            points << QPointF(base + sample.x() * 86400.0, sample.y());
        curve->setSamples(points);
        curve->attach(m_Viewer->m_GTPlot);
        m_Viewer->m_Curves << curve;
    }
    // UpdateAxisScales sets the scales from the options and curves; updateAxes then rebuilds the
    // scale divisions so they can be read.
    m_Viewer->UpdateAxisScales();
    m_Viewer->m_GTPlot->updateAxes();
    // Rows with an empty expectation skip that axis.
    if (!expectedX.isEmpty()) {
        const QwtScaleDiv& x = m_Viewer->m_GTPlot->axisScaleDiv(QwtPlot::xBottom);
        QCOMPARE(x.lowerBound(), expectedX.at(0));
        QCOMPARE(x.upperBound(), expectedX.at(1));
    }
    if (!expectedY.isEmpty()) {
        const QwtScaleDiv& y = m_Viewer->m_GTPlot->axisScaleDiv(QwtPlot::yLeft);
        QCOMPARE(y.lowerBound(), expectedY.at(0));
        QCOMPARE(y.upperBound(), expectedY.at(1));
        const QList<double> ticks = y.ticks(QwtScaleDiv::MajorTick);
        // A division with fewer than two ticks has no step to compare.
        if (ticks.size() > 1)
            QCOMPARE(ticks.at(1) - ticks.at(0), expectedY.at(2));
        // The chosen range is stored in the options.
        QCOMPARE(o.m_Y1, expectedY.at(1));
    }
}

void TestGTWLViewer::curvesAndPicks()
{
    // Symbol size 3 in the options; well 7002 keeps its table row but has its curve switched off.
    m_Item->m_WellsData->m_GWLOptions.m_SymbolSize = 3;
    m_Item->m_WellsData->m_Wells[QStringLiteral("7002")].m_GWLCurveShown = 0;
    QVERIFY(openViewer({ "7001", "7002" }));
    QCOMPARE(gtwlTableIds(*m_Viewer), QStringList({ "7001", "7002" }));
    // 7002 is in the table but has no curve, because its shown flag is 0.
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001" }));
    XPlotCurve* listed = m_Viewer->findCurve(QStringLiteral("7001"));
    // At opening the symbol is 13 x 13 pixels.
    QCOMPARE(listed->symbol()->size(), QSize(13, 13));
    // One curve point per cached record of the well.
    QCOMPARE(listed->dataSize(), m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7001"))->m_Records.size());
    QCOMPARE(m_Viewer->windowTitle(),
        QStringLiteral("Groundwater Level Time Series [%1]").arg(m_Item->m_WellsData->m_Name));

    // The options dialog accepted: every curve's symbol is 2 x size + 5 pixels.
    answerModal<HydrographOptionDialog>(this, [](HydrographOptionDialog* dialog) { dialog->accept(); });
    m_Viewer->Options_Clicked();
    // 2 x 3 + 5 = 11 pixels.
    QCOMPARE(m_Viewer->findCurve(QStringLiteral("7001"))->symbol()->size(), QSize(11, 11));

    // A picked well that is not listed: the black, unpickable curve without symbol, and its data.
    m_Item->FeaturePicked(QStringLiteral("7003"), -1);
    XPlotCurve* black = m_Viewer->m_ActiveCurve;
    QVERIFY(black);
    QCOMPARE(black->title().text(), QStringLiteral("7003"));
    QVERIFY(!black->m_Pickable);
    QCOMPARE(black->pen().color(), QColor(Qt::black));
    QCOMPARE(black->pen().widthF(), 2.0);
    QVERIFY(!black->symbol());
    // The data table now lists 7003's levels.
    QVERIFY(m_Viewer->m_DataModel->rowCount() > 0);
    QCOMPARE(m_Viewer->m_WellNameLabel.text(), QStringLiteral("Well Name = [%1]")
                                                   .arg(GTWellTable::wellName(m_Item->m_WellsData->m_Wells["7003"])));
    QCOMPARE(m_Viewer->m_CurrentWellID, QStringLiteral("7003"));

    // Picking a listed well draws no black curve; its curve and row become current.
    m_Item->FeaturePicked(QStringLiteral("7001"), -1);
    QVERIFY(!m_Viewer->m_ActiveCurve);
    // The zoomer's current curve and the table's current row both follow the pick.
    QCOMPARE(m_Viewer->m_GTPlot->m_Zoomer->m_CurrentCurve, m_Viewer->findCurve(QStringLiteral("7001")));
    QCOMPARE(m_Viewer->getWellID(m_Viewer->m_WellTable->currentRow()), QStringLiteral("7001"));
    // The same pick through PopulateData without enforcement changes nothing.
    const int rows = m_Viewer->m_DataModel->rowCount();
    // The same well again: the data model is not rebuilt, so its row count stays.
    m_Viewer->PopulateData(QStringLiteral("7001"));
    QCOMPARE(m_Viewer->m_DataModel->rowCount(), rows);
}

void TestGTWLViewer::metresAndSelectedLevels()
{
    // A metric user: levels stored in feet are multiplied by 0.3048.
    g_CurrentUser->m_UnitSystemID = 2;
    // Well 7002's levels are stored in metres already, 7001's in feet.
    m_Item->m_WellsData->m_Wells[QStringLiteral("7002")].m_LengthUnit = 86;
    // 7001's series, read before the viewer opens so the test can copy its first record.
    DBGTGWLElevationData* feet = m_Item->m_WellsData->getGWLevelData(QStringLiteral("7001"));
    QVERIFY(feet && !feet->m_Records.empty());
    const GTGWLElevationRecord first = feet->m_Records.front();
    // A selected level with the same well, height and time as 7001's first record; its time is in
    // seconds, the record's in milliseconds.
    GWLByTimePeriodRecord chosen;
    chosen.WellID = 7001;
    chosen.GWLElevation = first.GWElevation;
    chosen.GWLDateTime = first.MeasurementDateTime / 1000.0;
    // The app's by-period records set the selected markers; cleanup clears them.
    m_Service.app->m_DBGWLByTimePeriodData.m_Records = { chosen };

    QVERIFY(openViewer({ "7001" }));
    XPlotCurve* curve = m_Viewer->findCurve(QStringLiteral("7001"));
    // First sample converted: 0.3048 x the stored elevation.
    QCOMPARE(curve->sample(0).y(), 0.3048 * first.GWElevation);
    QVERIFY(curve->m_SelectedMarker);
    // The marker's height is converted too, so it lies on the curve.
    QCOMPARE(curve->m_SelectedMarker->yValue(), 0.3048 * first.GWElevation);
    QVERIFY(m_Viewer->m_GTPlot->axisTitle(QwtPlot::yLeft).text().contains(QStringLiteral("[m]")));
    // Column 1 of the data table holds the elevation, with the unit in its header.
    QVERIFY(m_Viewer->m_DataModel->headerData(1, Qt::Horizontal).toString().endsWith(QStringLiteral("[m]")));

    m_Item->FeaturePicked(QStringLiteral("7002"), -1);
    // 7002's levels are taken as they are stored, so the picked curve's first sample equals the
    // stored value unchanged.
    const double metres = m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7002"))->m_Records.front().GWElevation;
    QCOMPARE(m_Viewer->m_ActiveCurve->sample(0).y(), metres);

    // After a period change the curves are new and the marker sits on the curve again.
    m_Viewer->TimePeriodChanged();
    // The curve object is new, so it is looked up again.
    curve = m_Viewer->findCurve(QStringLiteral("7001"));
    QVERIFY(curve && curve->m_SelectedMarker);
    // The marker's x is the record's milliseconds over 1000, the same seconds as the chosen
    // record.
    QCOMPARE(curve->m_SelectedMarker->xValue(), first.MeasurementDateTime / 1000.0);
    QCOMPARE(curve->m_SelectedMarker->yValue(), 0.3048 * first.GWElevation);
    // The picked well's curve is drawn again after the change.
    QCOMPARE(m_Viewer->m_ActiveCurve->title().text(), QStringLiteral("7002"));
}

void TestGTWLViewer::progressOfAdding()
{
    QVERIFY(openViewer({}));
    // The app's shared bar is swapped for a recording one and restored before the curve checks, so
    // the app keeps no pointer to this local bar.
    XProgressBar* shared = m_Service.app->m_ProgressBar;
    RecordingProgressBar bar;
    m_Service.app->m_ProgressBar = &bar;
    // What the widget shows at each step of the wells: message, bar shown, bar's value.
    QStringList seen;
    // Called at each step of the first bar; it notes the message, whether the bar is hidden, and
    // its value.
    bar.onFirstStep = [&bar, &seen](int) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(bar.message(), bar.m_FirstBar->isHidden() ? QStringLiteral("no bar") : QStringLiteral("bar"))
                    .arg(bar.m_FirstBar->value());
    };
    m_Viewer->addWells({ QStringLiteral("7001") });
    // One well: the message alone, bar hidden, value 1.
    QCOMPARE(seen, QStringList({ "Downloading groundwater level data... no bar 1" }));
    seen.clear();
    m_Viewer->addWells({ QStringLiteral("7002"), QStringLiteral("7003") });
    // Two wells: the bar is shown and steps 1 then 2.
    QCOMPARE(seen, QStringList({ "Downloading groundwater level data... bar 1", "Downloading groundwater level data... bar 2" }));
    QVERIFY(!bar.m_FirstBar->isHidden());
    m_Service.app->m_ProgressBar = shared;
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001", "7002", "7003" }));
    // The app's loading flag is cleared once adding ends.
    QVERIFY(!m_Service.app->m_Loading);
    // A well already listed or not in the collection is not added again.
    QVERIFY(!m_Viewer->addWell(QStringLiteral("7001")));
    // A well not in the collection is refused.
    QVERIFY(!m_Viewer->addWell(QStringLiteral("999999")));
}

void TestGTWLViewer::droppedSeriesAreFetchedAgain()
{
    QVERIFY(openViewer({ "7001", "7002" }));
    // Counts the requests made for 7001 while opening, at least one.
    const int fetched = levelRequests(QStringLiteral("7001"));
    QVERIFY(fetched >= 1);
    // Kept series: the well comes back without a request.
    m_Viewer->removeWell(QStringLiteral("7001"), false);
    QVERIFY(m_Viewer->addWell(QStringLiteral("7001")));
    QCOMPARE(levelRequests(QStringLiteral("7001")), fetched);
    // Dropped series: fetched anew.
    m_Viewer->removeWells({ QStringLiteral("7001"), QStringLiteral("7002") }, true);
    QVERIFY(!m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7001")));
    QVERIFY(m_Viewer->m_Curves.isEmpty());
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 0);
    QVERIFY(m_Viewer->addWell(QStringLiteral("7001")));
    // Exactly one more request.
    QCOMPARE(levelRequests(QStringLiteral("7001")), fetched + 1);
    // Removes the curve and refreshes, but the cached series stays.
    m_Viewer->removeWellsAndRefresh({ QStringLiteral("7001") });
    QVERIFY(m_Viewer->m_Curves.isEmpty());
    QVERIFY(m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7001")));
}

void TestGTWLViewer::controlTableEdits()
{
    QVERIFY(openViewer({ "7001", "7002", "7003" }));
    XTableWidget* table = m_Viewer->m_WellTable;
    // The "On" column's header is empty at opening; openingClosingAndRenaming shows it set to "On"
    // after a period change.
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString());
    // Column 5 starts 150 pixels wide; savedWindow changes it and checks it is restored.
    QCOMPARE(table->columnWidth(5), 150);
    // Answers the colour, item and button prompts from queues, and records messages and file
    // requests.
    PromptRecorder prompts;

    // "On" off keeps the row; on again draws the curve in the stored colours.
    m_Item->m_WellsData->m_Wells[QStringLiteral("7002")].m_GWLColor = QColor(Qt::darkGreen);
    table->item(1, GTWellTable::OnColumn)->setData(Qt::EditRole, 0);
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001", "7003" }));
    QCOMPARE(table->rowCount(), 3);
    // The edit is written to the well record, not only to the curve.
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("7002")).m_GWLCurveShown, 0);
    table->item(1, GTWellTable::OnColumn)->setData(Qt::EditRole, 1);
    QCOMPARE(m_Viewer->findCurve(QStringLiteral("7002"))->pen().color(), QColor(Qt::darkGreen));
    // 7002 ends hidden for the header checks.
    table->item(1, GTWellTable::OnColumn)->setData(Qt::EditRole, 0);

    // "Line Color": every record and picker red, the shown curves red, the last shown one current.
    prompts.colorAnswers.enqueue(QColor(Qt::red));
    m_Viewer->ControlTableHeaderClicked(GTWellTable::LineColorColumn);
    // 7002 stays hidden: a header edit draws no new curves.
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001", "7003" }));
    for (XPlotCurve* curve : m_Viewer->m_Curves)
        QCOMPARE(curve->pen().color(), QColor(Qt::red));
    for (int row = 0; row < 3; ++row) {
        // The hidden row gets the colour too, in its picker and its record.
        QCOMPARE(GTWellTable::pickerColor(table, row, GTWellTable::LineColorColumn), QColor(Qt::red));
        QCOMPARE(m_Item->m_WellsData->m_Wells.value(m_Viewer->getWellID(row)).m_GWLColor, QColor(Qt::red));
    }
    // The last shown row is 7003, so it becomes the zoomer's current curve.
    QCOMPARE(m_Viewer->m_GTPlot->m_Zoomer->m_CurrentCurve, m_Viewer->findCurve(QStringLiteral("7003")));

    // "Cross" for every well.
    prompts.itemAnswers.enqueue(QStringLiteral("Cross"));
    m_Viewer->ControlTableHeaderClicked(GTWellTable::SymbolColumn);
    for (int row = 0; row < 3; ++row) {
        // "Cross" is stored as code 8 and shown as the text "8" in the cell.
        QCOMPARE(m_Item->m_WellsData->m_Wells.value(m_Viewer->getWellID(row)).m_GWLSymbol, 8);
        QCOMPARE(table->item(row, GTWellTable::SymbolColumn)->text(), QStringLiteral("8"));
    }
    QCOMPARE(m_Viewer->findCurve(QStringLiteral("7001"))->symbol()->style(), QwtSymbol::XCross);

    // "Well ID": descending first, then ascending; the current well stays current.
    m_Viewer->SetCurrentRowOnControlTable(QStringLiteral("7002"));
    m_Viewer->ControlTableHeaderClicked(GTWellTable::WellIdColumn);
    // The first click sorts descending.
    QCOMPARE(gtwlTableIds(*m_Viewer), QStringList({ "7003", "7002", "7001" }));
    QCOMPARE(m_Viewer->getWellID(table->currentRow()), QStringLiteral("7002"));

    // After sorting, a picker edits the well of the row it stands in now.
    auto* picker = qobject_cast<XColorPicker*>(table->cellWidget(0, GTWellTable::SymbolColorColumn));
    picker->m_Picker->setCurrentColor(QColor(Qt::magenta));
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("7003")).m_GWLSymbolColor, QColor(Qt::magenta));
    // 7001 keeps its blue symbol colour.
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("7001")).m_GWLSymbolColor, QColor(Qt::blue));
    // The curve's symbol fill follows the edited colour.
    QCOMPARE(m_Viewer->findCurve(QStringLiteral("7003"))->symbol()->brush().color(), QColor(Qt::magenta));

    // The second click sorts ascending; 7002 stays current.
    m_Viewer->ControlTableHeaderClicked(GTWellTable::WellIdColumn);
    QCOMPARE(gtwlTableIds(*m_Viewer), QStringList({ "7001", "7002", "7003" }));
    QCOMPARE(m_Viewer->getWellID(table->currentRow()), QStringLiteral("7002"));
}

void TestGTWLViewer::rowTimerLoadsTheLastRow()
{
    QVERIFY(openViewer({ "7001", "7002", "7003" }));
    // Records each WellPickedSignal the layer emits.
    QSignalSpy picks(m_Item, &XGTWellItem::WellPickedSignal);
    // Two quick row changes start the table timer, which loads only the row that is current when
    // it fires.
    m_Viewer->m_WellTable->setCurrentCell(0, 0);
    m_Viewer->m_WellTable->setCurrentCell(2, 0);
    QVERIFY(m_Viewer->m_TableTimer.isActive());
    // QTRY waits for the timer: one pick, not two.
    QTRY_COMPARE(picks.size(), 1);
    // The signal's first argument is the well ID as a number.
    QCOMPARE(picks.first().first().toInt(), 7003);
    QCOMPARE(m_Viewer->m_CurrentWellID, QStringLiteral("7003"));
    // 7003 is listed, so no separate picked curve is drawn.
    QVERIFY(!m_Viewer->m_ActiveCurve);
    // The data table follows the row.
    QCOMPARE(m_Viewer->m_DataModel->m_Series, m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7003")));
}

void TestGTWLViewer::zoomerMousePaths()
{
    QVERIFY(openViewer({ "7001" }));
    // A fixed size, a replot and processed events give the canvas its geometry, so pixel positions
    // map to values.
    m_Viewer->resize(900, 700);
    m_Viewer->m_GTPlot->replot();
    QCoreApplication::processEvents();
    XGTGWLPlot* plot = m_Viewer->m_GTPlot;
    QWidget* canvas = plot->canvas();
    XGTGWLZoomer* zoomer = plot->m_GTZoomer;
    QSignalSpy picks(m_Item, &XGTWellItem::WellPickedSignal);

    // A drag zooms and picks nothing; the right axis follows the left one.
    sendGTWLMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(60, 60));
    sendGTWLMouse(canvas, QEvent::MouseMove, Qt::LeftButton, QPoint(160, 140));
    sendGTWLMouse(canvas, QEvent::MouseMove, Qt::LeftButton, QPoint(260, 200));
    sendGTWLMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(260, 200));
    // One zoom step on the stack.
    QCOMPARE(zoomer->zoomRectIndex(), 1);
    QCOMPARE(picks.size(), 0);
    // After the zoom the right y axis matches the left one.
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight).lowerBound(), plot->axisScaleDiv(QwtPlot::yLeft).lowerBound());
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight).upperBound(), plot->axisScaleDiv(QwtPlot::yLeft).upperBound());

    // A right click gives the automatic scales again as the new zoom base.
    const chartOptions& o = m_Item->m_WellsData->m_GWLOptions;
    // A right press and release at one point.
    sendGTWLMouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, QPoint(100, 100));
    sendGTWLMouse(canvas, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(100, 100));
    // Back to the zoom base.
    QCOMPARE(zoomer->zoomRectIndex(), 0);
    // The base is the automatic scale, whose upper bound the viewer wrote into the options.
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).upperBound(), o.m_Y1);

    // A click on a sample picks its well through the map layer.
    const QPointF sample = m_Viewer->findCurve(QStringLiteral("7001"))->sample(10);
    // transform maps plot values to canvas pixels, rounded to whole pixels.
    const QPoint at(qRound(plot->transform(QwtPlot::xBottom, sample.x())),
        qRound(plot->transform(QwtPlot::yLeft, sample.y())));
    sendGTWLMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, at);
    sendGTWLMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    QCOMPARE(picks.size(), 1);
    // The pick goes through the layer item, which emits the well's ID.
    QCOMPARE(picks.first().first().toInt(), 7001);

    // The tracker shows the date as MM/dd/yyyy and the level to two decimals.
    QCOMPARE(zoomer->trackerTextF(QPointF(gtwlSeconds(2005, 7, 14), 12.5)).text(), QStringLiteral("07/14/2005, 12.50"));
}

void TestGTWLViewer::openingClosingAndRenaming()
{
    QVERIFY(openViewer({ "7001" }));
    // QPointer becomes null when the viewer is destroyed.
    QPointer<XGTGWLViewerDialog> first = m_Viewer;
    // DisplayWaterLevel writes a usage log line on each call.
    const int logged = usageLines(QStringLiteral("XGTWellItem::DisplayWaterLevel")).size();
    QVERIFY(logged >= 1);
    // A second command while the viewer is open reuses the same viewer but still logs.
    m_Item->DisplayWaterLevel();
    QCOMPARE(m_Item->m_GWLViewer.data(), first.data());
    QCOMPARE(usageLines(QStringLiteral("XGTWellItem::DisplayWaterLevel")).size(), logged + 1);

    // A rename retitles the open viewer.
    auto* settings = qobject_cast<XEnvSiteSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(settings);
    // Editing the cell renames the collection, and the viewer's title follows.
    settings->item(1, 1)->setText(QStringLiteral("Valley wells"));
    QCOMPARE(first->windowTitle(), QStringLiteral("Groundwater Level Elevation Time Series [Valley wells]"));

    // The folder's time-period change reaches the viewer: its headers are set again.
    QCOMPARE(first->m_WellTable->horizontalHeaderItem(0)->text(), QString());
    // Period 0 on the folder: the viewer sets its table headers again and keeps its curve.
    qobject_cast<XGTWellFolder*>(m_Service.app->m_GTWellFolder)->setTimePeriod(0);
    QCOMPARE(first->m_WellTable->horizontalHeaderItem(0)->text(), QStringLiteral("On"));
    QCOMPARE(gtwlCurveTitles(*first), QStringList({ "7001" }));

    // Closed, it goes; the next command makes a new one.
    first->close();
    // QTRY waits until the closed viewer is gone.
    QTRY_VERIFY(first.isNull());
    // The item's pointer clears too, so the next command opens a new viewer.
    QVERIFY(!m_Item->m_GWLViewer);
    m_Item->DisplayWaterLevel();
    QVERIFY(m_Item->m_GWLViewer);
    // The new viewer's title carries the new name.
    QCOMPARE(m_Item->m_GWLViewer->windowTitle(), QStringLiteral("Groundwater Level Time Series [Valley wells]"));
}

void TestGTWLViewer::itemCommands()
{
    QVERIFY(openViewer({ "7001" }));
    PromptRecorder prompts;
    // The item's current feature decides which well SelectWell adds.
    m_Item->m_CurrentFeatureId = QStringLiteral("7002");
    m_Item->SelectWell();
    QCOMPARE(gtwlTableIds(*m_Viewer), QStringList({ "7001", "7002" }));
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001", "7002" }));

    // DeselectAll empties the table and the curves, while both series stay cached.
    m_Item->DeselectAll();
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 0);
    QVERIFY(m_Viewer->m_Curves.isEmpty());
    QVERIFY(m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7001")));
    QVERIFY(m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7002")));

    // Re-selected and listed again, so RemoveSelectedWells has rows to remove.
    for (const char* id : { "7001", "7002" })
        m_Item->m_WellsData->SetSiteSelected(QString::fromLatin1(id), true);
    m_Viewer->PopulateControlTable();
    // RemoveSelectedWells asks for confirmation; Yes is queued.
    prompts.buttonAnswers.enqueue(QMessageBox::Yes);
    m_Item->RemoveSelectedWells();
    QCOMPARE(m_Viewer->m_WellTable->rowCount(), 0);
    // Removing drops the cached series, and 7002 leaves the collection.
    QVERIFY(!m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7001")));
    QVERIFY(!m_Item->m_WellsData->m_GWLData.contains(QStringLiteral("7002")));
    QVERIFY(!m_Item->m_WellsData->m_Wells.contains(QStringLiteral("7002")));
}

void TestGTWLViewer::savedWindow()
{
    QVERIFY(openViewer({ "7001" }));
    // The size, the splitter and the column 5 width are changed, so each saved value differs from
    // the defaults.
    m_Viewer->resize(1220, 640);
    m_Viewer->m_Splitter->setSizes({ 400, 200 });
    m_Viewer->m_WellTable->setColumnWidth(5, 190);
    // The splitter may adjust the sizes asked for, so the actual sizes are kept for comparison.
    const QList<int> splitter = m_Viewer->m_Splitter->sizes();
    // OK closes the viewer and writes its window state.
    m_Viewer->OK_Clicked();
    QTRY_VERIFY(!m_Item->m_GWLViewer);

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(XGTGWLViewerDialog::settingsGroup()));
    // The saved group carries header state version 4 and the width.
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 1220);
    settings.endGroup();

    // Reopened, the viewer takes the saved size, splitter sizes and column width.
    m_Item->DisplayWaterLevel();
    m_Viewer = m_Item->m_GWLViewer.data();
    QCOMPARE(m_Viewer->size(), QSize(1220, 640));
    QCOMPARE(m_Viewer->m_Splitter->sizes(), splitter);
    QCOMPARE(m_Viewer->m_WellTable->columnWidth(5), 190);
}

void TestGTWLViewer::workbook()
{
    // "7" (selected, no levels: its level count is 0), "7001" (selected) and "7004" (picked, not
    // selected) in map order.
    QVERIFY(m_Item->m_WellsData->m_Wells.contains(QStringLiteral("7")));
    // Well "7" has no levels, so its sheet holds the no-data text.
    QCOMPARE(m_Item->m_WellsData->m_Wells.value(QStringLiteral("7")).m_WLCount, 0);
    viewGTWell(m_Item, QStringLiteral("7004"), 20.0);
    // 7004 is picked but not selected; the app's selected feature becomes 7004, and the workbook
    // still gets a sheet for it.
    m_Item->FeaturePicked(QStringLiteral("7004"), -1);
    QVERIFY(openViewer({ "7001", "7" }));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QStringLiteral("7004"));
    DBGTGWLElevationData* levels = m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7001"));
    QVERIFY(levels);
    // A copy of the last level, moved to 14:30 on 2 March 2015 and given 101.234, checks the time
    // and the rounding in the last row.
    GTGWLElevationRecord late = levels->m_Records.back();
    late.MeasurementDateTime = XUtility::dateTimeToSeconds(QDateTime(QDate(2015, 3, 2), QTime(14, 30))) * 1000.0;
    late.GWElevation = 101.234;
    levels->m_Records.push_back(late);
    chartOptions& o = m_Item->m_WellsData->m_GWLOptions;
    // A window of 2015 only.
    o.m_XRangeMode = 2;
    o.m_X0 = gtwlSeconds(2015, 1, 1);
    o.m_X1 = gtwlSeconds(2015, 12, 31);
    // inWindow counts the records whose seconds fall within [X0, X1], ends included; the added
    // level counts.
    int inWindow = 0;
    for (const GTGWLElevationRecord& record : levels->m_Records) {
        const double seconds = record.MeasurementDateTime / 1000.0;
        inWindow += seconds >= o.m_X0 && seconds <= o.m_X1 ? 1 : 0;
    }

    PromptRecorder prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("levels"));
    // The save prompt returns a path without an extension.
    prompts.fileAnswers.enqueue(path);
    m_Viewer->Export_Clicked();
    // The export appends ".xlsx".
    const QString saved = path + QStringLiteral(".xlsx");
    // The export hands the finished file to the desktop; QTRY waits for it.
    QTRY_VERIFY(!m_Desktop.urls.isEmpty());
    QCOMPARE(m_Desktop.urls.last(), QUrl::fromLocalFile(saved));
    m_Desktop.urls.clear();

    XlsxReadBack book;
    QVERIFY(book.open(saved));
    // A Wells sheet, then one sheet per well in map order.
    QCOMPARE(book.sheetNames().join(QLatin1Char(' ')), QStringLiteral("Wells 7 7001 7004"));
    QCOMPARE(book.row(0, 0), (QStringList{ "t:ID", "t:Name", "t:Longitude", "t:Latitude", "t:County" }));
    // Row 3 of the Wells sheet holds 7004, the third well.
    QCOMPARE(book.cell(0, 3, 0).text, QStringLiteral("7004"));
    // Column 4 of the Wells sheet is 20 wide.
    QCOMPARE(book.columnWidth(0, 4), 20.0);
    const GTWellRecord& picked = m_Item->m_WellsData->m_Wells[QStringLiteral("7004")];
    // The longitude is written rounded to 6 decimals.
    QCOMPARE(book.cell(0, 3, 2).number, XUtility::roundToDecimals(picked.m_Longitude, 6));

    const int sheet = book.sheetIndex(QStringLiteral("7001"));
    // The title spans A1 to H1, the eight data columns.
    QCOMPARE(book.merges(sheet), QStringList({ "A1:H1" }));
    QCOMPARE(book.cell(sheet, 0, 0).text, QStringLiteral("Groundwater Elevation"));
    // The period line shows the defined window.
    QCOMPARE(book.cell(sheet, 1, 1).text, QStringLiteral("01/01/2015 to 12/31/2015"));
    QCOMPARE(book.cell(sheet, 2, 1).text, QStringLiteral("7001"));
    QCOMPARE(book.columnWidth(sheet, 0), 30.0);
    QCOMPARE(book.columnWidth(sheet, 7), 20.0);
    // Row 6 is the header; lengths are in feet because the user's unit system is 1.
    QCOMPARE(book.row(sheet, 6), (QStringList{ "t:GWL Measurement Date", "t:GWL Elevation [ft]", "t:Depth to GWL [ft]",
                                     "t:Well Activity", "t:GS Datum", "t:GS Elevation [ft]", "t:Riser Height [ft]",
                                     "t:GS Survey Date" }));
    const QList<int> rows = book.rows(sheet);
    // Rows 1 to 5 and 7 (row 6 is empty), then the levels.
    QCOMPARE(rows.size(), 6 + inWindow);
    // The added level is the last row: 14:30 on 2 March 2015 and its elevation to 2 decimals.
    const int last = rows.last();
    // 14:30 is 14.5 / 24 = 0.6041666 of a day past the day number of 2 March 2015.
    QVERIFY(qAbs(book.cell(sheet, last, 0).number - 42065.604166666) < 1e-6);
    // 101.234 rounded to 2 decimals.
    QCOMPARE(book.cell(sheet, last, 1).number, 101.23);
    QVERIFY(book.styleSummary(book.cell(sheet, last, 0).style).contains(QStringLiteral("mm/dd/yyyy hh:mm:ss")));
    // Row 7 of well 7's sheet holds the no-data text instead of levels.
    QCOMPARE(book.cell(book.sheetIndex(QStringLiteral("7")), 7, 0).text, QStringLiteral("no data"));
    // 7004's levels are written below its header.
    QVERIFY(book.rows(book.sheetIndex(QStringLiteral("7004"))).size() > 6);

    // Under the automatic range every level is written.
    o.m_XRangeMode = 1;
    // This answer already ends in ".xlsx", and the file is read at that path.
    prompts.fileAnswers.enqueue(path + QStringLiteral("-all.xlsx"));
    m_Viewer->Export_Clicked();
    XlsxReadBack all;
    QVERIFY(all.open(path + QStringLiteral("-all.xlsx")));
    // Every record is written, the added one included.
    QCOMPARE(all.rows(all.sheetIndex(QStringLiteral("7001"))).size(), 6 + int(levels->m_Records.size()));
}

void TestGTWLViewer::chartAndWorkbookKeepNoDataMark()
{
    // A metric user: every length is converted from feet, except the no-data mark.
    g_CurrentUser->m_UnitSystemID = 2;
    QVERIFY(openViewer({ "7001" }));
    DBGTGWLElevationData* levels = m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7001"));
    QVERIFY(levels && !levels->m_Records.empty());
    // A copy of the last record, moved to 2030 with every length set to the no-data mark, so it
    // becomes the last point and the last row.
    GTGWLElevationRecord missing = levels->m_Records.back();
    missing.MeasurementDateTime = XUtility::dateTimeToSeconds(QDateTime(QDate(2030, 1, 1), QTime(0, 0))) * 1000.0;
    missing.GWElevation = missing.DTW = missing.GSElevation = missing.RiserHeight = -999999.0;
    levels->m_Records.push_back(missing);
    const GTGWLElevationRecord& measured = levels->m_Records.front();

    // The chart drawn anew: the mark's point stays at the mark, the measured one is converted.
    m_Viewer->TimePeriodChanged();
    const XPlotCurve* curve = m_Viewer->findCurve(QStringLiteral("7001"));
    // Every record is drawn, the mark included.
    QVERIFY(curve && curve->dataSize() == levels->m_Records.size());
    // The measured level converted: 0.3048 x the stored value.
    QCOMPARE(curve->sample(0).y(), 0.3048 * measured.GWElevation);
    QCOMPARE(curve->sample(int(curve->dataSize()) - 1).y(), -999999.0);

    PromptRecorder prompts;
    QTemporaryDir dir;
    // A path with its extension, read back as it is.
    const QString path = dir.filePath(QStringLiteral("metric.xlsx"));
    prompts.fileAnswers.enqueue(path);
    m_Viewer->Export_Clicked();
    QTRY_VERIFY(!m_Desktop.urls.isEmpty());
    m_Desktop.urls.clear();

    XlsxReadBack book;
    QVERIFY(book.open(path));
    const int sheet = book.sheetIndex(QStringLiteral("7001"));
    // Sheet 0 is the Wells sheet, so a well's sheet comes after it.
    QVERIFY(sheet > 0);
    // Row 7 is the first level row: converted, then rounded to 2 decimals.
    QCOMPARE(book.cell(sheet, 7, 1).number, XUtility::roundToDecimals(0.3048 * measured.GWElevation, 2));
    const int last = book.rows(sheet).last();
    // Elevation, depth to GWL, GS elevation and riser height, as in workbook's header row, all
    // keep -999999.
    for (int column : { 1, 2, 5, 6 })
        QCOMPARE(book.cell(sheet, last, column).number, -999999.0);
}

void TestGTWLViewer::binaryWorkbookAndGuard()
{
    PromptRecorder prompts;
    // With no wells listed, the export only shows a message.
    QVERIFY(openViewer({}));
    m_Viewer->Export_Clicked();
    QCOMPARE(prompts.texts(), QStringList({ "No data to be exported!" }));
    // No save dialog is asked for.
    QVERIFY(prompts.fileRequests.isEmpty());
    m_Item->m_CurrentFeatureId = QStringLiteral("7001");
    // Adds 7001, so there is one well to export.
    m_Item->SelectWell();

    QTemporaryDir dir;
    // An .xls name: the file is checked with FreeXL, a reader of the binary Excel format.
    const QString file = dir.filePath(QStringLiteral("levels.xls"));
    prompts.fileAnswers.enqueue(file);
    m_Viewer->Export_Clicked();
    QTRY_VERIFY(!m_Desktop.urls.isEmpty());
    m_Desktop.urls.clear();
    const void* handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // freexl_open gives the handle that freexl_close releases at the end.
    QCOMPARE(freexl_open(path.constData(), &handle), FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // Two sheets: Wells and 7001.
    QCOMPARE(count, 2u);
    // Sheet 1 is 7001's.
    QCOMPARE(freexl_select_active_worksheet(handle, 1), FREEXL_OK);
    FreeXL_CellValue cell;
    QCOMPARE(freexl_get_cell_value(handle, 0, 0, &cell), FREEXL_OK);
    QCOMPARE(QString::fromUtf8(cell.value.text_value), QStringLiteral("Groundwater Elevation"));
    // Row 7 is the first level row; its date cell is typed as a date or a date-time.
    QCOMPARE(freexl_get_cell_value(handle, 7, 0, &cell), FREEXL_OK);
    QVERIFY(cell.type == FREEXL_CELL_DATETIME || cell.type == FREEXL_CELL_DATE);
    QCOMPARE(freexl_get_cell_value(handle, 7, 1, &cell), FREEXL_OK);
    QCOMPARE(cell.type, FREEXL_CELL_DOUBLE);
    const double first = m_Item->m_WellsData->m_GWLData.value(QStringLiteral("7001"))->m_Records.front().GWElevation;
    // The elevation is rounded to 2 decimals, as in the xlsx workbook.
    QCOMPARE(cell.value.double_value, XUtility::roundToDecimals(first, 2));
    freexl_close(handle);
}

void TestGTWLViewer::threeWellsAndAPickedOne()
{
    // Three listed wells in different colours and a picked, unlisted one, drawn for a screenshot.
    QVERIFY(openViewer({ "7001", "7002", "7003" }));
    m_Item->m_WellsData->m_Wells[QStringLiteral("7002")].m_GWLColor = QColor(Qt::darkGreen);
    m_Item->m_WellsData->m_Wells[QStringLiteral("7003")].m_GWLColor = QColor(Qt::darkRed);
    // Redrawn, so the new colours are used.
    m_Viewer->TimePeriodChanged();
    m_Item->FeaturePicked(QStringLiteral("7004"), -1);
    // The pick adds no row curve; 7004 gets the separate picked curve.
    QCOMPARE(gtwlCurveTitles(*m_Viewer), QStringList({ "7001", "7002", "7003" }));
    QCOMPARE(m_Viewer->m_ActiveCurve->title().text(), QStringLiteral("7004"));
    // The automatic range frames all curves before the picture.
    m_Item->m_WellsData->m_GWLOptions.m_XRangeMode = 1;
    m_Viewer->RefreshChart();
    m_Viewer->resize(900, 700);
    QCoreApplication::processEvents();
    // saveScreenshot comes from the fixture.
    saveScreenshot(m_Viewer, QStringLiteral("gt-level-viewer.png"));
}

QTEST_MAIN(TestGTWLViewer)
#include "tst_gtwlviewer.moc"
