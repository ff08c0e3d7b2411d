// The base of the NWIS series viewers: its form, the base answers of the operations a layer item
// calls, the site number of a control-table row, the data bounds over the listed and the two
// current curves, the curve removals (the zoomer let go first, series free to be drawn again),
// printing under "NWISViewer", and Escape.
#include "app/GAppData.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "framework/XDialogSettings.h"
#include "layers/nwis/NWISSeriesCurve.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISWellData.h"
#include "support/FakePrinterCatalog.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/TestTimeSeriesChart.h"

#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// A viewer without a layer, its chart (when asked for) in the chart tab.
class BareNWISViewer : public XNWISViewer
{
public:
    explicit BareNWISViewer(bool withChart)
        : XNWISViewer(nullptr, nullptr)
    {
        if (withChart) {
            chart = new TestTimeSeriesChart;
            // With a chart, the test chart becomes the viewer's m_Plot, so printing, saving and
            // the curve removals find a chart to work on; without one m_Plot stays null, and
            // printAndSave and removalsWithoutChart rely on that.
            ChartTabWidget->addTab(chart, QStringLiteral("Chart"));
            m_Plot = chart;
        }
    }
    // A curve of the samples on the chart (when there is one).
    XPlotCurve* curve(XPlotCurve* made, const QVector<QPointF>& samples)
    {
        // Curves are attached only when a chart exists, yet dataBounds works on a chartless viewer
        // and still expects the samples of unattached curves to count.
        made->setSamples(samples);
        if (chart)
            made->attach(chart);
        // The same pointer comes back, so callers can cast it back to the NWISSeriesCurve they
        // made.
        return made;
    }

    // Null unless the viewer was built with a chart; once added as a tab, the chart belongs to the
    // tab widget.
    TestTimeSeriesChart* chart = nullptr;
};

// Makes a daily-values series whose site is the given string and whose name is "Site " followed by
// it; callers own the result and keep it alive past the viewer.
NWISTimeSeries* nwisSeries(const QString& site)
{
    return new NWISTimeSeries(site, QStringLiteral("Site ") + site, QStringLiteral("72019"), QStringLiteral("00003"),
        NWISTimeSeries::DailyValues);
}

// Counts only plot curves, so markers and other chart items are left out of the count.
int curveCount(QwtPlot* plot)
{
    return plot->itemList(QwtPlotItem::Rtti_PlotCurve).size();
}

} // namespace

// One app data object serves every test; cleanup resets the current-period hook after each test so
// the period that dataBounds installs reaches no later test.
class TestNWISViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void form();
    void buttons_data();
    void buttons();
    void baseAnswers();
    void siteIdOfRow_data();
    void siteIdOfRow();
    void dataBounds_data();
    void dataBounds();
    void removeAllCurvesLetsSeriesBeDrawnAgain();
    void removeCurrentCurves();
    void removalsWithoutChart();
    void closingReleasesTheSeries();
    void printAndSave();
    void escapeKeepsTheViewerOpen();

private:
    std::unique_ptr<GAppData> m_AppData;
};

void TestNWISViewer::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    // Built once, after the application version is set, and kept until the test object goes.
    m_AppData = std::make_unique<GAppData>();
}

void TestNWISViewer::cleanup()
{
    // dataBounds sets a hook reporting 10000 to 20000 ms; clearing it here leaves later tests
    // without a current period.
    XViewerCurves::s_CurrentTimePeriod = nullptr;
}

void TestNWISViewer::form()
{
    BareNWISViewer viewer(false);
    QCOMPARE(viewer.objectName(), QStringLiteral("XNWISViewer"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Data Viewer"));
    QCOMPARE(viewer.size(), QSize(841, 599));
    QVERIFY(viewer.isSizeGripEnabled());
    QCOMPARE(viewer.font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(viewer.font().pointSize(), 9);
    QCOMPARE(viewer.labelAnalyte->text(), QStringLiteral("Parameter:"));
    QCOMPARE(viewer.cbProperty->minimumWidth(), 250);
    QCOMPARE(viewer.cbShowManualValues->text(), QStringLiteral("Show Manually Measured Values"));
    QCOMPARE(viewer.splitter->orientation(), Qt::Vertical);
    // The splitter is vertical, so widget 0 is the upper pane and widget 1 the lower one.
    QCOMPARE(viewer.splitter->widget(0), viewer.horizontalLayoutWidget);
    QCOMPARE(viewer.splitter->widget(1), viewer.horizontalLayoutWidget_2);
    // The chart tab is the viewer's to add; the sites come first.
    QCOMPARE(viewer.ChartTabWidget->tabPosition(), QTabWidget::West);
    // No tab is in the chart tab widget until BareNWISViewer adds one with withChart set.
    QCOMPARE(viewer.ChartTabWidget->count(), 0);
    QCOMPARE(viewer.DataTabWidget->tabPosition(), QTabWidget::West);
    QCOMPARE(viewer.DataTabWidget->count(), 2);
    QCOMPARE(viewer.DataTabWidget->tabText(0), QStringLiteral("Sites"));
    QCOMPARE(viewer.DataTabWidget->tabText(1), QStringLiteral("Data"));
    QCOMPARE(viewer.DataTabWidget->currentWidget(), viewer.siteTab);
    QCOMPARE(viewer.pControlTable->parentWidget(), viewer.siteTab);
    QCOMPARE(viewer.pDataTable->parentWidget(), viewer.dataTab);
    QCOMPARE(viewer.DataLabel->text(), QStringLiteral("TextLabel"));
    // A fresh viewer has no plot, no current daily or field curve and no layer data.
    QVERIFY(!viewer.m_Plot && !viewer.m_CurrentDailyCurve && !viewer.m_CurrentFieldCurve && !viewer.m_Data);

    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The screenshot is taken while the viewer is shown, before Close hides it.
    saveScreenshot(&viewer, QStringLiteral("nwis-viewer-base.png"));
    // Close accepts the dialog.
    QTest::mouseClick(viewer.buttonOk, Qt::LeftButton);
    // Pressing Close leaves the dialog accepted and hidden.
    QCOMPARE(viewer.result(), int(QDialog::Accepted));
    QVERIFY(!viewer.isVisible());
}

// An empty tool tip or shortcut means the button has none; each row names a button by its object
// name.
void TestNWISViewer::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("autoDefault");
    QTest::newRow("Pan To") << "pbPanto" << "&Pan To" << "Go to the selected well" << "Alt+P" << true;
    QTest::newRow("Zoom To") << "pbGoto" << "&Zoom To" << "Go to the selected well" << "Alt+Z" << true;
    QTest::newRow("Options") << "pbOptions" << "Options" << "Set plot options" << "" << true;
    QTest::newRow("More Actions") << "pbAction" << "More Actions" << "" << "" << false;
    QTest::newRow("Close") << "buttonOk" << "&Close" << "" << "Alt+C" << true;
}

void TestNWISViewer::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);
    QFETCH(bool, autoDefault);
    BareNWISViewer viewer(false);
    // The button is looked up by object name, so a renamed button fails at the QVERIFY below
    // rather than crashing.
    auto* button = viewer.findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->shortcut().toString(), shortcut);
    QCOMPARE(button->autoDefault(), autoDefault);
    // Only buttonOk is the default button, which is why Return closes the viewer in
    // escapeKeepsTheViewerOpen.
    QCOMPARE(button->isDefault(), name == QLatin1String("buttonOk"));
}

void TestNWISViewer::baseAnswers()
{
    BareNWISViewer viewer(false);
    const QString site = QStringLiteral("385700121420001");
    // RemoveSite answers false for a single site while RemoveSites answers true for a list holding
    // that site; every other query and edit answers false.
    QVERIFY(!viewer.RemoveSite(site));
    QVERIFY(viewer.RemoveSites({ site }));
    QVERIFY(!viewer.SetCurrentSiteCurves(site));
    QVERIFY(!viewer.PlotWell(site));
    QVERIFY(!viewer.AddSite(site));
    QVERIFY(!viewer.RemoveRowFromControlTable(site));
    QVERIFY(!viewer.SetCurrentRowOnControlTable(site));
    QVERIFY(!viewer.IsSiteInControlTable(site));
    // The rest do nothing in the base.
    viewer.AddSites({ site });
    viewer.RequestAllData();
    viewer.RequestData(site);
    viewer.PopulateControlTable();
    viewer.SetupControlTable();
    viewer.RemoveSitesAndRefresh({ site });
    viewer.UpdateChart();
    viewer.RefreshChart();
    // After all these calls the control table has no rows and no curve is listed, so none of the
    // base operations touches the form.
    QCOMPARE(viewer.pControlTable->rowCount(), 0);
    QVERIFY(viewer.m_Curves.isEmpty());
}

// Rows -1 and 3 lie outside the three-row table and row 1 has no item in the site column; all
// three give a null string.
void TestNWISViewer::siteIdOfRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("site");
    QTest::newRow("before the first row") << -1 << QString();
    QTest::newRow("first row") << 0 << "385700121420001";
    QTest::newRow("row without a site cell") << 1 << QString();
    QTest::newRow("last row") << 2 << "11447650";
    QTest::newRow("the row count") << 3 << QString();
}

void TestNWISViewer::siteIdOfRow()
{
    QFETCH(int, row);
    QFETCH(QString, site);
    BareNWISViewer viewer(false);
    QTableWidget* table = viewer.pControlTable;
    // Six columns and three rows are made before the items are placed.
    table->setColumnCount(6);
    table->setRowCount(3);
    table->setItem(0, XNWISViewer::SiteIdColumn, new QTableWidgetItem(QStringLiteral("385700121420001")));
    // Row 1's only item sits in column 0, and the test expects it not to be read as a site.
    table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("not the site column")));
    table->setItem(2, XNWISViewer::SiteIdColumn, new QTableWidgetItem(QStringLiteral("11447650")));
    QCOMPARE(viewer.siteIdOfRow(row), site);
}

void TestNWISViewer::dataBounds_data()
{
    using Samples = QVector<QPointF>;
    QTest::addColumn<Samples>("listed");
    QTest::addColumn<Samples>("rightAxis");
    QTest::addColumn<Samples>("daily");
    QTest::addColumn<Samples>("field");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRectF>("expected");   // left, top (largest y), right, bottom (smallest y) as coordinates

    // Builds the rect from its edge coordinates, so top can hold the largest y and bottom the
    // smallest, as the viewer reports them.
    auto rect = [](double left, double top, double right, double bottom) {
        QRectF r;
        r.setCoords(left, top, right, bottom);
        return r;
    };
    // The current period runs from 10 to 20 chart seconds.
    const Samples none;
    // Mode 1 with no curve gives all four edges as 0.
    QTest::newRow("mode 1 without curves") << none << none << none << none << 1 << rect(0, 0, 0, 0);
    // Mode 0 keeps the current period as the x range even when no sample sets a y range, leaving
    // top and bottom at 0.
    QTest::newRow("mode 0 without curves") << none << none << none << none << 0 << rect(10, 0, 20, 0);
    QTest::newRow("mode 0 with no sample in the period")
        << Samples { { 5, 3 }, { 25, 9 } } << none << none << none << 0 << rect(10, 0, 20, 0);
    QTest::newRow("mode 0 with both ends included")
        << Samples { { 10, 4 }, { 20, 8 }, { 21, 100 } } << none << none << none << 0 << rect(10, 8, 20, 4);
    QTest::newRow("mode 2 as mode 0")
        << Samples { { 9, -50 }, { 15, 6 } } << none << Samples { { 12, -2 } } << none << 2 << rect(10, 6, 20, -2);
    QTest::newRow("mode 1 over the listed and both current curves")
        << Samples { { 1, 5 }, { 2, 7 } } << Samples { { 0, 100 } } << Samples { { 3, -1 } } << Samples { { 4, 9 } }
        << 1 << rect(1, 9, 4, -1);
    QTest::newRow("mode 1 with only the field curve")
        << none << none << none << Samples { { 30, 2 }, { 40, 3 } } << 1 << rect(30, 3, 40, 2);
    // Mode 3 gives an all-zero rect even with a listed curve.
    QTest::newRow("mode 3") << Samples { { 1, 5 } } << none << none << none << 3 << rect(0, 0, 0, 0);
}

void TestNWISViewer::dataBounds()
{
    using Samples = QVector<QPointF>;
    QFETCH(Samples, listed);
    QFETCH(Samples, rightAxis);
    QFETCH(Samples, daily);
    QFETCH(Samples, field);
    QFETCH(int, mode);
    QFETCH(QRectF, expected);
    // The hook reports the period in milliseconds, while the expected x edges of 10 and 20 show
    // the bounds use the period divided by 1000.
    XViewerCurves::s_CurrentTimePeriod = [](double* startMs, double* endMs) {
        *startMs = 10000.0;
        *endMs = 20000.0;
        return true;
    };
    // No chart here, so every curve stays unattached.
    BareNWISViewer viewer(false);
    if (!listed.isEmpty())
        viewer.m_Curves << viewer.curve(new XPlotCurve(QStringLiteral("1")), listed);
    if (!rightAxis.isEmpty()) {
        XPlotCurve* right = viewer.curve(new XPlotCurve(QStringLiteral("2")), rightAxis);
        // Marked secondary, this curve is left out in mode 1, as the (0, 100) sample in that row
        // shows.
        right->m_Secondary = true;
        viewer.m_Curves << right;
    }
    // A null entry is passed over.
    viewer.m_Curves << nullptr;
    if (!daily.isEmpty())
        viewer.m_CurrentDailyCurve = viewer.curve(new XPlotCurve(QStringLiteral("3")), daily);
    if (!field.isEmpty())
        viewer.m_CurrentFieldCurve = viewer.curve(new XPlotCurve(QStringLiteral("3")), field);
    const QRectF bounds = viewer.GetDataBoundingRect(mode);
    QCOMPARE(bounds.left(), expected.left());
    QCOMPARE(bounds.right(), expected.right());
    QCOMPARE(bounds.top(), expected.top());
    QCOMPARE(bounds.bottom(), expected.bottom());
}

void TestNWISViewer::removeAllCurvesLetsSeriesBeDrawnAgain()
{
    std::unique_ptr<NWISTimeSeries> first(nwisSeries(QStringLiteral("1"))), second(nwisSeries(QStringLiteral("2")));
    BareNWISViewer viewer(true);
    // Building an NWISSeriesCurve marks its series as built and takes the series' site as its id.
    auto* a = static_cast<NWISSeriesCurve*>(viewer.curve(new NWISSeriesCurve(first.get()), { { 0, 1 }, { 1, 2 } }));
    auto* b = static_cast<NWISSeriesCurve*>(viewer.curve(new NWISSeriesCurve(second.get()), { { 0, 3 } }));
    QCOMPARE(a->m_Id, QStringLiteral("1"));
    QVERIFY(first->m_CurveBuilt && second->m_CurveBuilt);
    // A curve without a series and the picked site's black curve, which is not listed.
    viewer.m_Curves << a << b << viewer.curve(new XPlotCurve(QStringLiteral("3")), { { 0, 5 } });
    viewer.m_CurrentDailyCurve = viewer.curve(new XPlotCurve(QStringLiteral("4")), { { 0, 7 } });
    // A marker on a listed curve, which the removal is expected to take away.
    a->AddMarker(1, 0, 1, 1);
    XScrollZoomer* zoomer = viewer.chart->m_Zoomer;
    // The zoomer points at two listed curves, so the test can see that the removal clears these
    // pointers.
    zoomer->m_CurrentCurve = a;
    zoomer->m_SecondaryCurve = b;

    // Only listed curves go: the unlisted current daily curve stays and is the one curve left,
    // while every marker goes and both series are unmarked.
    viewer.RemoveAllCurves();
    QVERIFY(viewer.m_Curves.isEmpty());
    QVERIFY(!first->m_CurveBuilt && !second->m_CurveBuilt);
    QVERIFY(!zoomer->m_CurrentCurve && !zoomer->m_SecondaryCurve);
    QCOMPARE(curveCount(viewer.chart), 1);
    QCOMPARE(viewer.chart->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 0);
    QVERIFY(viewer.m_CurrentDailyCurve);
    // Drawn again: marked again.
    viewer.m_Curves << viewer.curve(new NWISSeriesCurve(first.get()), { { 0, 1 } });
    // The new curve marks the first series again.
    QVERIFY(first->m_CurveBuilt);
}

// Only the two current curves and their marker go; the listed curve stays attached and listed.
void TestNWISViewer::removeCurrentCurves()
{
    BareNWISViewer viewer(true);
    XPlotCurve* listed = viewer.curve(new XPlotCurve(QStringLiteral("1")), { { 0, 1 } });
    viewer.m_Curves << listed;
    viewer.m_CurrentDailyCurve = viewer.curve(new XPlotCurve(QStringLiteral("2")), { { 0, 2 }, { 1, 3 } });
    viewer.m_CurrentFieldCurve = viewer.curve(new XPlotCurve(QStringLiteral("2")), { { 0, 4 } });
    viewer.m_CurrentDailyCurve->AddMarker(7, 1, 3, 1);
    XScrollZoomer* zoomer = viewer.chart->m_Zoomer;
    // The zoomer points at both current curves, which RemoveCurrentCurves must clear along with
    // the viewer's own pointers.
    zoomer->m_CurrentCurve = viewer.m_CurrentDailyCurve;
    zoomer->m_SecondaryCurve = viewer.m_CurrentFieldCurve;

    viewer.RemoveCurrentCurves();
    QVERIFY(!viewer.m_CurrentDailyCurve && !viewer.m_CurrentFieldCurve);
    QVERIFY(!zoomer->m_CurrentCurve && !zoomer->m_SecondaryCurve);
    QCOMPARE(viewer.m_Curves, QList<XPlotCurve*>({ listed }));
    QCOMPARE(curveCount(viewer.chart), 1);
    QCOMPARE(viewer.chart->itemList(QwtPlotItem::Rtti_PlotMarker).size(), 0);
    // Again, with nothing left to remove.
    viewer.RemoveCurrentCurves();
    QCOMPARE(curveCount(viewer.chart), 1);
}

// Removals with m_Plot null still empty the list, clear the current curves and unmark the series.
void TestNWISViewer::removalsWithoutChart()
{
    std::unique_ptr<NWISTimeSeries> series(nwisSeries(QStringLiteral("1")));
    BareNWISViewer viewer(false);
    viewer.m_Curves << viewer.curve(new NWISSeriesCurve(series.get()), { { 0, 1 } });
    viewer.m_CurrentFieldCurve = viewer.curve(new XPlotCurve(QStringLiteral("1")), { { 0, 1 } });
    // The current curves go first, then the listed ones, with no chart to detach them from.
    viewer.RemoveCurrentCurves();
    viewer.RemoveAllCurves();
    QVERIFY(viewer.m_Curves.isEmpty() && !viewer.m_CurrentFieldCurve);
    QVERIFY(!series->m_CurveBuilt);
}

// The series outlives the viewer, so the test can look at it after the viewer is destroyed.
void TestNWISViewer::closingReleasesTheSeries()
{
    std::unique_ptr<NWISTimeSeries> series(nwisSeries(QStringLiteral("1")));
    {
        // The viewer ends with this block while its zoomer still points at the current daily
        // curve.
        BareNWISViewer viewer(true);
        viewer.m_Curves << viewer.curve(new NWISSeriesCurve(series.get()), { { 0, 1 } });
        viewer.m_CurrentDailyCurve = viewer.curve(new XPlotCurve(QStringLiteral("1")), { { 0, 1 } });
        viewer.chart->m_Zoomer->m_CurrentCurve = viewer.m_CurrentDailyCurve;
    }
    // The next viewer draws the series again.
    QVERIFY(!series->m_CurveBuilt);
}

void TestNWISViewer::printAndSave()
{
    // A catalog of one fake printer offering A4 as its only page size, so printing has a printer
    // to use.
    FakePrinterCatalog catalog({ { QStringLiteral("Office"), true, { QPageSize(QPageSize::A4) },
        QPageSize(QPageSize::A4) } });
    // Records every message and file request the viewer makes from here on.
    PromptRecorder prompts;
    // Without a chart neither prints nor asks for a file.
    {
        BareNWISViewer bare(false);
        bool opened = false;
        QObject scope;
        // Records whether any preview dialog opens and rejects it if one does; the handler is
        // given the local object scope.
        answerModal<PrintPreviewDialog>(&scope, [&opened](PrintPreviewDialog* preview) {
            opened = true;
            preview->reject();
        });
        bare.Print_Clicked();
        bare.Save_Clicked();
        // Waiting 30 ms lets a preview opened through the event loop still be seen before the
        // check.
        QTest::qWait(30);
        QVERIFY(!opened);
        QVERIFY(prompts.fileRequests.isEmpty());
    }

    BareNWISViewer viewer(true);
    // Two points five days apart, with x in seconds, so the printed image has something drawn.
    viewer.chart->addCurve(QStringLiteral("1"), { { 0, 20 }, { 5 * 86400.0, 60 } });
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QString name;
    QWidget* parent = nullptr;
    Qt::WindowFlags flags;
    QSize image;
    // Captures the preview's settings name, parent, window flags and image size, then closes it
    // with its own Close button.
    answerModal<PrintPreviewDialog>(this, [&](PrintPreviewDialog* preview) {
        name = preview->m_settingsName;
        parent = preview->parentWidget();
        flags = preview->windowFlags();
        image = preview->m_image.size();
        preview->pbClose->click();
    });
    viewer.Print_Clicked();
    QCOMPARE(name, QStringLiteral("NWISViewer"));
    QCOMPARE(parent, &viewer);
    QCOMPARE(int(flags), 0x800b003);
    // A non-empty image shows the chart was rendered into the preview.
    QVERIFY(!image.isEmpty());

    // Saving asks for a file; cancelled, nothing is written.
    viewer.Save_Clicked();
    // One request in all: the chartless Save earlier added none.
    QCOMPARE(prompts.fileRequests.size(), 1);
}

void TestNWISViewer::escapeKeepsTheViewerOpen()
{
    // Without a layer Escape has no download to stop; with one it stops the layer's.
    BareNWISViewer viewer(false);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // Escape with no layer data leaves the dialog shown.
    QTest::keyClick(&viewer, Qt::Key_Escape);
    QVERIFY(viewer.isVisible());
    // A well-data object starts with a retriever that has not been aborted.
    ZNWISWellData data;
    QVERIFY(data.m_Retriever && !data.m_Retriever->m_Aborted);
    viewer.m_Data = &data;
    QTest::keyClick(&viewer, Qt::Key_Escape);
    // With layer data, Escape aborts its retriever and still does not close the viewer.
    QVERIFY(data.m_Retriever->m_Aborted);
    QVERIFY(viewer.isVisible());
    // Cleared before data goes out of scope, so the viewer keeps no pointer to it.
    viewer.m_Data = nullptr;
    // Result 0 shows neither Escape press rejected or accepted the dialog.
    QCOMPARE(viewer.result(), 0);
    // Other keys keep the dialog's meaning: Enter presses Close.
    QTest::keyClick(&viewer, Qt::Key_Return);
    // Return presses the default Close button, accepting and hiding the dialog.
    QVERIFY(!viewer.isVisible());
    QCOMPARE(viewer.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestNWISViewer)
#include "tst_nwisviewer.moc"
