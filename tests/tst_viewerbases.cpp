/*
 * Exercises the two viewer dialog bases, the single-series data viewer and the water-quality
 * viewer, through one shared set of tests. Each test builds a test subclass of a base, optionally
 * with a test chart placed in its grid layout and stored as its plot, and reaches the members both
 * bases share through a Viewer of member pointers and lambdas built by wrapViewer. Counting curves
 * and markers log their own destruction into a Ledger, so tests can check that removal deletes
 * each item exactly once and that the zoomer let go of a curve before it died. ModalWatch polls
 * for the first modal dialog so the print and save paths can be inspected and closed without
 * blocking. init deletes the dialog settings file before each test and cleanup clears the static
 * current-period callback, so rows do not leak state into one another.
 */
#include "app/GAppData.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XViewerCurves.h"
#include "charts/XWQViewerDialogBase.h"
#include "framework/XDialogSettings.h"
#include "support/FakePrinterCatalog.h"
#include "support/PromptRecorder.h"
#include "support/TestTimeSeriesChart.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QTest>

#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <memory>

namespace {
// Seconds in one day; chart x values are seconds, so Day and 2 * Day place samples one and two
// days after the first.
constexpr double Day = 86400.0;
// Flags of an ordinary top-level window with title, system menu and minimize, maximize and close
// buttons, given to both test viewers alike.
const Qt::WindowFlags ViewerFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// What was deleted, and whether the zoomer still held a curve when it went.
struct Ledger
{
    // A QPointer, so the destructors below see null once the zoomer itself has been destroyed and
    // skip the check.
    QPointer<XScrollZoomer> zoomer;     // gone before the chart deletes its items
    // Names in destruction order; several tests compare the whole list, so the order of deletion
    // is part of what they check.
    QStringList deleted;
    // Ids of curves still held by the zoomer, as current or secondary, when their destructor ran;
    // every test expects this to stay empty.
    QStringList heldWhenDeleted;
};

// Curve that writes its id into the ledger when destroyed and flags itself if the watched zoomer
// still pointed at it then.
class CountingCurve : public XPlotCurve
{
public:
    CountingCurve(const QString& id, Ledger* ledger, const QVector<QPointF>& samples = {})
        : XPlotCurve(id)
        , m_Ledger(ledger)
    {
        // m_Id is what the destructor logs and what TestWQViewer::SetCurrentCurve matches on.
        m_Id = id;
        setPen(QPen(Qt::blue, 1.0));
        setSamples(samples);
    }
    ~CountingCurve() override
    {
        m_Ledger->deleted << m_Id;
        // Checks both zoomer slots, so a curve deleted while still current or secondary is caught
        // either way.
        if (m_Ledger->zoomer && (m_Ledger->zoomer->m_CurrentCurve == this || m_Ledger->zoomer->m_SecondaryCurve == this))
            m_Ledger->heldWhenDeleted << m_Id;
    }

private:
    Ledger* m_Ledger;
};

// Marker that logs its name when destroyed, used to count deletions of plain plot items kept in a
// viewer's item list.
class CountingMarker : public QwtPlotMarker
{
public:
    CountingMarker(const QString& name, Ledger* ledger)
        : m_Name(name)
        , m_Ledger(ledger)
    {
    }
    ~CountingMarker() override { m_Ledger->deleted << m_Name; }

private:
    QString m_Name;
    Ledger* m_Ledger;
};

// Records which of the base's slots ran, and the dialog's result at Close.
class TestDataViewer : public XDataViewerDialog
{
public:
    // With withChart, a test chart parented to the dialog goes into grid row 0 and becomes m_Plot;
    // without it m_Plot is left as the base set it, which dataViewerForm expects to be null.
    explicit TestDataViewer(bool withChart)
        : XDataViewerDialog(nullptr, ViewerFlags)
    {
        if (withChart) {
            chart = new TestTimeSeriesChart(nullptr, this);
            gridLayout->addWidget(chart, 0, 0);
            m_Plot = chart;
        }
    }
    void Export_Clicked() override { calls << "Export_Clicked"; }
    void ShowDubiousDataClicked() override { calls << "ShowDubiousDataClicked"; }
    void ShowEDDMarksClicked() override { calls << "ShowEDDMarksClicked"; }
    void ShowDynamicWLClicked() override { calls << "ShowDynamicWLClicked"; }
    void Goto_Clicked() override { calls << "Goto_Clicked"; }
    void Panto_Clicked() override { calls << "Panto_Clicked"; }
    void Options_Clicked() override { calls << "Options_Clicked"; }
    // result() is read when the slot runs, so the logged text shows whether the dialog had already
    // been accepted by the time OK reached the override.
    void OK_Clicked() override { calls << QStringLiteral("OK_Clicked %1").arg(result()); }

    // Null unless built withChart; the dialog owns the chart through Qt parenting.
    TestTimeSeriesChart* chart = nullptr;
    QStringList calls;
};

// Water-quality counterpart of TestDataViewer; it puts its chart at grid row 1 and overrides fewer
// slots, since this base has no EDD-mark or dynamic-level controls to reach.
class TestWQViewer : public XWQViewerDialogBase
{
public:
    explicit TestWQViewer(bool withChart)
        : XWQViewerDialogBase(nullptr, ViewerFlags)
    {
        if (withChart) {
            chart = new TestTimeSeriesChart(nullptr, this);
            gridLayout->addWidget(chart, 1, 0);
            m_Plot = chart;
        }
    }
    // Linear search of m_Curves by m_Id only, not the active curve; on a match the curve becomes
    // the zoomer's current curve, which dereferences m_Plot, so a chart must be present.
    bool SetCurrentCurve(QString id) override
    {
        for (XPlotCurve* curve : qAsConst(m_Curves)) {
            if (curve->m_Id == id) {
                m_Plot->m_Zoomer->setCurrentCurve(curve);
                return true;
            }
        }
        return false;
    }
    void Export_Clicked() override { calls << "Export_Clicked"; }
    void ShowDubiousDataClicked() override { calls << "ShowDubiousDataClicked"; }
    void Goto_Clicked() override { calls << "Goto_Clicked"; }
    void Panto_Clicked() override { calls << "Panto_Clicked"; }
    void Options_Clicked() override { calls << "Options_Clicked"; }
    void OK_Clicked() override { calls << QStringLiteral("OK_Clicked %1").arg(result()); }

    TestTimeSeriesChart* chart = nullptr;
    QStringList calls;
};

// The members both bases share, reached alike.
struct Viewer
{
    // Owns the dialog; destroying the Viewer deletes it, and with it the chart and whatever the
    // dialog's destructor frees.
    std::unique_ptr<QDialog> dialog;
    // Addresses of the dialog's own members, so tests can both read and overwrite them; they
    // dangle once dialog is reset.
    XTimeSeriesPlot** plot;
    QList<XPlotCurve*>* curves;
    XPlotCurve** active;
    XPlotCurve** activeSecondary;
    QList<QwtPlotItem*>* items;
    // Lambdas call the base's methods on the concrete dialog type, letting one test body drive
    // either base.
    std::function<QRectF(int)> bounds;
    std::function<void()> removeAll;
    std::function<void()> removeCurrent;
    std::function<void()> clearItems;
    std::function<void()> print;
    std::function<void()> save;
    // Copied when wrapped; null for a viewer built without a chart.
    TestTimeSeriesChart* chart;
    QPushButton* actionButton;
};

// The members the tests reach, of either base's test viewer.
template <typename Dialog>
Viewer wrapViewer(Dialog* d)
{
    Viewer v;
    // Ownership is taken first, so the dialog is deleted even when a later check in the test fails
    // and returns early.
    v.dialog.reset(d);
    v.plot = &d->m_Plot;
    v.curves = &d->m_Curves;
    v.active = &d->m_ActiveCurve;
    v.activeSecondary = &d->m_ActiveSecondaryCurve;
    v.items = &d->m_PlotItems;
    // Each lambda holds the raw dialog pointer and is only valid while v.dialog still owns that
    // dialog.
    v.bounds = [d](int mode) { return d->GetDataBoundingRect(mode); };
    v.removeAll = [d] { d->RemoveAllCurves(); };
    v.removeCurrent = [d] { d->RemoveCurrentCurves(); };
    v.clearItems = [d] { d->ClearPlotItems(); };
    v.print = [d] { d->Print_Clicked(); };
    v.save = [d] { d->Save_Clicked(); };
    v.chart = d->chart;
    v.actionButton = d->pbAction;
    return v;
}

// base 0 builds the data viewer and any other value the water-quality viewer; the data rows use 0
// and 1.
Viewer makeViewer(int base, bool withChart)
{
    if (base == 0)
        return wrapViewer(new TestDataViewer(withChart));
    return wrapViewer(new TestWQViewer(withChart));
}

// Returns the action of the button's menu whose text matches exactly, or null; menu() is
// dereferenced unchecked, so the button must have a menu.
QAction* menuAction(QPushButton* button, const QString& text)
{
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Separators become "-", letting the form tests pin the menu's full layout, separators and order
// included.
QStringList menuTexts(QPushButton* button)
{
    QStringList texts;
    for (QAction* action : button->menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

int itemCount(QwtPlot* plot, int rtti)
{
    return plot->itemList(rtti).size();
}

// Hands the first modal dialog that runs to the inspector, which must close
// it; polled, since dialogs may process events before their own loop runs.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget*)> inspect)
    {
        // The timer is stopped before inspect runs, so a dialog the inspector leaves open is never
        // handed over a second time.
        QObject::connect(&m_Timer, &QTimer::timeout, [this, inspect] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_Timer.stop();
                seen = true;
                inspect(modal);
            }
        });
        // Polls every 10 ms; the timer fires only while an event loop runs, such as a modal exec
        // or QTest::qWait.
        m_Timer.start(10);
    }
    // Set once a modal dialog was found; tests read it after the triggering call returns.
    bool seen = false;

private:
    QTimer m_Timer;
};

// Adds the int column that makeViewer reads to choose the base.
void addBaseColumn()
{
    QTest::addColumn<int>("base");
}
} // namespace

class TestViewerBases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void symbolStyles_data();
    void symbolStyles();
    void dataBounds_data();
    void dataBounds();
    void curveTitled_data();
    void curveTitled();
    void showsWithinLeftAxis_data();
    void showsWithinLeftAxis();

    void removeAllCurvesReleasesZoomer_data();
    void removeAllCurvesReleasesZoomer();
    void removeCurrentCurves_data();
    void removeCurrentCurves();
    void clearPlotItems_data();
    void clearPlotItems();
    void closingQualityViewerDeletesEverythingOnce();

    void dataViewerForm();
    void qualityViewerForm();
    void controlsReachTheirSlots_data();
    void controlsReachTheirSlots();
    void printAndSaveWithoutChart_data();
    void printAndSaveWithoutChart();
    void printHandsChartToPreview_data();
    void printHandsChartToPreview();
    void saveChartAsksForFile_data();
    void saveChartAsksForFile();
    void qualityReplotResetsZoomBase();

private:
    // Created once for the whole run, before any viewer is built, and kept until the test object
    // is destroyed.
    std::unique_ptr<GAppData> m_AppData;
};

void TestViewerBases::initTestCase()
{
    // printHandsChartToPreview expects the dialog settings to be grouped under this same version
    // string.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    m_AppData = std::make_unique<GAppData>();
}

void TestViewerBases::init()
{
    // Each test starts with no settings file, so printAndSaveWithoutChart can check nothing was
    // written and the preview test sees only its own groups.
    QFile::remove(XDialogSettings::fileName());
}

void TestViewerBases::cleanup()
{
    // dataBounds installs a callback that captures its locals by reference; clearing it here keeps
    // later tests from calling a dangling lambda.
    XViewerCurves::s_CurrentTimePeriod = nullptr;
}

void TestViewerBases::symbolStyles_data()
{
    // choice is the symbol index offered to the user; style the QwtSymbol style expected back, or
    // -1 for an index outside 0 to 8.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("style");
    QTest::newRow("None") << 0 << int(QwtSymbol::NoSymbol);
    QTest::newRow("Circle") << 1 << int(QwtSymbol::Ellipse);
    QTest::newRow("Square") << 2 << int(QwtSymbol::Rect);
    QTest::newRow("Diamond") << 3 << int(QwtSymbol::Diamond);
    QTest::newRow("Star") << 4 << int(QwtSymbol::Star2);
    QTest::newRow("Hexagon") << 5 << int(QwtSymbol::Hexagon);
    QTest::newRow("Triangle") << 6 << int(QwtSymbol::Triangle);
    QTest::newRow("Downward Triangle") << 7 << int(QwtSymbol::DTriangle);
    QTest::newRow("Cross") << 8 << int(QwtSymbol::XCross);
    // One past the last choice and a negative choice both give -1 rather than a style.
    QTest::newRow("past the list") << 9 << -1;
    QTest::newRow("negative") << -3 << -1;
}

void TestViewerBases::symbolStyles()
{
    QFETCH(int, choice);
    QFETCH(int, style);
    QCOMPARE(XDataViewerDialog::toQwtSymbolStyle(choice), style);
}

void TestViewerBases::dataBounds_data()
{
    QTest::addColumn<QVector<QPointF>>("primary");
    QTest::addColumn<QVector<QPointF>>("secondary");
    QTest::addColumn<QVector<QPointF>>("active");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasPeriod");
    QTest::addColumn<QRectF>("expected");    // left, top (largest y), right, bottom (smallest y) as coordinates

    const QVector<QPointF> none;
    const QVector<QPointF> two{ { 10, 5 }, { 20, 7 } };
    // The current period runs from 100 to 200 chart seconds (milliseconds in the record).
    const QVector<QPointF> around{ { 50, 40 }, { 100, 3 }, { 150, 9 }, { 200, 12 }, { 201, 50 } };
    // setCoords keeps the four sides as given, so top can hold the larger y and the height comes
    // out negative, matching the order used in the expected column.
    auto coords = [](double left, double top, double right, double bottom) {
        QRectF r;
        r.setCoords(left, top, right, bottom);
        return r;
    };

    // With no curves at all every side is zero.
    QTest::newRow("mode 1 without curves") << none << none << none << 1 << false << coords(0, 0, 0, 0);
    QTest::newRow("mode 1: (10,5) and (20,7)") << two << none << none << 1 << false << coords(10, 7, 20, 5);
    // The secondary curve reaches far beyond x 10..20 and y 5..7, yet the expected box does not
    // move.
    QTest::newRow("secondary curve does not widen") << two << QVector<QPointF>{ { 0, 100 }, { 50, -100 } } << none
                                                    << 1 << false << coords(10, 7, 20, 5);
    // The active curve's (30,1) pushes right to 30 and bottom to 1.
    QTest::newRow("active curve counts") << two << none << QVector<QPointF>{ { 30, 1 } } << 1 << false
                                         << coords(10, 7, 30, 1);
    // With a period but no sample inside it, x is still the period, 100 to 200, and y falls back
    // to zero.
    QTest::newRow("mode 0: samples only outside the period") << two << none << none << 0 << true
                                                             << coords(100, 0, 200, 0);
    QTest::newRow("mode 0: both ends of the period count") << around << none << none << 0 << true
                                                           << coords(100, 12, 200, 3);
    QTest::newRow("mode 2 as mode 0") << around << none << none << 2 << true << coords(100, 12, 200, 3);
    // Only the active curve's (120,-4) lies in the period, so top and bottom are both -4.
    QTest::newRow("mode 0 with the active curve in the period") << two << none << QVector<QPointF>{ { 120, -4 } }
                                                                << 0 << true << coords(100, -4, 200, -4);
    // When the callback reports no period, mode 0 takes every sample: x 50 to 201, y 3 to 50.
    QTest::newRow("mode 0 without a current period: all data") << around << none << none << 0 << false
                                                               << coords(50, 50, 201, 3);
    QTest::newRow("mode 2 without a current period: all data") << two << none << none << 2 << false
                                                               << coords(10, 7, 20, 5);
    // Modes outside 0 to 2 give a zero rect even when a period exists.
    QTest::newRow("mode 3: four zero sides") << two << none << none << 3 << true << coords(0, 0, 0, 0);
    QTest::newRow("mode -1: four zero sides") << two << none << none << -1 << true << coords(0, 0, 0, 0);
}

void TestViewerBases::dataBounds()
{
    QFETCH(QVector<QPointF>, primary);
    QFETCH(QVector<QPointF>, secondary);
    QFETCH(QVector<QPointF>, active);
    QFETCH(int, mode);
    QFETCH(bool, hasPeriod);
    QFETCH(QRectF, expected);

    int periodAsked = 0;
    // Reports the period in the record's milliseconds, 100000 to 200000, and counts its calls so
    // the test can check that only modes 0 and 2 ask for it.
    XViewerCurves::s_CurrentTimePeriod = [hasPeriod, &periodAsked](double* start, double* end) {
        ++periodAsked;
        *start = 100000.0;
        *end = 200000.0;
        return hasPeriod;
    };
    Ledger ledger;
    // The same row runs on both bases, so both must produce the same rect from the same curves.
    for (int base : { 0, 1 }) {
        Viewer v = makeViewer(base, false);
        if (!primary.isEmpty())
            *v.curves << new CountingCurve(QStringLiteral("p"), &ledger, primary);
        if (!secondary.isEmpty()) {
            auto* right = new CountingCurve(QStringLiteral("s"), &ledger, secondary);
            right->m_Secondary = true;
            *v.curves << right;
        }
        *v.curves << nullptr;   // an empty slot counts for nothing
        if (!active.isEmpty())
            *v.active = new CountingCurve(QStringLiteral("a"), &ledger, active);

        const QRectF bounds = v.bounds(mode);
        QCOMPARE(bounds.left(), expected.left());
        QCOMPARE(bounds.right(), expected.right());
        QCOMPARE(bounds.top(), expected.top());
        QCOMPARE(bounds.bottom(), expected.bottom());

        // removeAll empties the list; deleting *v.active afterwards frees the separately built
        // active curve, and does nothing if removeAll already cleared the pointer.
        v.removeAll();
        delete *v.active;
        *v.active = nullptr;
    }
    // The period is asked for exactly when the mode is 0 or 2, whatever the callback answered.
    QCOMPARE(periodAsked > 0, mode == 0 || mode == 2);
}

void TestViewerBases::curveTitled_data()
{
    QTest::addColumn<QStringList>("titles");    // of the list, in order
    QTest::addColumn<QString>("activeTitle");   // empty: no active curve
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("found");             // index in the list, -1 the active curve, -2 none
    // With duplicate titles the first in list order wins, index 1 rather than 2.
    QTest::newRow("first of two with the title") << QStringList{ "7", "8", "8" } << QString() << "8" << 1;
    // The list is searched before the active curve, so the list's "8" at index 1 wins over an
    // active curve titled "8".
    QTest::newRow("list before the active curve") << QStringList{ "7", "8" } << "8" << "8" << 1;
    QTest::newRow("only the active curve") << QStringList{ "7" } << "9" << "9" << -1;
    QTest::newRow("neither") << QStringList{ "7" } << "9" << "10" << -2;
    QTest::newRow("empty list, no active curve") << QStringList() << QString() << "7" << -2;
}

void TestViewerBases::curveTitled()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, activeTitle);
    QFETCH(QString, title);
    QFETCH(int, found);
    // The test owns the curves, since curveTitled only looks them up and returns a pointer.
    std::vector<std::unique_ptr<XPlotCurve>> owned;
    QList<XPlotCurve*> curves;
    for (const QString& t : titles) {
        owned.push_back(std::make_unique<XPlotCurve>(t));
        curves << owned.back().get();
    }
    std::unique_ptr<XPlotCurve> active = activeTitle.isEmpty() ? nullptr : std::make_unique<XPlotCurve>(activeTitle);
    // Turns found into the expected pointer: an index into the list, -1 the active curve, -2 null.
    XPlotCurve* expected = found >= 0 ? curves.at(found) : found == -1 ? active.get() : nullptr;
    QCOMPARE(XViewerCurves::curveTitled(curves, active.get(), title), expected);
}

void TestViewerBases::showsWithinLeftAxis_data()
{
    // The test chart's left axis runs from 0 to 100.
    QTest::addColumn<double>("low");
    // A curve spanning low to high shows when it meets the 0..100 axis, ends included, and its
    // span is at most ten times the axis span of 100.
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("shows");
    QTest::newRow("inside") << 10.0 << 20.0 << true;
    // A span of exactly 1000 is ten times the axis and still shows; -10..1000 spans 1010 and does
    // not.
    QTest::newRow("ten times the axis span") << 0.0 << 1000.0 << true;
    QTest::newRow("more than ten times") << -10.0 << 1000.0 << false;
    QTest::newRow("wholly above") << 150.0 << 160.0 << false;
    QTest::newRow("wholly below") << -50.0 << -10.0 << false;
    // Touching an end counts as meeting the axis: 100..120 meets the top at 100.
    QTest::newRow("touching the top") << 100.0 << 120.0 << true;
    QTest::newRow("touching the bottom") << -20.0 << 0.0 << true;
    QTest::newRow("across the whole axis") << -20.0 << 120.0 << true;
}

void TestViewerBases::showsWithinLeftAxis()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, shows);
    TestTimeSeriesChart chart;
    // Axes are computed first, so the left axis already has its 0..100 range when the curve is
    // checked.
    chart.updateAxes();
    XPlotCurve* curve = chart.addCurve(QStringLiteral("c"), { { 0.0, low }, { 86400.0, high } });
    QCOMPARE(XViewerCurves::showsWithinLeftAxis(&chart, curve), shows);
}

void TestViewerBases::removeAllCurvesReleasesZoomer_data()
{
    addBaseColumn();
    QTest::newRow("single-series viewer") << 0;
    QTest::newRow("water-quality viewer") << 1;
}

void TestViewerBases::removeAllCurvesReleasesZoomer()
{
    QFETCH(int, base);
    Ledger ledger;
    Viewer v = makeViewer(base, true);
    TestTimeSeriesChart* chart = v.chart;
    // Watches this chart's zoomer so each curve's destructor can tell whether it was still held.
    ledger.zoomer = chart->m_Zoomer;

    auto* first = new CountingCurve(QStringLiteral("1041"), &ledger, { { 0, 10 }, { Day, 20 }, { 2 * Day, 30 } });
    auto* right = new CountingCurve(QStringLiteral("1042"), &ledger, { { 0, 50 }, { Day, 60 } });
    right->m_Secondary = true;
    auto* third = new CountingCurve(QStringLiteral("1043"), &ledger, { { 0, 70 }, { Day, 80 } });
    for (XPlotCurve* curve : { first, right, third }) {
        curve->attach(chart);
        *v.curves << curve;
    }
    // A marker and a selected value hang off the first curve; the marker count below expects none
    // of them left after removal.
    first->AddMarker(7, Day, 20.0, QwtSymbol::Cross);
    first->ShowSelectedValue(2 * Day, 30.0);
    *v.active = first;
    *v.activeSecondary = right;
    // The zoomer holds list curves in both slots, the same ones set as active and active
    // secondary.
    chart->m_Zoomer->setCurrentCurve(first);
    chart->m_Zoomer->setCurrentSecondaryCurve(right);

    v.removeAll();
    // All three are deleted once, in list order, and none was still held by the zoomer at that
    // moment.
    QCOMPARE(ledger.deleted, QStringList({ "1041", "1042", "1043" }));
    QCOMPARE(ledger.heldWhenDeleted, QStringList());
    QVERIFY(!chart->m_Zoomer->m_CurrentCurve);
    QVERIFY(!chart->m_Zoomer->m_SecondaryCurve);
    QVERIFY(v.curves->isEmpty());
    QVERIFY(!*v.active);
    QVERIFY(!*v.activeSecondary);
    QCOMPARE(itemCount(chart, QwtPlotItem::Rtti_PlotCurve), 0);
    QCOMPARE(itemCount(chart, QwtPlotItem::Rtti_PlotMarker), 0);

    // The zoomer goes on with a new curve and gives no pen back to a deleted one.
    XPlotCurve* fresh = chart->addCurve(QStringLiteral("2000"), { { 0, 1 }, { Day, 2 } });
    // A fresh curve made current is drawn with a 2.0 pen and gets its 1.0 pen back when released,
    // so the zoomer had no stale curve left to restore a pen into.
    chart->m_Zoomer->setCurrentCurve(fresh);
    QCOMPARE(chart->m_Zoomer->m_CurrentCurve, fresh);
    QCOMPARE(fresh->pen().widthF(), 2.0);
    chart->m_Zoomer->setCurrentCurve(nullptr);
    QCOMPARE(fresh->pen().widthF(), 1.0);
    // Releasing the fresh curve deleted nothing further.
    QCOMPARE(ledger.deleted.size(), 3);
}

void TestViewerBases::removeCurrentCurves_data()
{
    addBaseColumn();
    QTest::newRow("single-series viewer") << 0;
    QTest::newRow("water-quality viewer") << 1;
}

void TestViewerBases::removeCurrentCurves()
{
    QFETCH(int, base);
    Ledger ledger;
    Viewer v = makeViewer(base, true);
    TestTimeSeriesChart* chart = v.chart;
    ledger.zoomer = chart->m_Zoomer;

    // apart is attached to the chart but kept out of the list; it serves only as the active
    // secondary curve.
    auto* active = new CountingCurve(QStringLiteral("active"), &ledger, { { 0, 10 }, { Day, 20 } });
    auto* apart = new CountingCurve(QStringLiteral("apart"), &ledger, { { 0, 50 }, { Day, 60 } });
    auto* other = new CountingCurve(QStringLiteral("other"), &ledger, { { 0, 70 }, { Day, 80 } });
    for (XPlotCurve* curve : { active, apart, other })
        curve->attach(chart);
    *v.curves << active << other;
    active->AddMarker(1, Day, 20.0, QwtSymbol::Diamond);
    active->ShowSelectedValue(0, 10.0);
    *v.active = active;
    *v.activeSecondary = apart;
    chart->m_Zoomer->setCurrentCurve(active);
    chart->m_Zoomer->setCurrentSecondaryCurve(apart);

    // Deletes the active and then the active secondary curve, takes them off list and chart,
    // clears both pointers and both zoomer slots, and leaves other alone.
    v.removeCurrent();
    QCOMPARE(ledger.deleted, QStringList({ "active", "apart" }));
    QCOMPARE(ledger.heldWhenDeleted, QStringList());
    QCOMPARE(*v.curves, QList<XPlotCurve*>({ other }));
    QVERIFY(!*v.active);
    QVERIFY(!*v.activeSecondary);
    QVERIFY(!chart->m_Zoomer->m_CurrentCurve);
    QVERIFY(!chart->m_Zoomer->m_SecondaryCurve);
    QCOMPARE(chart->itemList(QwtPlotItem::Rtti_PlotCurve), QwtPlotItemList({ other }));
    QCOMPARE(itemCount(chart, QwtPlotItem::Rtti_PlotMarker), 0);

    // A zoomer current curve that is not the active one stays current.
    chart->m_Zoomer->setCurrentCurve(other);
    *v.active = new CountingCurve(QStringLiteral("next"), &ledger);
    (*v.active)->attach(chart);
    // The new active curve goes as the third deletion, while the zoomer keeps other because other
    // was not the active curve.
    v.removeCurrent();
    QCOMPARE(chart->m_Zoomer->m_CurrentCurve, other);
    QCOMPARE(ledger.deleted.size(), 3);
}

void TestViewerBases::clearPlotItems_data()
{
    addBaseColumn();
    QTest::newRow("single-series viewer") << 0;
    QTest::newRow("water-quality viewer") << 1;
}

void TestViewerBases::clearPlotItems()
{
    QFETCH(int, base);
    Ledger ledger;
    {
        // Scoped, so this viewer and its chart are destroyed before the chartless case is built.
        Viewer v = makeViewer(base, true);
        for (const QString& name : { QStringLiteral("line"), QStringLiteral("label") }) {
            auto* marker = new CountingMarker(name, &ledger);
            marker->attach(v.chart);
            *v.items << marker;
        }
        // Items are deleted in list order, the list is emptied and no marker stays on the chart.
        v.clearItems();
        QCOMPARE(ledger.deleted, QStringList({ "line", "label" }));
        QVERIFY(v.items->isEmpty());
        QCOMPARE(itemCount(v.chart, QwtPlotItem::Rtti_PlotMarker), 0);
    }
    // Without a chart the list is left alone.
    Viewer v = makeViewer(base, false);
    auto* loose = new CountingMarker(QStringLiteral("loose"), &ledger);
    *v.items << loose;
    // Without a chart the list is left as it was, so the test empties it and deletes the marker
    // itself to avoid a leak.
    v.clearItems();
    QCOMPARE(*v.items, QList<QwtPlotItem*>({ loose }));
    v.items->clear();
    delete loose;
}

void TestViewerBases::closingQualityViewerDeletesEverythingOnce()
{
    Ledger ledger;
    auto* viewer = new TestWQViewer(true);
    ledger.zoomer = viewer->chart->m_Zoomer;
    auto* quality = new CountingCurve(QStringLiteral("quality"), &ledger, { { 0, 1 }, { Day, 2 } });
    auto* level = new CountingCurve(QStringLiteral("level"), &ledger, { { 0, 300 }, { Day, 310 } });
    level->m_Secondary = true;
    auto* active = new CountingCurve(QStringLiteral("active"), &ledger, { { 0, 4 } });
    auto* apart = new CountingCurve(QStringLiteral("apart"), &ledger, { { 0, 5 } });
    auto* threshold = new CountingMarker(QStringLiteral("threshold"), &ledger);
    // Every item is attached to the chart as well as held by the viewer, so a double delete would
    // show up twice in the ledger.
    for (QwtPlotItem* item : std::initializer_list<QwtPlotItem*>{ quality, level, active, apart, threshold })
        item->attach(viewer->chart);
    viewer->m_Curves << quality << level;
    viewer->m_ActiveCurve = active;
    viewer->m_ActiveSecondaryCurve = apart;
    viewer->m_PlotItems << threshold;
    viewer->chart->m_Zoomer->setCurrentCurve(active);
    // The secondary zoomer slot holds level, a list curve, while the current slot holds the active
    // curve.
    viewer->chart->m_Zoomer->setCurrentSecondaryCurve(level);

    // The right-axis level curve leaves the quality range alone.
    const QRectF bounds = viewer->GetDataBoundingRect(1);
    // Mode 1 covers quality (y 1..2) and the active curve (y 4), giving 1 to 4; level at 300..310
    // is secondary and apart at 5 is left out.
    QCOMPARE(bounds.top(), 4.0);
    QCOMPARE(bounds.bottom(), 1.0);
    // quality is found in m_Curves and made current; "missing" is absent, so the zoomer is not
    // touched.
    QVERIFY(viewer->SetCurrentCurve(QStringLiteral("quality")));
    QVERIFY(!viewer->SetCurrentCurve(QStringLiteral("missing")));
    // The active curve is made current again before the delete, so teardown has to release it from
    // the zoomer.
    viewer->chart->m_Zoomer->setCurrentCurve(active);

    delete viewer;
    // Sorting allows any deletion order while still catching a missing or repeated name.
    QStringList deleted = ledger.deleted;
    deleted.sort();
    QCOMPARE(deleted, QStringList({ "active", "apart", "level", "quality", "threshold" }));
    QCOMPARE(ledger.heldWhenDeleted, QStringList());

    // An active curve that is also in the list goes once.
    Ledger second;
    auto* other = new TestWQViewer(true);
    auto* shared = new CountingCurve(QStringLiteral("shared"), &second, { { 0, 1 } });
    shared->attach(other->chart);
    other->m_Curves << shared;
    other->m_ActiveCurve = shared;
    // shared is both in m_Curves and the active curve; the ledger must hold its name exactly once.
    delete other;
    QCOMPARE(second.deleted, QStringList({ "shared" }));
}

void TestViewerBases::dataViewerForm()
{
    TestDataViewer viewer(false);
    // The data viewer base is expected to be an XDialog.
    QVERIFY(qobject_cast<XDialog*>(&viewer));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Data Viewer"));
    QCOMPARE(viewer.size(), QSize(1127, 668));
    QVERIFY(viewer.isSizeGripEnabled());
    QCOMPARE(viewer.cbShowDubiousData->text(), QStringLiteral(" Dubious Data"));
    QVERIFY(!viewer.cbShowDubiousData->isHidden());
    // The dynamic-level and EDD-mark boxes and the progress widgets start hidden; the object name
    // tells which one failed.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ viewer.cbShowDynamicWL, viewer.cbShowEDDMarks,
             viewer.progressBar, viewer.progressLabel })
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    // A range ending at 0 with no text makes the QProgressBar a busy indicator.
    QCOMPARE(viewer.progressBar->maximum(), 0);
    QVERIFY(!viewer.progressBar->isTextVisible());
    QCOMPARE(viewer.pbPanto->toolTip(), QStringLiteral("Pan to the selected well"));
    QCOMPARE(viewer.pbGoto->shortcut(), QKeySequence(QStringLiteral("Alt+Z")));
    QVERIFY(viewer.buttonOk->isDefault());
    QCOMPARE(menuTexts(viewer.pbAction), QStringList({ "Export Data", "Save Chart", "Print Chart" }));
    // Without a chart nothing sets m_Plot, and neither active curve is set.
    QVERIFY(!viewer.m_Plot && !viewer.m_ActiveCurve && !viewer.m_ActiveSecondaryCurve);

    // The base's site operations answer nothing.
    QVERIFY(!viewer.PlotWell(QStringLiteral("1041")));
    QVERIFY(!viewer.SetCurrentRowOnControlTable(QStringLiteral("1041")));
}

void TestViewerBases::qualityViewerForm()
{
    TestWQViewer viewer(false);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Data Viewer"));
    QCOMPARE(viewer.size(), QSize(1052, 777));
    QCOMPARE(viewer.labelAnalyte->text(), QStringLiteral("Parameter:"));
    QCOMPARE(viewer.cbAnalyte->minimumWidth(), 250);
    QCOMPARE(viewer.cbLogarithm->text(), QStringLiteral("Use Log Scale for the Y-Axis"));
    QCOMPARE(viewer.cbShowDubiousData->text(), QStringLiteral("Include dubious data in the chart"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{ viewer.cbMeasurementMethod,
             viewer.labelMeasurementMethod, viewer.cbUnit, viewer.labelUnit })
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!viewer.cbAnalyte->isHidden() && !viewer.cbLogarithm->isHidden());
    QCOMPARE(viewer.pbPanto->toolTip(), QStringLiteral("Go to the selected well"));
    // Unlike the data viewer, this menu has a separator after Export Data.
    QCOMPARE(menuTexts(viewer.pbAction), QStringList({ "Export Data", "-", "Save Chart", "Print Chart" }));
    // A chartless quality viewer has neither a control table nor a plot.
    QVERIFY(!viewer.m_ControlTable && !viewer.m_Plot);
}

void TestViewerBases::controlsReachTheirSlots_data()
{
    // control is an object name for buttons and checkboxes, or the menu text of an action on the
    // action button.
    addBaseColumn();
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("slot");
    QTest::newRow("dubious data") << 0 << "cbShowDubiousData" << "ShowDubiousDataClicked";
    QTest::newRow("EDD marks") << 0 << "cbShowEDDMarks" << "ShowEDDMarksClicked";
    QTest::newRow("dynamic level") << 0 << "cbShowDynamicWL" << "ShowDynamicWLClicked";
    QTest::newRow("pan to") << 0 << "pbPanto" << "Panto_Clicked";
    QTest::newRow("zoom to") << 0 << "pbGoto" << "Goto_Clicked";
    QTest::newRow("options") << 0 << "pbOptions" << "Options_Clicked";
    QTest::newRow("export") << 0 << "Export Data" << "Export_Clicked";
    // "OK_Clicked 1" means result() was already QDialog::Accepted when the override ran.
    QTest::newRow("close accepts first") << 0 << "buttonOk" << "OK_Clicked 1";
    // The quality rows leave out EDD marks and dynamic level, which TestWQViewer does not
    // override.
    QTest::newRow("quality: dubious data") << 1 << "cbShowDubiousData" << "ShowDubiousDataClicked";
    QTest::newRow("quality: pan to") << 1 << "pbPanto" << "Panto_Clicked";
    QTest::newRow("quality: zoom to") << 1 << "pbGoto" << "Goto_Clicked";
    QTest::newRow("quality: options") << 1 << "pbOptions" << "Options_Clicked";
    QTest::newRow("quality: export") << 1 << "Export Data" << "Export_Clicked";
    QTest::newRow("quality: close accepts first") << 1 << "buttonOk" << "OK_Clicked 1";
}

void TestViewerBases::controlsReachTheirSlots()
{
    QFETCH(int, base);
    QFETCH(QString, control);
    QFETCH(QString, slot);
    Viewer v = makeViewer(base, false);
    // Shown and exposed first, so clicks land on a realised window.
    v.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.dialog.get()));
    if (auto* button = v.dialog->findChild<QAbstractButton*>(control)) {
        // Controls the form hides, such as cbShowEDDMarks, are made visible before being clicked.
        button->setVisible(true);
        button->click();
    } else {
        // A name with no matching child button is looked up as a menu action instead.
        QAction* action = menuAction(v.actionButton, control);
        QVERIFY(action);
        action->trigger();
    }
    // Each click must run exactly one recorded slot, the expected one.
    const QStringList calls = base == 0 ? static_cast<TestDataViewer*>(v.dialog.get())->calls
                                        : static_cast<TestWQViewer*>(v.dialog.get())->calls;
    QCOMPARE(calls, QStringList({ slot }));
}

void TestViewerBases::printAndSaveWithoutChart_data()
{
    addBaseColumn();
    QTest::newRow("single-series viewer") << 0;
    QTest::newRow("water-quality viewer") << 1;
}

void TestViewerBases::printAndSaveWithoutChart()
{
    QFETCH(int, base);
    // catalog and prompts record what the viewer asks of printers, files and message boxes during
    // the test.
    FakePrinterCatalog catalog;
    PromptRecorder prompts;
    Viewer v = makeViewer(base, false);
    // Any modal that opens is closed at once, so a failure shows as seen rather than as a hung
    // test.
    ModalWatch watch([](QWidget* modal) { modal->close(); });
    menuAction(v.actionButton, QStringLiteral("Print Chart"))->trigger();
    menuAction(v.actionButton, QStringLiteral("Save Chart"))->trigger();
    // Waits 30 ms, about three polls of the watch, for a dialog that would open late.
    QTest::qWait(30);
    // With no chart neither action opens a dialog, asks for a file, shows a message or writes
    // dialog settings.
    QVERIFY(!watch.seen);
    QVERIFY(prompts.fileRequests.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!QFile::exists(XDialogSettings::fileName()) || QSettings(XDialogSettings::fileName(),
        QSettings::IniFormat).childGroups().isEmpty());
}

void TestViewerBases::printHandsChartToPreview_data()
{
    addBaseColumn();
    // settingsName is the name each base hands the preview, under which the preview's settings are
    // saved.
    QTest::addColumn<QString>("settingsName");
    QTest::newRow("single-series viewer") << 0 << "DataViewerDialog";
    QTest::newRow("water-quality viewer") << 1 << "WQViewerDialog";
}

void TestViewerBases::printHandsChartToPreview()
{
    QFETCH(int, base);
    QFETCH(QString, settingsName);
    // One printer with A4 pages, so the preview has a printer to offer.
    FakePrinterCatalog catalog({ { QStringLiteral("Office"), true, { QPageSize(QPageSize::A4) },
        QPageSize(QPageSize::A4) } });
    Viewer v = makeViewer(base, true);
    // A curve over five days gives the chart something to render into the preview image.
    v.chart->addCurve(QStringLiteral("1041"), { { 0, 20 }, { 5 * Day, 60 } });
    v.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.dialog.get()));

    QString seenName;
    QWidget* seenParent = nullptr;
    QSize seenImage;
    Qt::WindowFlags seenFlags;
    // Runs inside the preview's modal loop: it records the preview's state, then closes it with
    // its own button so trigger() can return.
    ModalWatch watch([&](QWidget* modal) {
        auto* preview = qobject_cast<PrintPreviewDialog*>(modal);
        QVERIFY(preview);
        seenName = preview->m_settingsName;
        seenParent = preview->parentWidget();
        seenImage = preview->m_image.size();
        seenFlags = preview->windowFlags();
        preview->pbClose->click();
    });
    // Blocks until the preview has been closed by the watch.
    menuAction(v.actionButton, QStringLiteral("Print Chart"))->trigger();

    QVERIFY(watch.seen);
    QCOMPARE(seenName, settingsName);
    QCOMPARE(seenParent, v.dialog.get());
    const QSize chartSize = v.chart->size();
    // The image is 1200 pixels high and keeps the chart's aspect: a 600x400 chart gives 600 * 1200
    // / 400 = 1800 pixels wide.
    QCOMPARE(seenImage.height(), 1200);
    QCOMPARE(seenImage.width(), chartSize.width() * 1200 / chartSize.height());
    // The preview gets a maximize button but no minimize button.
    QVERIFY(seenFlags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!seenFlags.testFlag(Qt::WindowMinimizeButtonHint));
    // The preview was destroyed after its run, and its place kept under the caller's name.
    QVERIFY(v.dialog->findChildren<PrintPreviewDialog*>().isEmpty());
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Settings are grouped by the application version, then a single group named
    // PrintPreviewDialog plus the caller's name, for example PrintPreviewDialogWQViewerDialog.
    QVERIFY(settings.childGroups().contains(QStringLiteral("4.1.12")));
    settings.beginGroup(QStringLiteral("4.1.12"));
    QCOMPARE(settings.childGroups(), QStringList({ QStringLiteral("PrintPreviewDialog") + settingsName }));
}

void TestViewerBases::saveChartAsksForFile_data()
{
    addBaseColumn();
    QTest::newRow("single-series viewer") << 0;
    QTest::newRow("water-quality viewer") << 1;
}

void TestViewerBases::saveChartAsksForFile()
{
    QFETCH(int, base);
    PromptRecorder prompts;
    Viewer v = makeViewer(base, true);
    v.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.dialog.get()));
    // With a chart, Save Chart asks for exactly one file, captioned Save Image.
    menuAction(v.actionButton, QStringLiteral("Save Chart"))->trigger();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save Image"));
}

void TestViewerBases::qualityReplotResetsZoomBase()
{
    {
        // Replot on a chartless viewer must return without needing a plot.
        TestWQViewer empty(false);
        empty.Replot();
    }
    TestWQViewer viewer(true);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.chart->replot();
    // The current scales become the zoom base, then a zoom pushes the zoom stack index above 0.
    viewer.chart->m_Zoomer->setZoomBase(true);
    viewer.chart->m_Zoomer->zoom(QRectF(Day, 10, 2 * Day, 20));
    QVERIFY(viewer.chart->m_Zoomer->zoomRectIndex() > 0);

    // New axis scales of 0 to 20 days and 0 to 400; Replot must take them as the new zoom base and
    // drop back to index 0.
    viewer.chart->setAxisScale(QwtPlot::xBottom, 0.0, 20 * Day);
    viewer.chart->setAxisScale(QwtPlot::yLeft, 0.0, 400.0);
    viewer.Replot();
    const QRectF base = viewer.chart->m_Zoomer->zoomBase();
    QCOMPARE(base.left(), 0.0);
    QCOMPARE(base.right(), 20 * Day);
    // With y running 0 to 400, the QRectF's bottom is the larger value, 400.
    QCOMPARE(base.bottom(), 400.0);
    QCOMPARE(viewer.chart->m_Zoomer->zoomRectIndex(), 0u);
}

// Creates the QApplication the widget tests need and runs every private slot as a test.
QTEST_MAIN(TestViewerBases)
#include "tst_viewerbases.moc"
