// The NWIS stream-flow viewer opened from a station layer in a shown main
// window: its form (one parameter, no manual-values box, its title and
// settings), flows in cfs or m^3/s in the data table, the curves and the
// axis title, the y axis growing upwards, the weeding of curves above 10
// points on devweb's short stations, the site's flow styles changed from the
// "Sites" table, the current site after a symbol choice, a station switched
// off selected from the map, the map navigation warnings, added sites
// downloaded alone, downloads stopped by closing, the workbook export from
// the "More Actions" menu, and a picture.
#include "NWISMapFixture.h"

#include "support/MenuProbe.h"
#include "support/NWISSeriesFixture.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "app/UnitFactor.h"
#include "charts/XColorPicker.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/XQwtWeedingCurveFitter.h"
#include "layers/nwis/NWISSeriesModel.h"
#include "layers/nwis/XNWISSeriesPlot.h"
#include "layers/nwis/XNWISSettingTable.h"
#include "layers/nwis/XNWISWFViewerDialog.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <qwt_scale_div.h>
#include <qwt_symbol.h>

namespace {

// Cubic feet per second in cubic metres per second.
constexpr double CfsToCubicMetres = 0.0283168;

const QString FlowCodes = QStringLiteral("00060,00061");

// Reads every row of one model column as display text, in row order; a model with no rows gives an
// empty list. The flow-unit checks compare this list with the formatted values expected in the
// data table.
QStringList modelColumn(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

// Scans the viewer's control table row by row, matching each row's site id. It returns -1 when the
// site has no row, so callers check for a row of at least 0 before they index the table.
int rowOf(const XNWISViewer& viewer, const QString& site)
{
    for (int row = 0; row < viewer.pControlTable->rowCount(); ++row) {
        if (viewer.siteIdOfRow(row) == site)
            return row;
    }
    return -1;
}

} // namespace

// Each private slot is a QtTest function. Every slot whose name ends in _data supplies named rows,
// and its partner runs once per row. init and cleanup wrap each run, and initTestCase and
// cleanupTestCase wrap the whole class.
class TestNWISWFViewer : public QObject, public NWISMapFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formFromTheMapMenu();
    void flowUnits_data();
    void flowUnits();
    void weedingAboveTenPoints_data();
    void weedingAboveTenPoints();
    void tableChangesOnlyTheFlowStyle_data();
    void tableChangesOnlyTheFlowStyle();
    void symbolChoiceKeepsTheCurrentSite();
    void stationSwitchedOffIsListedNotDrawn();
    void navigationWarnings_data();
    void navigationWarnings();
    void addedSitesAloneAreDownloaded();
    void closingStopsDownloads_data();
    void closingStopsDownloads();
    void exportInMetricUnits();
    void threeStations();

private:
    // Opens the flow viewer for an item through the fixture's generic NWIS viewer opener and
    // returns the dialog.
    XNWISWFViewerDialog* openViewer(XNWISItem* item);
    // The made-up station layer (A, B selected, C not) with daily means of A
    // and B stored, in its viewer.
    XNWISWFViewerDialog* openWithFlows(const QList<double>& a, const QList<double>& b);

    // Built once, after the fixture has started, around its devweb server m_Web. It lives for
    // every test function.
    std::unique_ptr<NWISSeriesFixture> m_Demo;
    // The station layer item of the running test. Tests that use openWithFlows read its sites and
    // series after the viewer opens.
    XNWISItem* m_Item = nullptr;
};

void TestNWISWFViewer::initTestCase()
{
    // The devweb fixture has to be running before m_Demo is built on its m_Web in the next line.
    startNWISFixture();
    m_Demo = std::make_unique<NWISSeriesFixture>(m_Web);
}

void TestNWISWFViewer::init()
{
    // Each test gets a newly shown main window, so nothing drawn by the previous test stays on
    // screen.
    openNWISWindow();
    // Unit system 1 gives values in cfs and 2 gives m^3/s, as the flowUnits rows show. Resetting
    // it here keeps a metric test from leaking into the next one.
    g_CurrentUser->m_UnitSystemID = 1;
    // This is the factor that flowUnits reads back from UnitFactor::flowRate under metric units.
    // Without it the metric rows there would see no factor.
    m_Service.app->m_DBUnitConversionTable.m_Factors.insert(qMakePair(16, 81), CfsToCubicMetres);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Drops the viewer's saved settings group, so geometry stored when an earlier test closed the
    // dialog cannot change this test's form.
    settings.remove(XDialogSettings::versionGroup(XNWISWFViewerDialog::settingsGroup()));
}

void TestNWISWFViewer::cleanup()
{
    // Clears the item pointer before the window closes, so the next test starts with no item from
    // this one.
    m_Item = nullptr;
    closeWindow();
}

void TestNWISWFViewer::cleanupTestCase()
{
    // Stops devweb once, after the last test function.
    stopNWISFixture();
}

XNWISWFViewerDialog* TestNWISWFViewer::openViewer(XNWISItem* item)
{
    return openNWISViewer<XNWISWFViewerDialog>(item);
}

XNWISWFViewerDialog* TestNWISWFViewer::openWithFlows(const QList<double>& a, const QList<double>& b)
{
    // A fresh made-up layer for each call. The two series below are stored in its data before the
    // viewer opens.
    m_Item = addMadeUpLayer(stationFolder(), *m_Demo);
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, a);
    storeNWISSeries(m_Item->m_NWISData, QStringLiteral("B"), QStringLiteral("00003"), NWISTimeSeries::DailyValues, b);
    return openViewer(m_Item);
}

void TestNWISWFViewer::formFromTheMapMenu()
{
    m_Item = addMadeUpLayer(stationFolder(), *m_Demo);
    // Turned on before opening. The checks below show that the flow form still hides the
    // manual-values box and asks for no field measurements.
    m_Item->m_NWISData->m_ChartOptions.m_ShowEDDMarks = true;
    const QString name = m_Item->m_NWISData->m_Name;
    // devweb keeps counting requests across tests, so this is a baseline. Only this opening's
    // request is checked, as before + 1.
    const int before = m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(QStringLiteral("A"), FlowCodes));

    // The station's map menu opens it.
    MenuProbe::whileOpen([](QMenu* menu) {
        // The probe runs this lambda when the map menu opens. A null menu leaves entry null, and
        // the failing QVERIFY then returns from the lambda before trigger is reached.
        QAction* entry = menu ? MenuProbe::findAction(menu, QStringLiteral("Stream Flow Time Series")) : nullptr;
        QVERIFY(entry);
        entry->trigger();
    });
    // Opening A's feature menu fires the probe above, which triggers the entry.
    m_Item->mapFeatureMenu(QStringLiteral("A"));
    // Lets the work queued by the triggered action run before the item's viewer pointer is read.
    QCoreApplication::processEvents();
    // A QPointer turns null when the dialog is deleted. The QTRY_VERIFY after closing relies on
    // that.
    QPointer<XNWISWFViewerDialog> viewer = qobject_cast<XNWISWFViewerDialog*>(m_Item->m_Viewer.data());
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Stream Flow Time Series [%1]").arg(name));
    // The form offers a single parameter, and its item data carries the flow code pair.
    QCOMPARE(viewer->cbProperty->count(), 1);
    QCOMPARE(viewer->cbProperty->currentText(), QStringLiteral("Stream flow"));
    QCOMPARE(viewer->cbProperty->currentData().toString(), FlowCodes);
    // The manual-values box is hidden, not unchecked; no field measurements are asked for.
    QVERIFY(viewer->cbShowManualValues->isChecked());
    QVERIFY(!viewer->cbShowManualValues->isVisible());
    QVERIFY(viewer->cbProperty->isVisible());
    // Requests are counted only once both series have settled, so A's daily-values request has
    // already been made.
    QVERIFY(seriesSettled(m_Item, 2));
    QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(QStringLiteral("A"), FlowCodes)), before + 1);
    // The hidden manual-values box leaves field measurements out, so their target is never
    // requested.
    QCOMPARE(m_Web.requestCount(NWISSeriesFixture::fieldMeasurementsTarget(QStringLiteral("A"), FlowCodes)), 0);
    // Export Data is the first action of the More Actions menu. exportInMetricUnits triggers it as
    // well.
    QCOMPARE(viewer->pbAction->menu()->actions().first()->text(), QStringLiteral("Export Data"));

    // Renamed: the title follows. Closed: the window settings go to its own group.
    auto* settings = qobject_cast<XNWISSettingTable*>(m_Item->m_SettingTable);
    QVERIFY(settings);
    // Editing the name cell of the layer's setting table retitles the open viewer straight away,
    // with no further call.
    settings->item(XNWISSettingTable::NameRow, 1)->setText(QStringLiteral("Valley streams"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Stream Flow Time Series [Valley streams]"));
    // A known width, so the stored value can be matched after closing.
    viewer->resize(910, 650);
    viewer->buttonOk->click();
    // The item drops its viewer pointer as soon as Ok is clicked. The dialog itself is polled
    // until it is deleted.
    QVERIFY(!m_Item->m_Viewer);
    QTRY_VERIFY(viewer.isNull());
    QSettings stored(XDialogSettings::fileName(), QSettings::IniFormat);
    // The geometry group name is fixed here, so it differs from the settingsGroup cleared in init.
    stored.beginGroup(XDialogSettings::versionGroup(QStringLiteral("XNWISWFViewerDialogGeometry")));
    QCOMPARE(stored.value(QStringLiteral("width")).toInt(), 910);
    QCOMPARE(stored.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
}

void TestNWISWFViewer::flowUnits_data()
{
    // The unit system to switch to, the y title stored before opening, the title after opening,
    // the title after PropertyChanged, the value column heading, the formatted table values and
    // the factor UnitFactor must report.
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("storedTitle");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("chosenTitle");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("factor");

    // Under cfs the values show as stored. The no-data value -999999 stays in the table as it is.
    QTest::newRow("cfs") << 1 << "Flow Rate [cfs]" << "Flow Rate [cfs]" << "Stream flow [cfs]"
                         << "Measured Value [cfs]" << QStringList { "100", "250.5", "-999999" } << 1.0;
    // A stored metric title under cfs is shown with the cfs label instead.
    QTest::newRow("cfs from a metric title") << 1 << "Flow Rate [m^3/sec]" << "Flow Rate [cfs]" << "Stream flow [cfs]"
                                             << "Measured Value [cfs]" << QStringList { "100", "250.5", "-999999" }
                                             << 1.0;
    // A title chosen under metric units would otherwise name m^3/s over values in cfs.
    QTest::newRow("cfs from a chosen metric title") << 1 << "Stream flow [m^3/s]" << "Stream flow [cfs]"
                                                    << "Stream flow [cfs]" << "Measured Value [cfs]"
                                                    << QStringList { "100", "250.5", "-999999" } << 1.0;
    // 100 × 0.0283168 = 2.83168 shows as "2.832", and 250.5 × 0.0283168 = 7.0933584 as "7.093".
    // The no-data value is not converted.
    QTest::newRow("m^3/s") << 2 << "Flow Rate [cfs]" << "Flow Rate [m^3/sec]" << "Stream flow [m^3/s]"
                           << "Measured Value [m^3/s]" << QStringList { "2.832", "7.093", "-999999" }
                           << CfsToCubicMetres;
    // A title already in the short metric label is kept unchanged under metric units.
    QTest::newRow("m^3/s title kept") << 2 << "Stream flow [m^3/s]" << "Stream flow [m^3/s]" << "Stream flow [m^3/s]"
                                      << "Measured Value [m^3/s]" << QStringList { "2.832", "7.093", "-999999" }
                                      << CfsToCubicMetres;
}

void TestNWISWFViewer::flowUnits()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, storedTitle);
    QFETCH(QString, shownTitle);
    QFETCH(QString, chosenTitle);
    QFETCH(QString, heading);
    QFETCH(QStringList, values);
    QFETCH(double, factor);

    // The unit system is set before the layer and viewer exist, so opening already uses it.
    g_CurrentUser->m_UnitSystemID = unitSystem;
    // value_or(0.0) turns a missing factor into 0, which matches neither 1.0 nor the metric
    // factor.
    QCOMPARE(UnitFactor::flowRate(UnitFactor::CubicFeetPerSecond, 1).value_or(0.0), factor);
    m_Item = addMadeUpLayer(stationFolder(), *m_Demo);
    ZNWISData* data = m_Item->m_NWISData;
    // The stored title is set before opening. The next comparison shows that opening rewrites the
    // option itself, not just the axis.
    data->m_ChartOptions.m_TitleY = storedTitle;
    storeNWISSeries(data, QStringLiteral("A"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        { 100.0, 250.5, -999999.0 });
    XNWISWFViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    QCOMPARE(data->m_ChartOptions.m_TitleY, shownTitle);
    QCOMPARE(viewer->m_SeriesPlot->axisTitle(QwtPlot::yLeft).text(), shownTitle);

    // The curve leaves out the no-data value and is drawn in the user's unit.
    const QList<XPlotCurve*> curves = nwisSiteCurves(*viewer, QStringLiteral("A"));
    QCOMPARE(curves.size(), 1);
    // Two of three samples remain: 100 and 250.5 are kept and -999999 is dropped. Sample 1 is
    // therefore 250.5 × factor, for example 7.0933584 under metric.
    QCOMPARE(curves.first()->dataSize(), size_t(2));
    QCOMPARE(curves.first()->sample(1).y(), 250.5 * factor);
    // Fills the data table for A. The table keeps the no-data row that the curve leaves out.
    viewer->PopulateData(QStringLiteral("A"), true);
    QCOMPARE(viewer->m_Model->headerData(NWISSeriesModel::ValueColumn, Qt::Horizontal).toString(), heading);
    QCOMPARE(modelColumn(*viewer->m_Model, NWISSeriesModel::ValueColumn), values);

    // The parameter's title takes the short metric label; the axis grows upwards.
    viewer->PropertyChanged();
    QCOMPARE(data->m_ChartOptions.m_TitleY, chosenTitle);
    QCOMPARE(data->m_ChartOptions.m_ExtraText, FlowCodes);
    // Replots so the axis scale division reflects the current options before they are compared.
    viewer->m_SeriesPlot->replot();
    const QwtScaleDiv& left = viewer->m_SeriesPlot->axisScaleDiv(QwtPlot::yLeft);
    // A lower bound below the upper one means the y axis is not inverted.
    QVERIFY(left.lowerBound() < left.upperBound());
    QVERIFY(data->m_ChartOptions.m_Y0 < data->m_ChartOptions.m_Y1);
    // The stored chart range follows the drawn axis, so its lower end equals the axis's lower
    // bound.
    QCOMPARE(data->m_ChartOptions.m_Y0, left.lowerBound());
}

void TestNWISWFViewer::weedingAboveTenPoints_data()
{
    // The station column indexes the two short stations. Ten points are drawn as they are, and
    // eleven get the weeding fitter.
    QTest::addColumn<int>("station");   // of devweb's short stations
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("weeded");
    QTest::newRow("ten values: every point") << 0 << 10 << false;
    QTest::newRow("eleven values: weeded") << 1 << 11 << true;
}

void TestNWISWFViewer::weedingAboveTenPoints()
{
    QFETCH(int, station);
    QFETCH(int, points);
    QFETCH(bool, weeded);

    const QStringList stations = m_Demo->shortFlowStations();
    // Exactly two short stations are expected, so both indexes 0 and 1 exist.
    QCOMPARE(stations.size(), 2);
    m_Item = addDemoLayer(stationFolder(), *m_Demo, { stations.at(station) });
    XNWISWFViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // Three statistics of the daily discharge, downloaded from devweb.
    QVERIFY(seriesSettled(m_Item, 3));
    QCOMPARE(viewer->m_Curves.size(), 3);
    for (const XPlotCurve* curve : viewer->m_Curves) {
        // The data size equals the point count even when weeded. The fitter works when the curve
        // is drawn and leaves the stored samples alone.
        QCOMPARE(curve->dataSize(), size_t(points));
        QCOMPARE(curve->testCurveAttribute(QwtPlotCurve::Fitted), weeded);
        QCOMPARE(dynamic_cast<const XQwtWeedingCurveFitter*>(curve->curveFitter()) != nullptr, weeded);
    }
}

void TestNWISWFViewer::tableChangesOnlyTheFlowStyle_data()
{
    QTest::addColumn<int>("column");
    // Each row edits one column of A's row in the Sites table.
    QTest::newRow("On") << int(XNWISSeriesViewer::OnColumn);
    QTest::newRow("Line Color") << int(XNWISSeriesViewer::LineColorColumn);
    QTest::newRow("Symbol") << int(XNWISSeriesViewer::SymbolColumn);
    QTest::newRow("Symbol Color") << int(XNWISSeriesViewer::SymbolColorColumn);
}

void TestNWISWFViewer::tableChangesOnlyTheFlowStyle()
{
    QFETCH(int, column);
    XNWISWFViewerDialog* viewer = openWithFlows(risingValues(10.0, 20), risingValues(20.0, 20));
    QVERIFY(viewer);
    // A copy of A's site before the edit. The level-viewer fields are compared against it at the
    // end.
    const NWISSite before = m_Item->m_NWISData->m_Sites.value(QStringLiteral("A"));
    const int row = rowOf(*viewer, QStringLiteral("A"));
    QVERIFY(row >= 0);
    const QColor red(Qt::darkRed);

    // As the user edits the cell: the pickers report their colour, the others their value.
    if (column == XNWISSeriesViewer::LineColorColumn || column == XNWISSeriesViewer::SymbolColorColumn) {
        // The colour columns hold an XColorPicker cell widget. setColor stands for the user's
        // choice.
        auto* picker = qobject_cast<XColorPicker*>(viewer->pControlTable->cellWidget(row, column));
        QVERIFY(picker);
        picker->setColor(red);
    } else {
        // "0" unchecks On, and "4" is the symbol index that the symbol row checks below.
        viewer->pControlTable->item(row, column)
            ->setData(Qt::EditRole, column == XNWISSeriesViewer::OnColumn ? QStringLiteral("0") : QStringLiteral("4"));
    }

    // Read after the edit, by reference, so it shows what the table wrote into the layer data.
    const NWISSite& after = m_Item->m_NWISData->m_Sites[QStringLiteral("A")];
    // A's curve, looked up with the flag set to false; it is null once On has been switched off.
    XPlotCurve* main = viewer->FindSiteCurve(QStringLiteral("A"), false);
    switch (column) {
    case XNWISSeriesViewer::OnColumn:
        QCOMPARE(after.m_FlowCurveShown, 0);
        QVERIFY(!main);
        break;
    case XNWISSeriesViewer::LineColorColumn:
        QCOMPARE(after.m_FlowCurveColor, red);
        QVERIFY(main);
        QCOMPARE(main->pen().color(), red);
        break;
    case XNWISSeriesViewer::SymbolColumn:
        QCOMPARE(after.m_FlowSymbol, 4);
        QVERIFY(main && main->symbol());
        // The stored index 4 maps to the curve's style through toQwtSymbolStyle.
        QCOMPARE(main->symbol()->style(), QwtSymbol::Style(XDataViewerDialog::toQwtSymbolStyle(4)));
        break;
    default:
        QCOMPARE(after.m_FlowSymbolColor, red);
        QVERIFY(main && main->symbol());
        QCOMPARE(main->symbol()->brush().color(), red);
    }
    // The level viewer's style of the site stays as it was.
    QCOMPARE(after.m_GWLCurveShown, before.m_GWLCurveShown);
    QCOMPARE(after.m_GWLCurveColor, before.m_GWLCurveColor);
    QCOMPARE(after.m_GWLSymbol, before.m_GWLSymbol);
    QCOMPARE(after.m_GWLSymbolColor, before.m_GWLSymbolColor);
}

void TestNWISWFViewer::symbolChoiceKeepsTheCurrentSite()
{
    XNWISWFViewerDialog* viewer = openWithFlows(risingValues(10.0, 20), risingValues(20.0, 20));
    QVERIFY(viewer);
    // The zoomer is kept so its current curve can be compared after the redraw.
    XScrollZoomer* zoomer = viewer->m_SeriesPlot->m_Zoomer;
    // A is the first row; every row's curves are drawn again, B's last.
    m_Item->FeaturePicked(QStringLiteral("A"), -1);
    QCOMPARE(viewer->m_CurrentSiteID, QStringLiteral("A"));

    PromptRecorder prompts;
    // The queued answer "Star" is taken by the header's symbol prompt. The check below shows that
    // it gives the style of index 4.
    prompts.itemAnswers << QStringLiteral("Star");
    viewer->ControlTableHeaderClicked(XNWISSeriesViewer::SymbolColumn);
    XPlotCurve* main = viewer->FindSiteCurve(QStringLiteral("A"), false);
    QVERIFY(main && main->symbol());
    QCOMPARE(main->symbol()->style(), QwtSymbol::Style(XDataViewerDialog::toQwtSymbolStyle(4)));
    // Even though B's curves are drawn last, the zoomer still follows A's curve.
    QCOMPARE(zoomer->m_CurrentCurve, main);
    // Drawn on top: the last item of the chart.
    QCOMPARE(viewer->m_SeriesPlot->itemList(QwtPlotItem::Rtti_PlotCurve).last(), main);
}

void TestNWISWFViewer::stationSwitchedOffIsListedNotDrawn()
{
    XNWISWFViewerDialog* viewer = openWithFlows(risingValues(10.0, 20), risingValues(20.0, 20));
    QVERIFY(viewer);
    ZNWISData* data = m_Item->m_NWISData;
    // C's series is stored after the viewer has opened, so C has no row until it is selected.
    storeNWISSeries(data, QStringLiteral("C"), QStringLiteral("00003"), NWISTimeSeries::DailyValues,
        risingValues(30.0, 20));
    // C's flow curves are off; its level switch is on, as it always is for a station.
    data->m_Sites[QStringLiteral("C")].m_FlowCurveShown = 0;

    // "Select Station" from C's map menu: a row with "On" unchecked, no curve.
    m_Item->m_MenuSiteID = QStringLiteral("C");
    // SelectSite acts on m_MenuSiteID, so that has to be set first.
    m_Item->SelectSite();
    const int row = rowOf(*viewer, QStringLiteral("C"));
    QVERIFY(row >= 0);
    QCOMPARE(viewer->pControlTable->item(row, XNWISSeriesViewer::OnColumn)->checkState(), Qt::Unchecked);
    QVERIFY(nwisSiteCurves(*viewer, QStringLiteral("C")).isEmpty());
    // C counts as selected in the data even though it has no curve.
    QVERIFY(data->IsSiteSelected(QStringLiteral("C")));

    // Switched on in the table, its curve comes.
    viewer->pControlTable->item(row, XNWISSeriesViewer::OnColumn)->setData(Qt::EditRole, QStringLiteral("1"));
    // Checking On in the table draws exactly one curve for C.
    QCOMPARE(nwisSiteCurves(*viewer, QStringLiteral("C")).size(), 1);
}

void TestNWISWFViewer::navigationWarnings_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::newRow("Zoom To") << true;
    QTest::newRow("Pan To") << false;
}

void TestNWISWFViewer::navigationWarnings()
{
    QFETCH(bool, zoom);
    m_Item = addMadeUpLayer(stationFolder(), *m_Demo);
    XNWISWFViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    PromptRecorder prompts;
    // With no current site, both buttons have nothing to go to.
    viewer->m_CurrentSiteID.clear();
    (zoom ? viewer->pbGoto : viewer->pbPanto)->click();
    // Each button gives exactly one prompt, with this text.
    QCOMPARE(prompts.texts(), QStringList { "Pick a site first!" });
}

void TestNWISWFViewer::addedSitesAloneAreDownloaded()
{
    // Four daily-values stations of ST. The last two are left unselected below.
    const QStringList stations = m_Demo->sites(QStringLiteral("ST"), QStringLiteral("dv"), 4);
    QCOMPARE(stations.size(), 4);
    m_Item = addDemoLayer(stationFolder(), *m_Demo, stations);
    for (const QString& id : stations.mid(2))
        m_Item->m_NWISData->m_Sites[id].m_Selected = false;
    // Baselines for each station's request count. devweb keeps counting across tests.
    QList<int> before;
    for (const QString& id : stations)
        before << m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(id, FlowCodes));
    // The first station's download fails: it stays selected without series.
    QVERIFY(m_Web.injectFault(NWISSeriesFixture::dailyValuesTarget(stations.first(), FlowCodes) + QStringLiteral(" error 1")));
    XNWISWFViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // Of the two selected stations the first fails, so three series means the second station's
    // three statistics.
    QVERIFY(seriesSettled(m_Item, 3));
    // The failed station still has its row.
    QCOMPARE(viewer->pControlTable->rowCount(), 2);

    // The rubber band over every station selects the other two: only they are asked for.
    m_Item->selectSites(-1e9, 1e9, -1e9, 1e9);
    // Nine series: the three stations with data give three statistics each, and the first still
    // has none.
    QVERIFY(seriesSettled(m_Item, 9));
    QCOMPARE(viewer->pControlTable->rowCount(), 4);
    QCOMPARE(viewer->m_Curves.size(), 9);
    for (int i = 0; i < stations.size(); ++i)
        QCOMPARE(m_Web.requestCount(NWISSeriesFixture::dailyValuesTarget(stations.at(i), FlowCodes)), before.at(i) + 1);
    // Removes the injected fault so later tests download normally.
    QVERIFY(m_Web.injectFault(QStringLiteral("clear")));
}

void TestNWISWFViewer::closingStopsDownloads_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Close button") << true;
    QTest::newRow("window frame") << false;
}

void TestNWISWFViewer::closingStopsDownloads()
{
    QFETCH(bool, closeButton);
    // value(0) gives an empty id if devweb has no such station.
    const QString station = m_Demo->sites(QStringLiteral("ST"), QStringLiteral("dv"), 1).value(0);
    const QString target = NWISSeriesFixture::dailyValuesTarget(station, FlowCodes);
    // devweb holds the answer for this target back, so the request is still open when the viewer
    // closes.
    QVERIFY(m_Web.injectFault(target + QStringLiteral(" delay 1 1000")));
    m_Item = addDemoLayer(stationFolder(), *m_Demo, { station });
    const int before = m_Web.requestCount(target);
    QPointer<XNWISWFViewerDialog> viewer = openViewer(m_Item);
    QVERIFY(viewer);
    // The request has reached devweb, which holds its answer back.
    QTRY_COMPARE(m_Web.requestCount(target), before + 1);
    // Taken before closing so its pending count can be read afterwards.
    const NWISTimeSeriesRetriever* retriever = m_Item->m_NWISData->m_Retriever;
    QCOMPARE(retriever->m_Pending, 1);

    if (closeButton)
        viewer->buttonOk->click();
    else
        viewer->close();
    QTRY_VERIFY(viewer.isNull());
    QVERIFY(!m_Item->m_Viewer);
    // Closing by either route drops the open request.
    QCOMPARE(retriever->m_Pending, 0);
    // Past devweb's delay nothing has been stored.
    QTest::qWait(1500);
    // No series is stored even after devweb has answered.
    QVERIFY(m_Item->m_NWISData->m_Series.isEmpty());
}

void TestNWISWFViewer::exportInMetricUnits()
{
    // Metric units, so the workbook holds m^3/s values.
    g_CurrentUser->m_UnitSystemID = 2;
    // A has three rising flows starting at 100, and B has two flat ones.
    XNWISWFViewerDialog* viewer = openWithFlows(risingValues(100.0, 3), flatValues(3.0, 2));
    QVERIFY(viewer);
    const QList<QAction*> actions = viewer->pbAction->menu()->actions();
    QCOMPARE(actions.first()->text(), QStringLiteral("Export Data"));

    UrlRecorder desktop;
    PromptRecorder prompts;
    QTemporaryDir dir;
    // The chosen name has no extension; ".xlsx" is added to it.
    prompts.fileAnswers.enqueue(dir.filePath(QStringLiteral("flows")));
    actions.first()->trigger();
    const QString saved = dir.filePath(QStringLiteral("flows.xlsx"));
    // The saved workbook is opened through the desktop exactly once.
    QCOMPARE(desktop.urls, QList<QUrl>({ QUrl::fromLocalFile(saved) }));
    XlsxReadBack book;
    QVERIFY(book.open(saved));
    // A Sites sheet comes first, then one sheet per site in row order.
    QCOMPARE(book.sheetNames(), QStringList({ "Sites", "A", "B" }));
    const int a = book.sheetIndex(QStringLiteral("A"));
    // In the read-back cells, "t:" marks text and "n:" marks numbers.
    QCOMPARE(book.row(a, 0), QStringList({ "t:Stream flow [m^3/s]" }));
    QCOMPARE(book.row(a, 7).value(1), QStringLiteral("t:Stream flow [m^3/s]"));
    // 100, 101 and 102 cfs in cubic metres per second, to three decimals.
    QCOMPARE(book.rows(a).size(), 7 + 3);
    QCOMPARE(book.row(a, 8).value(1), QStringLiteral("n:2.832"));
    // 101 × 0.0283168 = 2.8599968 rounds to 2.860 and is written as "2.86". 102 × 0.0283168 =
    // 2.8883136 is written as "2.888".
    QCOMPARE(book.row(a, 9).value(1), QStringLiteral("n:2.86"));
    QCOMPARE(book.row(a, 10).value(1), QStringLiteral("n:2.888"));
}

void TestNWISWFViewer::threeStations()
{
    const QStringList stations = m_Demo->sites(QStringLiteral("ST"), QStringLiteral("dv"), 3);
    m_Item = addDemoLayer(stationFolder(), *m_Demo, stations);
    // Each station in its own colours, one with a symbol on its daily means.
    const QList<QColor> lines { QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44) };
    // Colours go to the sites in the iteration order of m_Sites. Only the third site gets symbol
    // 1.
    int i = 0;
    for (NWISSite& site : m_Item->m_NWISData->m_Sites) {
        site.m_FlowCurveColor = lines.at(i);
        site.m_FlowSymbolColor = lines.at(i).lighter(150);
        site.m_FlowSymbol = i == 2 ? 1 : 0;
        ++i;
    }
    XNWISWFViewerDialog* viewer = openViewer(m_Item);
    QVERIFY(viewer);
    viewer->resize(1100, 760);
    // Nine series means three statistics for each of the three stations, all downloaded before the
    // picture.
    QVERIFY(seriesSettled(m_Item, 9));
    // Makes the site of the second table row current, so the picture shows a picked station.
    m_Item->FeaturePicked(viewer->siteIdOfRow(1), -1);
    // The first tab is shown so it is the one in the picture.
    viewer->DataTabWidget->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(viewer->m_Curves.size(), 9);
    saveScreenshot(viewer, QStringLiteral("nwis-wf-viewer.png"));
}

QTEST_MAIN(TestNWISWFViewer)
#include "tst_nwiswfviewer.moc"
