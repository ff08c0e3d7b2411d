// The groundwater-quality viewer on a well collection served by the local data service: the
// analyte list and its batch, the analyte's axis titles, the method choice, the chosen results,
// NeedAttention markers, the reversed left axis, the automatic ranges, symbol sizes, picks, the data
// table's sorting and the export guard.
#include "support/QualityAxisTitleRows.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellViewerBed.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTabWidget.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/XGWQProxyModel.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQPlot.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/GWQRecord.h"
#include "service/ZTimePeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <memory>

namespace {
// Well 2: arsenic and total dissolved solids (the reversed analyte) of 2 and 37 on 2010-03-01 and
// 2010-03-11, and nothing else (its yearly demo samples go to well 4, which has none).
const char* const kWqWellTwoSql =
    "UPDATE Sample SET WellID = 4 WHERE WellID = 2;"
    "INSERT INTO Sample (SampleID, WellID, SampleDate, SampleDepth, DocNo, DataTrackingID, Comments) VALUES"
    " (99501, 2, '2010-03-01 00:00:00', 10, 'LAB-Q1', 'DT-0001', ''),"
    " (99502, 2, '2010-03-11 00:00:00', 10, 'LAB-Q2', 'DT-0001', '');"
    "INSERT INTO SampleResult (SampleResultID, SampleID, AnalyteID, ResultValue, ConvertedResultValue,"
    " DetectionLimit, ConvertedDetectionLimit, ResultQualifierID, AnalysisTypeID, MeasurementMethodID, IsDubious,"
    " NeedAttention, AuxCode, DataProviderID) VALUES"
    " (99601, 99501, 12, 2, 2, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1),"
    " (99602, 99502, 12, 37, 37, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1),"
    " (99603, 99501, 38, 2, 2, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1),"
    " (99604, 99502, 38, 37, 37, 0.1, 0.1, 0, 2, 1, 0, 0, 0, 1);"
    // Results are fetched from the service each time: the tests change their flags in between.
    "UPDATE Well SET LastUpdateGWQ = '2099-01-01 00:00:00' WHERE WellID IN (2, 990);";
} // namespace

// The bed provides the local service, the collection data and the prompt recorder. Each case
// reopens it in init and closes it in cleanup, so database changes made by a case must be undone
// by that case or by init.
class TestWQViewer : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void analyteList();
    void pickedWellJoinsTheList();
    void noResults();
    void leftAxisTitles_data();
    void leftAxisTitles();
    void methods_data();
    void methods();
    void noValueDrawnAtZero();
    void allDubiousGivesNoCurve();
    void attentionMarkers_data();
    void attentionMarkers();
    void reversedAxis_data();
    void reversedAxis();
    void emptyChartRanges();
    void tenDaySpan();
    void symbolSizes();
    void picks_data();
    void picks();
    void resultSortsNoValueFirst();
    void exportWithoutData();
    void viewerScreenshot();

private:
    std::unique_ptr<XWQViewerDialog> openViewer();
    // Only these wells selected and checked.
    void selectOnly(const QStringList& ids);
    void chooseAnalyte(XWQViewerDialog& viewer, const QString& name);
};

void TestWQViewer::initTestCase()
{
    QString error;
    // The SQL moves well 2's own samples away and gives it only the four arsenic and
    // dissolved-solids results the cases rely on.
    QVERIFY2(startBed(QString::fromLatin1(kWqWellTwoSql), &error), qPrintable(error));
}

void TestWQViewer::init()
{
    // Opened with role ids 11, 14 and 17. attentionMarkers shows that role 17 is what makes
    // NeedAttention results marked.
    QVERIFY(openBed({ 11, 14, 17 }));
    // Clears the attention flags that attentionMarkers and viewerScreenshot set, since results are
    // fetched again from the service each time.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "UPDATE SampleResult SET NeedAttention = 0 WHERE SampleResultID > 99000;")));
    // Every well starts shown; selectOnly then narrows this per case.
    for (WellData& well : m_Data->m_Wells)
        well.GWQShown = 1;
    chartOptions& options = m_Data->m_QualityChartOptions;
    // Chart options are rebuilt for each case so a symbol size, range mode or method from one case
    // does not carry into the next.
    options = chartOptions();
    options.m_Title = options.m_TitleY = QStringLiteral("GW Quality/Subsurface Parameter");
    options.m_TitleYRight1 = QStringLiteral("Groundwater Level Elevation [ft]");
    // "0" is the "All" method in methods_data.
    options.m_ParameterID = QStringLiteral("0");
    options.m_XRangeMode = 1;
}

void TestWQViewer::cleanup()
{
    closeBed();
}

void TestWQViewer::cleanupTestCase()
{
    stopBed();
}

std::unique_ptr<XWQViewerDialog> TestWQViewer::openViewer()
{
    // No parent widget; the viewer works on the bed's current item.
    return std::make_unique<XWQViewerDialog>(nullptr, m_Item, Qt::WindowFlags());
}

void TestWQViewer::selectOnly(const QStringList& ids)
{
    selectOnlyWells(ids, &WellData::GWQShown);
}

void TestWQViewer::chooseAnalyte(XWQViewerDialog& viewer, const QString& name)
{
    // QVERIFY2 names the analyte when the combo lacks it.
    const int index = viewer.m_AnalyteCombo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    viewer.m_AnalyteCombo->setCurrentIndex(index);
    // The handler is called with the chosen index so the curves exist when the caller looks at
    // them.
    viewer.Analyte_Clicked(index);
}

void TestWQViewer::analyteList()
{
    selectOnly({ "2", "990" });
    auto viewer = openViewer();
    QStringList names;
    for (int i = 0; i < viewer->m_AnalyteCombo->count(); ++i)
        names << viewer->m_AnalyteCombo->itemText(i);
    // Each analyte appears once, because the query groups by id and name, and the list is sorted
    // by name.
    QCOMPARE(names.count(QStringLiteral("Arsenic")), 1);
    QCOMPARE(names.count(QStringLiteral("Nitrate as N")), 1);
    QVERIFY(names.indexOf(QStringLiteral("Arsenic")) < names.indexOf(QStringLiteral("Nitrate as N")));
    // The batch as the service received it: both listed wells, no current well.
    const QString sql = QStringLiteral("DECLARE @t table (WellId int)  INSERT INTO @t (WellId) VALUES('2') ")
        + QStringLiteral(" INSERT INTO @t (WellId) VALUES('990')  SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [Sample] AS s  ON sr.SampleId = s.SampleId ")
        + QStringLiteral(" INNER JOIN @t ON [@t].WellId = s.WellId  group by a.AnalyteId, a.Name ORDER BY a.Name");
    // An empty current-well id yields a batch over the listed wells only.
    QCOMPARE(XWQViewerDialog::analyteListQuery(*m_Data, QString()), sql);
    // The service must have received this exact batch text.
    QVERIFY(!m_Service.service.operationsReceiving(sql).isEmpty());
}

void TestWQViewer::pickedWellJoinsTheList()
{
    selectOnly({ "2" });
    auto viewer = openViewer();
    // Well 2 has no nitrate results, so nitrate is not listed until well 990 is picked.
    QCOMPARE(viewer->m_AnalyteCombo->findText(QStringLiteral("Nitrate as N")), -1);
    chooseAnalyte(*viewer, QStringLiteral("Arsenic"));
    viewer->WellPickedSlot(990, -1);
    QVERIFY(viewer->m_AnalyteCombo->findText(QStringLiteral("Nitrate as N")) >= 0);
    // The picked well adds its analytes while the chosen analyte stays current.
    QCOMPARE(viewer->m_AnalyteCombo->currentText(), QStringLiteral("Arsenic"));
}

void TestWQViewer::noResults()
{
    selectOnly({ "2" });
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral("UPDATE Sample SET WellID = 3 WHERE SampleID IN (99501, 99502)")));
    // The guard moves the samples back even when a check below fails, so later cases still find
    // well 2's results.
    const auto restore = qScopeGuard([this] {
        SqliteFile::exec(m_Service.valley(), QStringLiteral("UPDATE Sample SET WellID = 2 WHERE SampleID IN (99501, 99502)"));
    });
    auto viewer = openViewer();
    QCOMPARE(viewer->m_AnalyteCombo->count(), 0);
    // With no analytes the unit id stays 0, and clicking index 0 builds no curve and leaves the
    // chart title as set in init.
    QCOMPARE(viewer->m_UnitID, 0);
    viewer->Analyte_Clicked(0);
    QVERIFY(viewer->m_Curves.isEmpty());
    QCOMPARE(m_Data->m_QualityChartOptions.m_Title, QStringLiteral("GW Quality/Subsurface Parameter"));
}

void TestWQViewer::leftAxisTitles_data()
{
    addQualityAxisTitleRows(7, "7, any other");
}

void TestWQViewer::leftAxisTitles()
{
    QFETCH(int, unit);
    QTEST(XWQViewerDialog::leftAxisTitle(unit, QStringLiteral("u")), "title");
}

void TestWQViewer::methods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("results");
    // Method "0" gives all three drawn nitrate results of well 990, method "2" gives one, and a
    // method missing from the combo gives none.
    QTest::newRow("All") << "0" << QList<int>{ 99301, 99302, 99303 };
    QTest::newRow("method 2") << "2" << QList<int>{ 99302 };
    QTest::newRow("no such method") << "9" << QList<int>{};
}

void TestWQViewer::methods()
{
    QFETCH(QString, method);
    QFETCH(QList<int>, results);
    selectOnly({ "990" });
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Nitrate as N"));
    const int index = viewer->m_MethodCombo->findData(method);
    // A method missing from the combo is put straight into the options and the analyte is redrawn.
    // In both branches the parameter id must end up equal to the row's method.
    if (index >= 0) {
        viewer->m_MethodCombo->setCurrentIndex(index);
    } else {
        m_Data->m_QualityChartOptions.m_ParameterID = method;
        viewer->Analyte_Clicked(viewer->m_AnalyteCombo->currentIndex());
    }
    QCOMPARE(m_Data->m_QualityChartOptions.m_ParameterID, method);
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"), true);
    // A missing curve is compared as an empty list.
    QCOMPARE(curve ? QList<int>(curve->m_SampleIds.begin(), curve->m_SampleIds.end()) : QList<int>{}, results);
}

void TestWQViewer::noValueDrawnAtZero()
{
    GWQRecord record;
    record.Result = -999999.0;
    record.MeasurementDateTime = 3.6e12;
    // The no-value result -999999 is drawn at y 0, and x is the time divided by 1000: 3.6e12 gives
    // 3.6e9.
    QCOMPARE(XWQViewerDialog::resultPoint(record), QPointF(3.6e9, 0.0));
    record.Result = 4.5;
    QCOMPARE(XWQViewerDialog::resultPoint(record).y(), 4.5);
}

void TestWQViewer::allDubiousGivesNoCurve()
{
    // All four nitrate results of well 990 are marked dubious.
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "UPDATE SampleResult SET IsDubious = 1 WHERE SampleResultID BETWEEN 99301 AND 99304")));
    selectOnly({ "990" });
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Nitrate as N"));
    QVERIFY(!viewer->findCurve(QStringLiteral("990"), true));
    viewer->cbShowDubiousData->setChecked(true);
    viewer->ShowDubiousDataClicked();
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"), true);
    QVERIFY(curve);
    // With dubious data shown, the curve gets all four results.
    QCOMPARE(curve->dataSize(), size_t(4));
}

void TestWQViewer::attentionMarkers_data()
{
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<QList<int>>("marked");
    // With role 17, the dubious result 99304 is marked as well as 99302; without role 17, nothing
    // is marked.
    QTest::newRow("role 17, the dubious result too") << QList<int>{ 11, 14, 17 } << QList<int>{ 99302, 99304 };
    QTest::newRow("without role 17") << QList<int>{ 11, 14 } << QList<int>{};
}

void TestWQViewer::attentionMarkers()
{
    QFETCH(QList<int>, roles);
    // The roles are set before the viewer opens.
    m_Service.app->m_UserData->m_RoleIDs = roles;
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "UPDATE SampleResult SET NeedAttention = 1 WHERE SampleResultID IN (99302, 99304)")));
    selectOnly({ "990" });
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Nitrate as N"));
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("990"), true);
    QVERIFY(curve);
    // The dubious result 99304 is not drawn, but its mark is.
    QVERIFY(!curve->m_SampleIds.contains(99304));
    QTEST(curve->m_Markers.keys(), "marked");
}

void TestWQViewer::reversedAxis_data()
{
    QTest::addColumn<QString>("analyte");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("total dissolved solids") << "Total dissolved solids" << true;
    QTest::newRow("arsenic") << "Arsenic" << false;
}

void TestWQViewer::reversedAxis()
{
    QFETCH(QString, analyte);
    QFETCH(bool, reversed);
    selectOnly({ "2" });
    auto viewer = openViewer();
    chooseAnalyte(*viewer, analyte);
    const QwtScaleDiv& left = viewer->m_WQPlot->axisScaleDiv(QwtPlot::yLeft);
    // Values 2 and 37 give an automatic range of 1 to 40 in steps of 2. For dissolved solids the
    // left axis runs from 40 down to 1, while the stored options keep 1 and 40.
    QCOMPARE(left.lowerBound(), reversed ? 40.0 : 1.0);
    QCOMPARE(left.upperBound(), reversed ? 1.0 : 40.0);
    const chartOptions& options = m_Data->m_QualityChartOptions;
    QCOMPARE(options.m_Y0, 1.0);
    QCOMPARE(options.m_Y1, 40.0);
    QCOMPARE(options.m_StepY, 2.0);
}

void TestWQViewer::emptyChartRanges()
{
    const int periodBefore = m_Service.app->m_TimePeriodID;
    // The first time period is used, and the guard restores the earlier one.
    m_Service.app->m_TimePeriodID = m_Service.app->m_DBTimePeriod.m_TimePeriods.first()->m_TimePeriodID;
    const auto restorePeriod = qScopeGuard([&] { m_Service.app->m_TimePeriodID = periodBefore; });
    selectOnly({});
    m_Data->m_QualityChartOptions.m_XRangeMode = 0;
    auto viewer = openViewer();
    viewer->UpdateAxisScales();
    const QwtScaleDiv& left = viewer->m_WQPlot->axisScaleDiv(QwtPlot::yLeft);
    // With no wells and no data, the left axis spans -1 to 1 and the bottom axis spans at least
    // 100 days.
    QCOMPARE(left.lowerBound(), -1.0);
    QCOMPARE(left.upperBound(), 1.0);
    const QwtScaleDiv& bottom = viewer->m_WQPlot->axisScaleDiv(QwtPlot::xBottom);
    QVERIFY(bottom.upperBound() - bottom.lowerBound() >= 100 * 86400.0);
}

void TestWQViewer::tenDaySpan()
{
    selectOnly({ "2" });
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Arsenic"));
    const double first = WellSeriesFixture::chartSeconds(QStringLiteral("2010-03-01 00:00:00"));
    const double last = WellSeriesFixture::chartSeconds(QStringLiteral("2010-03-11 00:00:00"));
    const QwtScaleDiv& bottom = viewer->m_WQPlot->axisScaleDiv(QwtPlot::xBottom);
    // The two samples are ten days apart, and each end is padded by 100.2 days.
    QCOMPARE(bottom.lowerBound(), first - 100.2 * 86400.0);
    QCOMPARE(bottom.upperBound(), last + 100.2 * 86400.0);
}

void TestWQViewer::symbolSizes()
{
    // The size option maps 2 to 9 and 3 to 13, so option 3 gives a 13 by 13 symbol.
    QCOMPARE(XWLViewerDialog::newSymbolSize(2), 9);
    QCOMPARE(XWLViewerDialog::newSymbolSize(3), 13);
    selectOnly({ "2" });
    m_Data->m_QualityChartOptions.m_SymbolSize = 3;
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Arsenic"));
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("2"), true);
    QVERIFY(curve && curve->symbol());
    QCOMPARE(curve->symbol()->size(), QSize(13, 13));
}

void TestWQViewer::picks_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<bool>("handled");
    // A pick from caller 1 is ignored; callers 0 and -1 make 990 the current well.
    QTest::newRow("caller 1 ignored") << 1 << false;
    QTest::newRow("caller 0") << 0 << true;
    QTest::newRow("caller -1") << -1 << true;
}

void TestWQViewer::picks()
{
    QFETCH(int, caller);
    QFETCH(bool, handled);
    selectOnly({ "2" });
    auto viewer = openViewer();
    viewer->WellPickedSlot(990, caller);
    QCOMPARE(viewer->m_CurrentWellID == QLatin1String("990"), handled);
}

void TestWQViewer::resultSortsNoValueFirst()
{
    selectOnly({ "990" });
    m_Data->m_QualityChartOptions.m_XRangeMode = 1;
    auto viewer = openViewer();
    chooseAnalyte(*viewer, QStringLiteral("Nitrate as N"));
    // Picking 990 fills the data table that the proxy sorts.
    viewer->WellPickedSlot(990, -1);
    QVERIFY(viewer->m_Proxy->rowCount() >= 3);
    viewer->m_Proxy->sort(GWQModel::ResultColumn, Qt::AscendingOrder);
    const auto resultAt = [&](int row) {
        return viewer->m_Proxy->data(viewer->m_Proxy->index(row, GWQModel::ResultColumn), Qt::EditRole).toDouble();
    };
    // Sorted ascending on the edit role, the two no-value results (-999999) come before the real
    // value 1.5.
    QCOMPARE(resultAt(0), -999999.0);
    QCOMPARE(resultAt(1), -999999.0);
    QCOMPARE(resultAt(2), 1.5);
}

void TestWQViewer::exportWithoutData()
{
    selectOnly({});
    auto viewer = openViewer();
    viewer->Export_Clicked();
    QCOMPARE(m_Prompts->messages.size(), 1);
    // With no wells chosen, export only shows a single "No data to be exported!" message.
    QCOMPARE(m_Prompts->messages.first().text, QStringLiteral("No data to be exported!"));
}

void TestWQViewer::viewerScreenshot()
{
    selectOnly({ "2", "9", "990" });
    m_Data->m_Wells["2"].GWQLineColor = Qt::red;
    m_Data->m_Wells["9"].GWQLineColor = Qt::darkGreen;
    QVERIFY(SqliteFile::exec(m_Service.valley(), QStringLiteral(
        "UPDATE SampleResult SET NeedAttention = 1 WHERE SampleResultID = 99602")));
    auto viewer = openViewer();
    viewer->resize(1100, 760);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    chooseAnalyte(*viewer, QStringLiteral("Arsenic"));
    viewer->WellPickedSlot(2, -1);
    viewer->m_TableTabs->m_TabWidget->setCurrentIndex(0);
    viewer->setPlotSize();
    // Waits until layout has widened the plot to within 22 pixels of the chart page before the
    // screenshot.
    QTRY_VERIFY(viewer->m_WQPlot->width() >= viewer->m_ChartPage->width() - 22);
    XPlotCurve* curve = viewer->findCurve(QStringLiteral("2"), true);
    QVERIFY(curve);
    // Only 99602 is marked on well 2's curve.
    QCOMPARE(curve->m_Markers.keys(), QList<int>{ 99602 });
    saveScreenshot(viewer, QStringLiteral("quality-viewer.png"));
}

QTEST_MAIN(TestWQViewer)
#include "tst_wqviewer.moc"
