/*
 * Drives the chart panel widget through its public calls, plus a subclass that opens up the
 * chart's own plot items. The tests cover layout by chart kind, the measurement-method combo,
 * adding graphs and stacked bars, selection by click and by name, the threshold line, the hover
 * text and cursor line, axis-bound drag and zoom, x-range sync, data bounds and the data-table
 * dialog. Tests that map data to pixels use shownChart, which gives the plot real geometry.
 * initTestCase installs a global application data object and a no-wait retry hook for the whole
 * run, and init deletes the dialog settings file so saved table layouts do not carry from one test
 * to the next.
 */
#include "app/GAppData.h"
#include "app/MapCursors.h"
#include "app/ProgramGlobals.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"
#include "charts/XChart.h"
#include "charts/XEnum.h"
#include "framework/XDialogSettings.h"
#include "service/ServiceAttempt.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaEnum>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QTest>

#include <qcustomplot.h>

#include <cfloat>
#include <ctime>
#include <memory>

// Declared so QSignalSpy can store the XChart* argument of MeasurementMethodChangedSignal;
// measurementMethodCombo also registers it at run time.
Q_DECLARE_METATYPE(XChart*)

namespace {
// Gives the tests the chart's own plot items.
class ProbeChart : public XChart
{
public:
    using XChart::XChart;
    using XChart::m_HoverText;
    using XChart::m_ThresholdCaption;
    using XChart::m_ThresholdLine;
    using XChart::m_VerticalLine;
};

// The chart is resized, shown and replotted so that its axis rectangle has real geometry; without
// this, coordToPixel and pixelToCoord would give meaningless pixels for clicks and hovers.
std::unique_ptr<ProbeChart> shownChart(XEnum::ChartType type = XEnum::ctGWL,
    const QMap<QString, QString>& methods = QMap<QString, QString>())
{
    auto chart = std::make_unique<ProbeChart>(nullptr, type, methods);
    chart->resize(640, 320);
    chart->show();
    chart->m_Plot->replot();
    return chart;
}

// Turns key/value pairs into the point list that AddGraph and AddBars take, keeping the given
// order.
QList<ZPoint2D> points(const QList<QPair<double, double>>& keyValues)
{
    QList<ZPoint2D> result;
    for (const auto& keyValue : keyValues)
        result.append(ZPoint2D(keyValue.first, keyValue.second));
    return result;
}

// Rounds to whole pixels because mouse events take integer positions; clicks land within half a
// pixel of the data point.
QPoint pixelOf(XChart* chart, double key, double value)
{
    return QPoint(qRound(chart->m_Plot->xAxis->coordToPixel(key)), qRound(chart->m_Plot->yAxis->coordToPixel(value)));
}

// Sends the move straight to the widget so that held buttons can be given, which a drag needs; the
// event's own button is NoButton, as in any move.
void moveMouse(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Each stack of bars listed from its base up, e.g. "C>B>A".
QStringList stacks(XChart* chart)
{
    // Starts only from bars with nothing below them, the bases, and walks barAbove to the top;
    // sorting makes the result independent of the bars map order.
    QStringList result;
    for (QCPBars* bars : chart->GetBarsMap()) {
        if (bars->barBelow())
            continue;
        QStringList names;
        for (QCPBars* level = bars; level; level = level->barAbove())
            names.append(level->objectName());
        result.append(names.join('>'));
    }
    result.sort();
    return result;
}

// Seconds since the epoch as a double, the unit the date-time x axis uses.
double secondsOf(const QDateTime& utc)
{
    return utc.toMSecsSinceEpoch() / 1000.0;
}

// Moves a range so that the coordinate at the given pixel becomes target.
void alignAxisAt(QCPAxis* axis, double pixel, double target)
{
    // Shifts the range without changing its size. Example: if the pixel shows 40 and the target is
    // 100, the range moves by +60.
    axis->setRange(axis->range() + (target - axis->pixelToCoord(pixel)));
}
} // namespace

class TestChartPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void enumNames_data();
    void enumNames();

    void layoutByKind_data();
    void layoutByKind();
    void measurementMethodCombo();

    void addGraph();
    void addGraphRefusals();
    void addBarsStyle();
    void barStacking_data();
    void barStacking();
    void clickSelectsGraph();
    void clickSelectsBars();
    void selectByName();
    void removingCurrentPlottables();

    void thresholdLine();
    void thresholdRemoval_data();
    void thresholdRemoval();
    void loadThreshold();

    void hoverTextInLocalTime_data();
    void hoverTextInLocalTime();
    void hoverValueText();
    void hoverPlacement_data();
    void hoverPlacement();
    void hoverGoesWhenMouseLeaves();
    void cursorLine();
    void dragCursor();
    void dragAndZoomFollowSelectedAxis_data();
    void dragAndZoomFollowSelectedAxis();

    void destroyedAfterItemsWentAway();
    void syncedRanges();
    void dataBounds();
    void dataTable();
    void resizeSignals();

private:
    // Owns the global application data for the whole run; g_AppData points at it until
    // cleanupTestCase.
    std::unique_ptr<GAppData> m_AppData;
};

void TestChartPanel::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    m_AppData = std::make_unique<GAppData>();
    // Charts read the global object, e.g. the drag cursors checked in dragCursor.
    g_AppData = m_AppData.get();
    // Charts ask the data service for thresholds; none runs here, so the
    // failed attempts must not wait between tries.
    ServiceAttempt::setWait([](int) {});
}

void TestChartPanel::cleanupTestCase()
{
    // The global pointer is cleared before the object it points to is destroyed, and the retry
    // wait is reset.
    g_AppData = nullptr;
    m_AppData.reset();
    ServiceAttempt::setWait(nullptr);
}

void TestChartPanel::init()
{
    // Saved table layouts would otherwise carry from one test to the next; dataTable writes its
    // own before it checks the restored layout.
    QFile::remove(XDialogSettings::fileName());
}

void TestChartPanel::enumNames_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    // valueToKey gives null for a value without a key, which fromLatin1 turns into an empty
    // string, so gaps such as interval 5 and chart 9 expect "".
    QTest::newRow("undefined interval") << QByteArray("TimeInterval") << 0 << "Undefined";
    QTest::newRow("six-hourly keeps its underscore") << QByteArray("TimeInterval") << 8 << "Six_Hourly";
    QTest::newRow("annual") << QByteArray("TimeInterval") << 64 << "Annual";
    QTest::newRow("interval 5 has no name") << QByteArray("TimeInterval") << 5 << "";
    QTest::newRow("quality chart") << QByteArray("ChartType") << 1 << "ctGWQ";
    QTest::newRow("well efficiency") << QByteArray("ChartType") << 3 << "ctWellEfficiency";
    QTest::newRow("count is named") << QByteArray("ChartType") << 8 << "count";
    QTest::newRow("chart 9 has no name") << QByteArray("ChartType") << 9 << "";
    QTest::newRow("data type") << QByteArray("DataTypes") << 8 << "DT_uniqueidentifier";
    QTest::newRow("editor type") << QByteArray("EditorTypes") << 9 << "ET_ReadOnlyColorSelector";
}

void TestChartPanel::enumNames()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(int, value);
    QFETCH(QString, name);
    const QMetaObject& meta = XEnum::staticMetaObject;
    // The enumerations must be registered in XEnum's meta-object, or indexOfEnumerator returns -1.
    const int index = meta.indexOfEnumerator(enumeration.constData());
    QVERIFY(index >= 0);
    QVERIFY(!meta.enumerator(index).isFlag());
    QCOMPARE(QString::fromLatin1(meta.enumerator(index).valueToKey(value)), name);
}

void TestChartPanel::layoutByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasMethods");
    QTest::addColumn<QString>("kindName");
    QTest::newRow("levels") << int(XEnum::ctGWL) << false << "ctGWL";
    // Only the two quality kinds get a measurement-method row; every kind is given one method, so
    // the others show that a method list alone does not add the row.
    QTest::newRow("groundwater quality") << int(XEnum::ctGWQ) << true << "ctGWQ";
    QTest::newRow("production") << int(XEnum::ctGWP) << false << "ctGWP";
    QTest::newRow("surface-water quality") << int(XEnum::ctSWQ) << true << "ctSWQ";
    QTest::newRow("flow") << int(XEnum::ctSWF) << false << "ctSWF";
    QTest::newRow("custom") << int(XEnum::ctCustom) << false << "ctCustom";
}

void TestChartPanel::layoutByKind()
{
    QFETCH(int, type);
    QFETCH(bool, hasMethods);
    QFETCH(QString, kindName);
    ProbeChart chart(nullptr, XEnum::ChartType(type), {{"1", "Grab"}});
    QCOMPARE(chart.m_Type, XEnum::ChartType(type));
    // Defaults: -999999.0 as the no-data threshold, interval 3, and no current graph or bars.
    QCOMPARE(chart.m_MCL, -999999.0);
    QCOMPARE(chart.m_Interval, 3);
    QVERIFY(!chart.m_CurrentGraph && !chart.m_CurrentBars);

    QCOMPARE(chart.Layout->objectName(), QStringLiteral("Layout"));
    QCOMPARE(chart.Frame->objectName(), QStringLiteral("Frame"));
    QCOMPARE(chart.Frame->frameShape(), QFrame::StyledPanel);
    QCOMPARE(chart.m_Plot->objectName(), QStringLiteral("XQCustomPlot"));
    QCOMPARE(chart.m_Plot->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(chart.m_Plot->minimumSize(), QSize(0, 120));

    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    chart.FrameLayout->getItemPosition(chart.FrameLayout->indexOf(chart.m_Plot), &row, &column, &rowSpan, &columnSpan);
    // The method row takes row 0 when it exists and pushes the plot to row 1.
    QCOMPARE(row, hasMethods ? 1 : 0);
    QCOMPARE(chart.cbMeasurementMethod != nullptr, hasMethods);
    auto* label = chart.findChild<QLabel*>(QStringLiteral("labelMeasurementMethod"));
    QCOMPARE(label != nullptr, hasMethods);
    if (hasMethods) {
        QCOMPARE(label->text(), QStringLiteral("   Measurement Method:"));
        QCOMPARE(chart.cbMeasurementMethod->objectName(), QStringLiteral("cbMeasurementMethod"));
    }

    const QCP::Interactions interactions = chart.m_Plot->interactions();
    QVERIFY(interactions.testFlag(QCP::iRangeDrag) && interactions.testFlag(QCP::iRangeZoom));
    QVERIFY(interactions.testFlag(QCP::iSelectPlottables) && interactions.testFlag(QCP::iSelectAxes));
    // Plottables and axes are selectable one at a time; multi-selection stays off, which
    // clickSelectsGraph relies on.
    QVERIFY(!interactions.testFlag(QCP::iMultiSelect));
    auto ticker = chart.m_Plot->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>();
    QVERIFY(ticker);
    QCOMPARE(ticker->dateTimeFormat(), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(chart.m_Plot->xAxis->selectableParts(), QCPAxis::SelectableParts(QCPAxis::spAxis));
    QCOMPARE(chart.m_Plot->yAxis->selectableParts(), QCPAxis::SelectableParts(QCPAxis::spAxis));

    QVERIFY(chart.m_DataTable);
    QCOMPARE(chart.m_DataTable->parent(), &chart);
    QVERIFY(!chart.m_DataTable->isVisible());
    // Each kind keeps its table layout under its own settings group, named by the kind's enum key.
    QCOMPARE(chart.m_DataTable->m_SettingsGroup, QStringLiteral("Dialogs/TableViewDialog/") + kindName);
    QVERIFY(chart.m_DataTable->isWindow());
    QVERIFY(chart.m_DataTable->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(chart.m_DataTable->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

void TestChartPanel::measurementMethodCombo()
{
    qRegisterMetaType<XChart*>();
    ProbeChart chart(nullptr, XEnum::ctGWQ, {{"3", "Bailer"}, {"12", "Grab sample"}, {"7", "Pump"}});
    QComboBox* combo = chart.cbMeasurementMethod;
    // Key order of the id texts: "12" < "3" < "7".
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Grab sample"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Bailer"));
    // The items follow the map's key order, and each keeps its id text as user data for the
    // signal.
    QCOMPARE(combo->itemData(2, Qt::UserRole), QVariant(QStringLiteral("7")));

    QSignalSpy spy(&chart, &XChart::MeasurementMethodChangedSignal);
    combo->setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<XChart*>(), &chart);
    // The signal carries the chart and the chosen id converted to an int.
    QCOMPARE(spy.at(0).at(1).toInt(), 7);

    combo->addItem(QStringLiteral("No id"));
    combo->setCurrentIndex(3);
    // An item with no id data emits nothing, so the count stays at 1.
    QCOMPARE(spy.count(), 1);
}

void TestChartPanel::addGraph()
{
    ProbeChart chart(nullptr, XEnum::ctGWL);
    const QColor color(10, 120, 200);
    QCPGraph* graph = chart.AddGraph("well 12", "Depth to water", points({{300, 3}, {100, 1}, {200, 2}}), color,
        QCPScatterStyle::ssCircle);
    QVERIFY(graph);
    QCOMPARE(chart.GetGraph("well 12"), graph);
    QCOMPARE(chart.GetGraphMap().value("well 12"), graph);
    QCOMPARE(graph->objectName(), QStringLiteral("well 12"));
    QCOMPARE(graph->name(), QStringLiteral("Depth to water"));
    QCOMPARE(graph->keyAxis(), chart.m_Plot->xAxis);
    QCOMPARE(graph->dataCount(), 3);
    // Points are stored sorted by key, so the pair added first at key 300 is read back last.
    QCOMPARE(graph->data()->at(0)->key, 100.0);
    QCOMPARE(graph->data()->at(2)->value, 3.0);
    QCOMPARE(graph->pen().color(), color);
    QCOMPARE(graph->pen().widthF(), 1.0);
    QCOMPARE(graph->selectionDecorator()->pen().color(), color);
    // The selected graph is drawn with the same colour at twice the pen width.
    QCOMPARE(graph->selectionDecorator()->pen().widthF(), 2.0);
    QCOMPARE(graph->lineStyle(), QCPGraph::lsLine);
    QCOMPARE(graph->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    QCOMPARE(graph->scatterStyle().size(), 6.0);
    QVERIFY(!chart.GetGraph("other"));
}

void TestChartPanel::addGraphRefusals()
{
    ProbeChart chart(nullptr, XEnum::ctGWL);
    QVERIFY(chart.AddGraph("a", "A", points({{1, 1}}), Qt::red, 0));
    // A duplicate id is refused even with a different display name, and so is an empty point list;
    // neither adds a plottable.
    QVERIFY(!chart.AddGraph("a", "Another A", points({{2, 2}}), Qt::blue, 0));
    QVERIFY(!chart.AddGraph("b", "B", {}, Qt::blue, 0));
    QCOMPARE(chart.m_Plot->plottableCount(), 1);
    QCOMPARE(chart.GetGraph("a")->name(), QStringLiteral("A"));

    QVERIFY(chart.AddBars("x", "X", {"x"}, 0, points({{1, 1}}), Qt::red, 10));
    QVERIFY(!chart.AddBars("x", "X again", {"x"}, 0, points({{1, 1}}), Qt::red, 10));
    // The same refusals hold for bars.
    QVERIFY(!chart.AddBars("y", "Y", {"x", "y"}, 1, {}, Qt::red, 10));
    QCOMPARE(chart.m_Plot->plottableCount(), 2);
}

void TestChartPanel::addBarsStyle()
{
    ProbeChart chart(nullptr, XEnum::ctGWP);
    const QColor color(200, 40, 40, 180);
    QCPBars* bars = chart.AddBars("pumped", "Pumped", {"pumped"}, 0, points({{86400, 5}, {172800, 7}}), color, 43200);
    QVERIFY(bars);
    QCOMPARE(chart.GetBars("pumped"), bars);
    QCOMPARE(bars->objectName(), QStringLiteral("pumped"));
    QCOMPARE(bars->name(), QStringLiteral("Pumped"));
    QCOMPARE(bars->keyAxis(), chart.m_Plot->xAxis);
    QCOMPARE(bars->valueAxis(), chart.m_Plot->yAxis);
    QCOMPARE(bars->width(), 43200.0);
    QCOMPARE(bars->pen().color(), color);
    QCOMPARE(bars->pen().widthF(), 1.0);
    // The brush colour is derived from the pen colour with a fixed alpha of 225, whatever alpha
    // the pen has (180 here); the selected brush is fully opaque and outlined in black.
    QCOMPARE(bars->brush().color(), QColor(200, 40, 40, 225));
    QCOMPARE(bars->brush().style(), Qt::SolidPattern);
    QCOMPARE(bars->selectionDecorator()->brush().color(), QColor(200, 40, 40, 255));
    QCOMPARE(bars->selectionDecorator()->pen().color(), QColor(Qt::black));
    QCOMPARE(bars->selectionDecorator()->pen().widthF(), 1.0);
}

void TestChartPanel::barStacking_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("added");     // "name:index"
    QTest::addColumn<QStringList>("expected");  // stacks from base up
    QTest::newRow("first bars are not stacked") << QStringList{"A", "B", "C"} << QStringList{"B:1"}
                                                << QStringList{"B"};
    QTest::newRow("on the nearest existing later name")
        << QStringList{"A", "B", "C"} << QStringList{"C:2", "A:0"} << QStringList{"C>A"};
    QTest::newRow("later names missing: beneath the nearest earlier")
        << QStringList{"A", "B", "C", "D"} << QStringList{"A:0", "C:2"} << QStringList{"C>A"};
    QTest::newRow("earlier search takes the nearest")
        << QStringList{"A", "B", "C"} << QStringList{"A:0", "B:1", "C:2"} << QStringList{"C>B>A"};
    QTest::newRow("inserted between top and base")
        << QStringList{"A", "B", "C"} << QStringList{"A:0", "C:2", "B:1"} << QStringList{"C>B>A"};
    // Index -1 lies outside the order, so Z stacks on the existing base B.
    QTest::newRow("name outside the order stacks on the base")
        << QStringList{"A", "B"} << QStringList{"B:1", "Z:-1"} << QStringList{"B>Z"};
    // Index 5 lies past the end of the order, so Z goes beneath the last name present, B.
    QTest::newRow("index past the order goes beneath the last")
        << QStringList{"A", "B"} << QStringList{"B:1", "Z:5"} << QStringList{"Z>B"};
}

void TestChartPanel::barStacking()
{
    QFETCH(QStringList, order);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    ProbeChart chart(nullptr, XEnum::ctGWP);
    for (const QString& entry : added) {
        // Each entry is "name:index"; the name serves as both id and display name, and all bars
        // share one key so that they can stack.
        const QString name = entry.section(':', 0, 0);
        const int index = entry.section(':', 1, 1).toInt();
        QVERIFY(chart.AddBars(name, name, order, index, points({{1000, 1}}), Qt::blue, 100));
    }
    QCOMPARE(stacks(&chart), expected);
}

void TestChartPanel::clickSelectsGraph()
{
    auto chart = shownChart();
    chart->AddGraph("low", "Low", points({{0, 10}, {1000, 10}}), Qt::blue, 0);
    chart->AddGraph("high", "High", points({{0, 50}, {1000, 50}}), Qt::red, 0);
    chart->SetXRange(0, 1000);
    chart->SetYRange(0, 60);
    chart->m_Plot->replot();
    QSignalSpy spy(chart.get(), &XChart::GraphSelected);

    // Clicks on the pixel of the upper line at key 500.
    QTest::mouseClick(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pixelOf(chart.get(), 500, 50));
    QVERIFY(chart->GetGraph("high")->selected());
    QVERIFY(!chart->GetGraph("low")->selected());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("high"));

    // No multi-selection: the other graph takes the selection over.
    QTest::mouseClick(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pixelOf(chart.get(), 300, 10));
    QVERIFY(chart->GetGraph("low")->selected());
    QVERIFY(!chart->GetGraph("high")->selected());
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("low"));

    const int emitted = spy.count();
    // A click on empty space between the lines clears the selection without another GraphSelected.
    QTest::mouseClick(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pixelOf(chart.get(), 500, 30));
    QVERIFY(!chart->GetGraph("low")->selected());
    QCOMPARE(spy.count(), emitted);
}

void TestChartPanel::clickSelectsBars()
{
    auto chart = shownChart(XEnum::ctGWP);
    const QStringList order{"top", "base"};
    // top is added after base with the earlier index, so it stacks on base: base spans 0..10 and
    // top 10..15.
    chart->AddBars("base", "Base", order, 1, points({{500, 10}}), Qt::darkGreen, 200);
    chart->AddBars("top", "Top", order, 0, points({{500, 5}}), Qt::green, 200);
    chart->SetXRange(0, 1000);
    chart->SetYRange(0, 20);
    chart->m_Plot->replot();
    QSignalSpy spy(chart.get(), &XChart::BarSelected);

    // 12.5 lies inside the top bar, and 5 inside the base.
    QTest::mouseClick(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pixelOf(chart.get(), 500, 12.5));
    QVERIFY(chart->GetBars("top")->selected());
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("top"));
    QTest::mouseClick(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pixelOf(chart.get(), 500, 5));
    QVERIFY(chart->GetBars("base")->selected());
    QVERIFY(!chart->GetBars("top")->selected());
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("base"));
}

void TestChartPanel::selectByName()
{
    ProbeChart chart(nullptr, XEnum::ctGWL);
    chart.AddGraph("a", "A", points({{1, 1}}), Qt::red, 0);
    chart.AddGraph("b", "B", points({{1, 2}}), Qt::red, 0);
    chart.AddBars("p", "P", {"p", "q"}, 0, points({{1, 2}}), Qt::red, 1);
    chart.AddBars("q", "Q", {"p", "q"}, 1, points({{1, 2}}), Qt::red, 1);
    QSignalSpy graphSpy(&chart, &XChart::GraphSelected);
    QSignalSpy barSpy(&chart, &XChart::BarSelected);

    chart.SelectGraph("b");
    QVERIFY(chart.GetGraph("b")->selected() && !chart.GetGraph("a")->selected());
    QCOMPARE(graphSpy.last().at(0).toString(), QStringLiteral("b"));
    chart.SelectGraph("a");
    QVERIFY(chart.GetGraph("a")->selected() && !chart.GetGraph("b")->selected());
    QCOMPARE(graphSpy.last().at(0).toString(), QStringLiteral("a"));
    // An unknown name leaves the current selection as it was.
    chart.SelectGraph("missing");
    QVERIFY(chart.GetGraph("a")->selected());
    chart.DeselectAllGraphs();
    QVERIFY(!chart.GetGraph("a")->selected() && !chart.GetGraph("b")->selected());

    chart.SelectBars("q");
    QVERIFY(chart.GetBars("q")->selected() && !chart.GetBars("p")->selected());
    QCOMPARE(barSpy.last().at(0).toString(), QStringLiteral("q"));
    chart.DeselectAllBars();
    QVERIFY(!chart.GetBars("q")->selected());
}

void TestChartPanel::removingCurrentPlottables()
{
    auto chart = shownChart();
    chart->m_CurrentGraph = chart->AddGraph("current", "C", points({{1, 1}, {2, 2}}), Qt::red, 0);
    QCPGraph* other = chart->AddGraph("other", "O", points({{1, 3}}), Qt::red, 0);
    chart->m_CurrentBars = chart->AddBars("bars", "B", {"bars", "more"}, 0, points({{1, 1}}), Qt::red, 1);
    chart->AddBars("more", "M", {"bars", "more"}, 1, points({{1, 1}}), Qt::red, 1);

    chart->RemoveGraph(other);
    QVERIFY(chart->m_CurrentGraph);
    // Removing the current graph also resets m_CurrentGraph; removing another graph does not.
    chart->RemoveGraph(chart->m_CurrentGraph);
    QVERIFY(!chart->m_CurrentGraph);
    QVERIFY(chart->GetGraphMap().isEmpty());
    // A null graph and an unknown name are both ignored.
    chart->RemoveGraph(static_cast<QCPGraph*>(nullptr));
    chart->RemoveGraph(QStringLiteral("never added"));

    // "more" stacks beneath "bars"; removing it unlinks it, so the current bars become a base and
    // remain current.
    chart->RemoveBars(QStringLiteral("more"));
    QVERIFY(chart->m_CurrentBars);
    QVERIFY(!chart->m_CurrentBars->barBelow());
    chart->RemoveBars(chart->m_CurrentBars);
    QVERIFY(!chart->m_CurrentBars);
    QCOMPARE(chart->m_Plot->plottableCount(), 0);
    chart->m_Plot->replot();
}

void TestChartPanel::thresholdLine()
{
    auto chart = shownChart(XEnum::ctGWQ);
    chart->SetYRange(0, 100);
    chart->m_Plot->replot();
    // An item the chart did not create; it must survive every change to the threshold.
    auto* dashboardItem = new QCPItemText(chart->m_Plot);

    chart->SetThresholdLine(20, QStringLiteral("MCL = 20 mg/L"));
    // Line and caption are two items, three with the foreign text.
    QCOMPARE(chart->m_Plot->itemCount(), 3);
    QCPItemStraightLine* line = chart->m_ThresholdLine;
    QCPItemText* caption = chart->m_ThresholdCaption;
    QVERIFY(line && caption);
    QVERIFY(!line->selectable() && !caption->selectable());
    QCOMPARE(line->point1->coords(), QPointF(-8.64e8, 20));
    QCOMPARE(line->point2->coords(), QPointF(8.64e8, 20));
    QCOMPARE(caption->text(), QStringLiteral("MCL = 20 mg/L"));
    QVERIFY(caption->font().italic());
    QCOMPARE(caption->font().pointSize(), 10);
    QCOMPARE(caption->positionAlignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(caption->position->type(), QCPItemPosition::ptAbsolute);
    const double left = chart->m_Plot->axisRect()->margins().left() + 10;
    // The caption sits 10 pixels right of the axis rectangle's left margin and 2 pixels above the
    // line, in absolute pixels.
    QCOMPARE(caption->position->coords(), QPointF(left, chart->m_Plot->yAxis->coordToPixel(20) - 2));

    // A new value moves the existing line and caption instead of making new ones.
    chart->SetThresholdLine(45.5, QStringLiteral("MCL = 45.5"));
    QCOMPARE(chart->m_Plot->itemCount(), 3);
    QCOMPARE(chart->m_ThresholdLine.data(), line);
    QCOMPARE(chart->m_ThresholdCaption.data(), caption);
    QCOMPARE(line->point1->value(), 45.5);
    QCOMPARE(caption->text(), QStringLiteral("MCL = 45.5"));
    QCOMPARE(caption->position->coords().y(), chart->m_Plot->yAxis->coordToPixel(45.5) - 2);

    // The no-data value removes only the chart's two items.
    chart->SetThresholdLine(-999999.0, QStringLiteral("MCL"));
    QCOMPARE(chart->m_Plot->itemCount(), 1);
    QCOMPARE(chart->m_Plot->item(0), dashboardItem);
}

void TestChartPanel::thresholdRemoval_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("caption");
    // Either the no-data value or an empty caption removes the threshold items.
    QTest::newRow("no-data value") << -999999.0 << "MCL = 10";
    QTest::newRow("empty caption") << 10.0 << "";
}

void TestChartPanel::thresholdRemoval()
{
    QFETCH(double, value);
    QFETCH(QString, caption);
    auto chart = shownChart(XEnum::ctSWQ);
    // Calling it with nothing to remove is harmless.
    chart->SetThresholdLine(value, caption);
    QCOMPARE(chart->m_Plot->itemCount(), 0);
    chart->SetThresholdLine(10, QStringLiteral("MCL = 10"));
    QCOMPARE(chart->m_Plot->itemCount(), 2);
    chart->SetThresholdLine(value, caption);
    QCOMPARE(chart->m_Plot->itemCount(), 0);
    QVERIFY(!chart->m_ThresholdLine && !chart->m_ThresholdCaption);
}

void TestChartPanel::loadThreshold()
{
    ProbeChart chart(nullptr, XEnum::ctGWQ);
    chart.m_AnalyteID = QStringLiteral("1045");
    g_Preferences.WQStandardID = 7;
    chart.LoadMCL();
    // With no lookup installed the threshold stays at the no-data value.
    QCOMPARE(chart.m_MCL, -999999.0);

    QList<QPair<int, int>> asked;
    chart.SetThresholdLookup([&asked](int analyteId, int standardId) {
        asked.append(qMakePair(analyteId, standardId));
        return 10.0;
    });
    chart.LoadMCL();
    QCOMPARE(chart.m_MCL, 10.0);
    // The lookup is asked exactly once, with the analyte id text converted to an int and the
    // standard id from the preferences.
    QCOMPARE(asked, (QList<QPair<int, int>>{{1045, 7}}));
    // The preference is restored to its default so other tests do not see 7.
    g_Preferences.WQStandardID = PreferencesData().WQStandardID;
}

void TestChartPanel::hoverTextInLocalTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("date");
    // A POSIX TZ rule, as the TZ variable takes it, with daylight-saving changes.
    const QByteArray pacific("PST8PDT,M3.2.0,M11.1.0");
    const auto utc = [](int y, int mo, int d, int h, int mi) {
        // Every instant is 30 seconds past the minute, so the shown minute comes from truncation
        // and the spring-change rows land either side of the switch (09:59:30 shows 01:59,
        // 10:00:30 shows 03:00).
        return QDateTime(QDate(y, mo, d), QTime(h, mi, 30), Qt::UTC);
    };
    // A visible span of 432000 seconds shows the date only; one second less adds hours and
    // minutes.
    QTest::newRow("UTC, five days: date only") << QByteArray("UTC0") << utc(2021, 7, 1, 12, 0) << 432000.0
                                               << "07/01/2021";
    QTest::newRow("UTC, one second less: hours and minutes")
        << QByteArray("UTC0") << utc(2021, 7, 1, 12, 0) << 431999.0 << "07/01/2021 12:00";
    QTest::newRow("Pacific winter") << pacific << utc(2021, 1, 15, 12, 0) << 3600.0 << "01/15/2021 04:00";
    QTest::newRow("Pacific summer") << pacific << utc(2021, 7, 1, 12, 0) << 3600.0 << "07/01/2021 05:00";
    QTest::newRow("Pacific before the spring change")
        << pacific << utc(2021, 3, 14, 9, 59) << 3600.0 << "03/14/2021 01:59";
    QTest::newRow("Pacific after the spring change")
        << pacific << utc(2021, 3, 14, 10, 0) << 3600.0 << "03/14/2021 03:00";
    QTest::newRow("Pacific local date of an early UTC morning")
        << pacific << utc(2021, 1, 15, 5, 0) << 864000.0 << "01/14/2021";
}

void TestChartPanel::hoverTextInLocalTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, utc);
    QFETCH(double, span);
    QFETCH(QString, date);
    const QByteArray savedZone = qgetenv("TZ");
    // tzset makes the C library reread TZ so that local-time conversion follows the row; the guard
    // puts the old zone back even if a check fails.
    qputenv("TZ", zone);
    tzset();
    auto restoreZone = qScopeGuard([&savedZone] {
        qputenv("TZ", savedZone);
        tzset();
    });

    auto chart = shownChart();
    chart->SetXRange(0, span);
    chart->SetYRange(0, 10);
    chart->m_Plot->replot();
    const QPoint pos = chart->m_Plot->axisRect()->rect().center();
    // Places the given instant under the mouse position at the centre of the axis rectangle.
    alignAxisAt(chart->m_Plot->xAxis, pos.x(), secondsOf(utc));
    QCOMPARE(chart->m_Plot->xAxis->range().size(), span);
    moveMouse(chart->m_Plot, pos);
    QVERIFY(chart->m_HoverText);
    // The text is "date, value"; only the date part is checked here.
    QCOMPARE(chart->m_HoverText->text().section(", ", 0, 0), date);
}

void TestChartPanel::hoverValueText()
{
    auto chart = shownChart();
    chart->SetYRange(0, 100);
    chart->m_Plot->replot();
    const QPoint pos = chart->m_Plot->axisRect()->rect().center();
    alignAxisAt(chart->m_Plot->yAxis, pos.y(), 12.3456789);
    moveMouse(chart->m_Plot, pos);
    // Values are shown with six significant digits, switching to exponent form for small
    // magnitudes.
    QCOMPARE(chart->m_HoverText->text().section(", ", 1), QStringLiteral("12.3457"));
    alignAxisAt(chart->m_Plot->yAxis, pos.y(), -0.000012345678);
    moveMouse(chart->m_Plot, pos);
    QCOMPARE(chart->m_HoverText->text().section(", ", 1), QStringLiteral("-1.23457e-05"));
    // The second move reuses the one hover item instead of adding another.
    QCOMPARE(chart->m_Plot->itemCount(), 1);
    QVERIFY(!chart->m_HoverText->selectable());
    QCOMPARE(chart->m_HoverText->pen().style(), Qt::NoPen);
    QCOMPARE(chart->m_HoverText->font().pointSize(), 10);
    QCOMPARE(chart->m_HoverText->position->type(), QCPItemPosition::ptAbsolute);
}

void TestChartPanel::hoverPlacement_data()
{
    // Mouse position relative to the axis rectangle: which edge it is near.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::newRow("inside") << "inside" << int(Qt::AlignLeft) << int(Qt::AlignBottom);
    QTest::newRow("near the right edge") << "right" << int(Qt::AlignRight) << int(Qt::AlignBottom);
    QTest::newRow("left of the area") << "left" << int(Qt::AlignLeft) << int(Qt::AlignBottom);
    QTest::newRow("near the top") << "top" << int(Qt::AlignLeft) << int(Qt::AlignTop);
    QTest::newRow("below the area") << "below" << int(Qt::AlignLeft) << int(Qt::AlignBottom);
    QTest::newRow("top-right corner") << "top-right" << int(Qt::AlignRight) << int(Qt::AlignTop);
}

void TestChartPanel::hoverPlacement()
{
    QFETCH(QString, where);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    auto chart = shownChart();
    const QRect area = chart->m_Plot->axisRect()->rect();
    QPoint pos = area.center();
    // "right" and "top" are matched as substrings so that the corner row moves both coordinates.
    if (where.contains("right"))
        pos.setX(area.right() - 2);
    if (where == "left")
        pos.setX(area.left() - 8);
    if (where.contains("top"))
        pos.setY(area.top() + 2);
    if (where == "below")
        pos.setY(area.bottom() + 6);
    moveMouse(chart->m_Plot, pos);

    QCPItemText* text = chart->m_HoverText;
    QVERIFY(text);
    QCOMPARE(int(text->positionAlignment()), horizontal | vertical);
    // The text normally sits 3 pixels right of and 3 pixels above the mouse. Near the right edge
    // it is right-aligned at the rectangle's right side, near the top it is top-aligned at its
    // top, and outside on the left or below it is clamped to that side.
    int x = pos.x() + 3;
    if (horizontal == Qt::AlignRight)
        x = area.right();
    else if (where == "left")
        x = area.left();
    int y = pos.y() - 3;
    if (vertical == Qt::AlignTop)
        y = area.top();
    else if (where == "below")
        y = area.bottom();
    QCOMPARE(text->position->coords(), QPointF(x, y));
}

void TestChartPanel::hoverGoesWhenMouseLeaves()
{
    auto chart = shownChart();
    QSignalSpy spy(chart.get(), &XChart::MouseLeft);
    moveMouse(chart->m_Plot, chart->m_Plot->axisRect()->rect().center());
    moveMouse(chart->m_Plot, chart->m_Plot->axisRect()->rect().center() + QPoint(5, 5));
    // Two moves keep a single hover item.
    QCOMPARE(chart->m_Plot->itemCount(), 1);
    QEvent leave(QEvent::Leave);
    // The leave event goes to the chart widget, not to the plot; it emits MouseLeft and deletes
    // the hover text.
    QApplication::sendEvent(chart.get(), &leave);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!chart->m_HoverText);
    QCOMPARE(chart->m_Plot->itemCount(), 0);
    // Moving again recreates the hover text.
    moveMouse(chart->m_Plot, chart->m_Plot->axisRect()->rect().center());
    QCOMPARE(chart->m_Plot->itemCount(), 1);
}

void TestChartPanel::cursorLine()
{
    auto chart = shownChart();
    chart->SetXRange(1000, 2000);
    chart->SetYRange(0, 1);
    chart->m_Plot->replot();
    const QPoint pos = chart->m_Plot->axisRect()->rect().center();
    QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event is passed directly, without a mouse move, to place the line at the mouse key.
    chart->MoveVerticalLine(&event);
    QCPItemStraightLine* line = chart->m_VerticalLine;
    QVERIFY(line);
    QVERIFY(!line->selectable());
    QCOMPARE(line->pen().color(), QColor(255, 0, 0, 120));
    const double key = chart->m_Plot->xAxis->pixelToCoord(pos.x());
    QCOMPARE(line->point1->key(), key);
    QCOMPARE(line->point2->key(), key);
    // The line is drawn semi-transparent red, vertical at the mouse key, with two distinct values
    // as its ends.
    QVERIFY(line->point2->value() - line->point1->value() > 0);

    QMouseEvent further(QEvent::MouseMove, pos + QPoint(40, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    chart->MoveVerticalLine(&further);
    // Further moves shift the same item.
    QCOMPARE(chart->m_VerticalLine.data(), line);
    QCOMPARE(line->point1->key(), chart->m_Plot->xAxis->pixelToCoord(pos.x() + 40));
    QCOMPARE(chart->m_Plot->itemCount(), 1);
    chart->RemoveVerticalLine();
    QCOMPARE(chart->m_Plot->itemCount(), 0);
    // A second removal with no line is harmless.
    chart->RemoveVerticalLine();
}

void TestChartPanel::dragCursor()
{
    auto chart = shownChart();
    const QPoint pos = chart->m_Plot->axisRect()->rect().center();
    QTest::mousePress(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pos);
    moveMouse(chart->m_Plot, pos + QPoint(10, 0), Qt::LeftButton);
    QCOMPARE(chart->m_Plot->cursor().shape(), g_AppData->m_Cursors->cursor(MapCursors::GrabOn)->shape());
    // Comparing the pixmap cache keys confirms the application's own GrabOn cursor is used, not
    // merely a cursor of the same shape.
    QCOMPARE(chart->m_Plot->cursor().pixmap().cacheKey(), g_AppData->m_Cursors->cursor(MapCursors::GrabOn)->pixmap().cacheKey());
    QTest::mouseRelease(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pos + QPoint(10, 0));
    // Releasing the button restores the cross cursor.
    QCOMPARE(chart->m_Plot->cursor().shape(), Qt::CrossCursor);
}

void TestChartPanel::dragAndZoomFollowSelectedAxis_data()
{
    QTest::addColumn<QString>("selectedAxis");
    QTest::addColumn<int>("orientations");
    QTest::newRow("x axis selected") << "x" << int(Qt::Horizontal);
    QTest::newRow("y axis selected") << "y" << int(Qt::Vertical);
    QTest::newRow("no axis selected") << "" << int(Qt::Horizontal | Qt::Vertical);
}

void TestChartPanel::dragAndZoomFollowSelectedAxis()
{
    QFETCH(QString, selectedAxis);
    QFETCH(int, orientations);
    auto chart = shownChart();
    QCPAxisRect* rect = chart->m_Plot->axisRect();
    // Both settings are cleared first, so the values read after the press and the wheel event are
    // the chart's choice.
    rect->setRangeDrag(Qt::Orientations());
    rect->setRangeZoom(Qt::Orientations());
    if (selectedAxis == "x")
        chart->m_Plot->xAxis->setSelectedParts(QCPAxis::spAxis);
    if (selectedAxis == "y")
        chart->m_Plot->yAxis->setSelectedParts(QCPAxis::spAxis);

    const QPoint pos = rect->rect().center();
    QTest::mousePress(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pos);
    QCOMPARE(int(rect->rangeDrag()), orientations);
    QWheelEvent wheel(pos, chart->m_Plot->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::LeftButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart->m_Plot, &wheel);
    // A selected axis limits drag and zoom to its own orientation; with none selected both are
    // allowed.
    QCOMPARE(int(rect->rangeZoom()), orientations);
    QTest::mouseRelease(chart->m_Plot, Qt::LeftButton, Qt::NoModifier, pos);
}

void TestChartPanel::destroyedAfterItemsWentAway()
{
    auto chart = shownChart(XEnum::ctGWQ);
    const QPoint pos = chart->m_Plot->axisRect()->rect().center();
    QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    chart->SetThresholdLine(1, QStringLiteral("MCL"));
    chart->MoveVerticalLine(&event);
    moveMouse(chart->m_Plot, pos);
    new QCPItemText(chart->m_Plot);     // one of the dashboards' own
    // Threshold line and caption, the cursor line, the hover text and the foreign text make five
    // items.
    QCOMPARE(chart->m_Plot->itemCount(), 5);

    // The chart removes its own items through the plot ...
    chart->SetThresholdLine(-999999.0, QString());
    chart->RemoveVerticalLine();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart.get(), &leave);
    // Only the foreign text is left.
    QCOMPARE(chart->m_Plot->itemCount(), 1);

    // ... and survives the plot clearing them behind its back.
    chart->SetThresholdLine(2, QStringLiteral("MCL"));
    chart->MoveVerticalLine(&event);
    moveMouse(chart->m_Plot, pos);
    // clearItems deletes every item, including the chart's; the chart's guarded pointers become
    // null instead of dangling.
    chart->m_Plot->clearItems();
    QVERIFY(!chart->m_ThresholdLine && !chart->m_ThresholdCaption && !chart->m_VerticalLine && !chart->m_HoverText);
    chart->RemoveVerticalLine();
    // After the clear, the calls that remove or create items work again from nothing.
    chart->SetThresholdLine(3, QStringLiteral("MCL"));
    QCOMPARE(chart->m_Plot->itemCount(), 2);
    chart->m_Plot->replot();
    // Destroying the chart after this must not touch the deleted items.
    chart.reset();
}

void TestChartPanel::syncedRanges()
{
    ProbeChart first(nullptr, XEnum::ctGWL);
    ProbeChart second(nullptr, XEnum::ctGWQ);
    // Syncing works in one direction per call, so both directions are set.
    first.SyncXRange(&second);
    second.SyncXRange(&first);
    first.SetXRange(100, 200);
    QCOMPARE(second.m_Plot->xAxis->range(), QCPRange(100, 200));
    second.SetXRange(300, 450);
    QCOMPARE(first.m_Plot->xAxis->range(), QCPRange(300, 450));
    first.SetYRange(5, 6);
    // Only the x range is synced.
    QVERIFY(second.m_Plot->yAxis->range() != QCPRange(5, 6));

    // Unsyncing removes only the link from first to second; second still drives first.
    first.UnsyncXRange(&second);
    first.SetXRange(1, 2);
    QCOMPARE(second.m_Plot->xAxis->range(), QCPRange(300, 450));
    second.SetXRange(7, 8);
    QCOMPARE(first.m_Plot->xAxis->range(), QCPRange(7, 8));
}

void TestChartPanel::dataBounds()
{
    ProbeChart chart(nullptr, XEnum::ctGWP);
    QRectF empty = chart.GetDataBounds();
    // An empty chart gives an inverted rectangle from DBL_MAX down to -DBL_MAX.
    QCOMPARE(empty.left(), DBL_MAX);
    QVERIFY(empty.right() <= -DBL_MAX);
    QCOMPARE(empty.top(), -DBL_MAX);

    chart.AddGraph("g", "G", points({{100, -5}, {300, 20}, {200, 4}}), Qt::red, 0);
    chart.AddBars("b", "B", {"b"}, 0, points({{50, 30}, {150, 12}}), Qt::red, 20);
    const QRectF bounds = chart.GetDataBounds();
    // Bars count as well as graphs: x spans 50..300 and values span -5..30.
    QCOMPARE(bounds.left(), 50.0);
    QCOMPARE(bounds.right(), 300.0);
    QCOMPARE(bounds.bottom(), -5.0);
    QCOMPARE(bounds.top(), 30.0);
    // top holds the largest value and bottom the smallest, so the height is negative.
    QVERIFY(bounds.height() < 0);

    const QCPRange xRange = chart.m_Plot->xAxis->range();
    const QCPRange yRange = chart.m_Plot->yAxis->range();
    chart.RescaleXAxis();
    QCOMPARE(chart.m_Plot->xAxis->range(), xRange);
    QCOMPARE(chart.m_Plot->yAxis->range(), yRange);
}

void TestChartPanel::dataTable()
{
    // A layout saved by an earlier window of this kind: column 2 moved first.
    {
        // Accepting this dialog saves its header layout under the same kind's settings group,
        // which the chart's table restores below.
        TableViewDialog earlier(nullptr, QStringLiteral("ctGWL"));
        auto* model = new QStandardItemModel(1, 3, &earlier);
        earlier.SetModel(model);
        earlier.tableView->horizontalHeader()->moveSection(2, 0);
        earlier.show();
        earlier.buttonOk->click();
    }
    ProbeChart chart(nullptr, XEnum::ctGWL);
    chart.ShowDataTable({1});
    // Without a model nothing is shown.
    QVERIFY(!chart.m_DataTable->isVisible());     // no model yet

    // QPointer lets the test see the models after they are handed over; SetModel reparents both to
    // the chart, which deletes them with itself.
    QPointer<QStandardItemModel> model = new QStandardItemModel(2, 3);
    QPointer<QSortFilterProxyModel> proxy = new QSortFilterProxyModel;
    chart.SetModel(model, proxy);
    QCOMPARE(model->parent(), &chart);
    QCOMPARE(proxy->parent(), &chart);
    QCOMPARE(proxy->sourceModel(), model.data());

    chart.SetDataTableLabel(QStringLiteral("Nitrate at well 12"));
    QCOMPARE(chart.m_DataTable->label->text(), QStringLiteral("Nitrate at well 12"));
    chart.ShowDataTable({1});
    XTableView* view = chart.m_DataTable->tableView;
    QVERIFY(chart.m_DataTable->isVisible());
    QCOMPARE(view->model(), proxy.data());
    // Column 2 comes first, as the earlier window saved it.
    QCOMPARE(view->horizontalHeader()->visualIndex(2), 0);
    QVERIFY(view->isColumnHidden(1));

    chart.m_DataTable->hide();
    chart.ShowDataTable({2});
    QVERIFY(chart.m_DataTable->isVisible());
    QVERIFY(!view->isColumnHidden(2));
    // HideDataColumns hides a column of the table that is already shown.
    chart.HideDataColumns({2});
    QVERIFY(view->isColumnHidden(2));
}

void TestChartPanel::resizeSignals()
{
    auto chart = shownChart();
    QSignalSpy spy(chart.get(), &XChart::ResizedSignal);
    chart->resize(500, 250);
    // Each resize emits ResizedSignal once.
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestChartPanel)
#include "tst_chartpanel.moc"
