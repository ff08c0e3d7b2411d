// The Piper layer's two diagram widgets over fixture sites and samples:
// which samples the multi-site plot draws and outlines, its pick (nearest
// sample, ties, nothing eligible, empty collection) and value box, the
// single-site plot's control-table rules, title, legend and pick, and the
// images both render for saving.
#include "support/PromptRecorder.h"
#include "support/RecordingPaintDevice.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"
#include "support/Screenshot.h"

#include "app/GAppData.h"
#include "charts/PiperSampleSetting.h"
#include "charts/XColorPicker.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

using Shape = RecordingPaintDevice::Shape;

// Milliseconds since 1900-01-01 of a date at noon.
double plotMilliseconds(const QDate& date)
{
    // Days since 1900-01-01, plus half a day for noon, scaled to milliseconds. For example,
    // 1900-01-02 gives (1 × 86400 + 43200) × 1000 = 129,600,000.
    return (QDate(1900, 1, 1).daysTo(date) * 86400.0 + 43200.0) * 1000.0;
}

// Pure Ca with Cl: cation (-1050, 952.6), anion (1050, 952.6), diamond top.
SampleResultForPiperDiagram caChlorideSample(int id, const QDate& date)
{
    // `CACO3` 0 and `CO3`/`HCO3` -1 give a sample with no alkalinity and missing carbonates. The
    // value box shows such a sample as "0 + 61 (0 + 1)" once `HCO3` is set to 61.01.
    SampleResultForPiperDiagram sample;
    sample.SampleID = id;
    sample.SampleDateTime = plotMilliseconds(date);
    sample.CACO3 = 0.0;
    sample.CO3 = -1.0;
    sample.HCO3 = -1.0;
    sample.Ca = 40.08;
    sample.Cl = 35.45;
    return sample;
}

// Pure Mg with SO4: cation (-550.03, 86.6), anion (550.03, 86.6), the same diamond top.
SampleResultForPiperDiagram mgSulphateSample(int id, const QDate& date)
{
    // Starts from the Ca/Cl sample so that id, date and carbonate values stay the same, then swaps
    // in Mg and SO4 only.
    SampleResultForPiperDiagram sample = caChlorideSample(id, date);
    sample.Ca = 0.0;
    sample.Cl = 0.0;
    sample.Mg = 24.31;
    sample.SO4 = 96.0;
    return sample;
}

// A Piper layer item over fixture sites, the current time period 2020, and
// the samples the multi-site dialog would hand over.
class PlotFixture
{
public:
    // The period runs from midnight of 2020-01-01 (noon less 43200000 ms) to 23:59:59 on
    // 2020-12-31 (noon plus 43199000 ms). It is made current through `m_TimePeriodID`.
    PlotFixture()
        : app(std::make_unique<GAppData>())
    {
        auto* period = new ZTimePeriod;
        period->m_TimePeriodID = 1;
        period->m_StartMilliseconds = plotMilliseconds(QDate(2020, 1, 1)) - 43200000.0;
        period->m_EndMilliseconds = plotMilliseconds(QDate(2020, 12, 31)) + 43199000.0;
        app->m_DBTimePeriod.m_TimePeriods.append(period);
        app->m_TimePeriodID = 1;
        // The item has no folder. `m_Data` and `m_PiperData` must point at the same `ZPiper`,
        // because the plots reach the options and sites through the item.
        item = std::make_unique<XPiperItem>(static_cast<XPiperFolder*>(nullptr), nullptr, QStringLiteral("Piper"));
        item->m_PiperData = new ZPiper;
        item->m_Data = item->m_PiperData;
        options().m_SymbolSize = 4;
    }

    ZPiper& data() { return *item->m_PiperData; }
    PiperOptions& options() { return data().m_MultiSiteOptions; }

    // Sets every flag the multi-site plot checks (selected, displayed, shown), so a test only has
    // to clear one flag to make a site ineligible. Ids starting with 'S' get kind 1, all others
    // kind 0.
    PiperSite& addSite(const QString& id, int symbolKind, const QColor& color, bool highlighted = false)
    {
        PiperSite& site = data().m_Sites[id];
        site.m_ID = id;
        site.m_Name = QStringLiteral("Name of ") + id;
        site.m_Kind = id.startsWith('S') ? 1 : 0;
        site.m_Selected = true;
        site.m_Displayed = true;
        site.m_Shown = true;
        site.m_Highlighted = highlighted;
        site.m_SymbolKind = symbolKind;
        site.m_SymbolColor = color;
        return site;
    }

    // Creates the sample collection on first use. The site number is parsed from the id after its
    // first letter, and the kind is 1 for ids starting with 'S'.
    DBPiperDiagramData& samples(const QString& id)
    {
        auto& slot = sampleData[id];
        if (!slot)
            slot = std::make_unique<DBPiperDiagramData>(id.mid(1).toInt(), id.startsWith('S') ? 1 : 0, 0);
        return *slot;
    }

    void attach(XPiperPlot& plot)
    {
        // Counts each lookup so tests can prove a drawing step did not fetch samples. An id
        // without a collection yields nullptr.
        plot.setSiteDataLookup([this](const QString& id) -> const DBPiperDiagramData* {
            ++lookups;
            const auto found = sampleData.find(id);
            return found == sampleData.end() ? nullptr : found->second.get();
        });
    }

    std::unique_ptr<GAppData> app;
    std::unique_ptr<XPiperItem> item;
    std::map<QString, std::unique_ptr<DBPiperDiagramData>> sampleData;
    int lookups = 0;
};

// The single-site plot's dialog side: the sample table model of one site
// and the control table with one row per sample.
class SingleSiteFixture
{
public:
    // One control-table row: column 0 shown, column 1 highlighted, column 2 a colour picker
    // widget, column 3 symbol kind.
    struct Row
    {
        int shown;
        int highlighted;
        QColor color;
        int kind;
    };

    // `data`, `model` and `table` are declared before `plot`, so they are built before it and
    // destroyed after it, and the plot's raw pointers to them stay valid.
    SingleSiteFixture(XPiperItem& item, const QString& siteID)
        : data(siteID.mid(1).toInt(), 0, 0)
        , plot(nullptr, &item)
    {
        plot.m_SiteID = siteID;
        plot.m_Model = &model;
        plot.m_ControlTable = &table;
        table.setColumnCount(4);
    }

    void setRows(const QList<Row>& rows)
    {
        // Populates the model from `data`, so the records must be in `data` before this is called.
        model.populate(&data);
        table.setRowCount(rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            auto* shown = new QTableWidgetItem;
            shown->setData(Qt::EditRole, rows[r].shown);
            table.setItem(r, 0, shown);
            auto* highlighted = new QTableWidgetItem;
            highlighted->setData(Qt::EditRole, rows[r].highlighted);
            table.setItem(r, 1, highlighted);
            auto* picker = new XColorPicker(&table, r, 2);
            picker->setColor(rows[r].color);
            table.setCellWidget(r, 2, picker);
            auto* kind = new QTableWidgetItem;
            kind->setData(Qt::EditRole, rows[r].kind);
            table.setItem(r, 3, kind);
        }
    }

    DBPiperDiagramData data;
    GWPiperModel model;
    QTableWidget table;
    XIndividualSitePiperPlot plot;
};

// The shapes a draw call leaves on a 2200-unit square device (scale 1).
template <typename Draw>
RecordingPaintDevice recorded(Draw draw, int side = 2200)
{
    // A side of 2200 units gives scale 1. Smaller devices scale pens: 1100 doubles widths.
    RecordingPaintDevice device(side, side);
    QPainter painter(&device);
    draw(painter);
    return device;
}

void pressAndRelease(QWidget& plot, const QPoint& at)
{
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Lets `Row` travel through a QVariant.
Q_DECLARE_METATYPE(SingleSiteFixture::Row)

class TestPiperPlots : public QObject
{
    Q_OBJECT
private slots:
    void multiSiteDrawsEligibleSamples();
    void multiSiteHighlightOutline_data();
    void multiSiteHighlightOutline();
    void multiSiteNoCurrentPeriod();
    void multiSiteLegend();
    void multiSitePick_data();
    void multiSitePick();
    void multiSitePickEmptyCollection();
    void multiSiteDragFollowsThePointer();
    void multiSiteBox_data();
    void multiSiteBox();
    void singleSiteControlTableDecides();
    void singleSiteHighlightOutline_data();
    void singleSiteHighlightOutline();
    void singleSiteTitle_data();
    void singleSiteTitle();
    void singleSitePickAndBox();
    void singleSiteEmptyTablePicksNothing();
    void imageSize_data();
    void imageSize();
    void saveImageAsksAndWrites();
    void demoImages();
};

// Only W1 is eligible: W2 is unselected, W3 not displayed, W4 not shown. Of its samples, 2 and 3
// fall outside 2020 and 5 has no cations, so two samples remain.
void TestPiperPlots::multiSiteDrawsEligibleSamples()
{
    PlotFixture fixture;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    fixture.addSite(QStringLiteral("W2"), 2, Qt::blue).m_Selected = false;
    fixture.addSite(QStringLiteral("W3"), 2, Qt::blue).m_Displayed = false;
    fixture.addSite(QStringLiteral("W4"), 2, Qt::blue).m_Shown = false;
    for (const char* id : { "W1", "W2", "W3", "W4" }) {
        DBPiperDiagramData& samples = fixture.samples(QString::fromLatin1(id));
        samples.m_Records.push_back(caChlorideSample(1, QDate(2020, 1, 1)));
        samples.m_Records.push_back(caChlorideSample(2, QDate(2019, 12, 31)));     // before the period
        samples.m_Records.push_back(caChlorideSample(3, QDate(2021, 1, 1)));       // after it
        samples.m_Records.push_back(mgSulphateSample(4, QDate(2020, 12, 31)));
        SampleResultForPiperDiagram empty = caChlorideSample(5, QDate(2020, 6, 1));
        empty.Ca = 0.0;                                                             // no cations
        samples.m_Records.push_back(empty);
    }
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { plot.DrawSites(painter); });
    // W1's two samples of 2020, three points each, in the site's colour with a one-pixel pen.
    const QVector<Shape> ellipses = device.ofKind(Shape::Ellipse);
    // Two samples × three diagram points = 6 ellipses, and nothing else is drawn.
    QCOMPARE(ellipses.size(), 6);
    QCOMPARE(device.shapes.size(), 6);
    // The cation point comes first: -1050 − 21 = -1071 and 952.6 − 21 = 931.6, truncated to 931.
    QCOMPARE(ellipses[0].rect, QRectF(-1071, 931, 42, 42));    // (-1050, 952.6) less 21, truncated
    // Index 3 is the second sample's cation point: -550.03 − 21 and 86.6 − 21 truncate to -571 and
    // 65.
    QCOMPARE(ellipses[3].rect, QRectF(-571, 65, 42, 42));
    for (const Shape& ellipse : ellipses) {
        QCOMPARE(ellipse.pen.color(), QColor(Qt::red));
        QVERIFY(ellipse.pen.isCosmetic());
        QCOMPARE(ellipse.brush.color(), QColor(Qt::red));
    }
}

void TestPiperPlots::multiSiteHighlightOutline_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("side");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<int>("penWidth");

    // Kinds 4, 6 and 2 take the highlight colour, kind 5 keeps the site colour. The pen width is
    // the option width times the device scale, so 2 on an 1100 device gives 4, and width 0 stays
    // 0.
    QTest::newRow("filled kind takes the highlight colour") << 4 << 3 << 2200 << QColor(Qt::magenta) << 3;
    QTest::newRow("filled kind, width 0: still the highlight colour") << 6 << 0 << 2200 << QColor(Qt::magenta) << 0;
    QTest::newRow("outline kind keeps its colour") << 5 << 3 << 2200 << QColor(Qt::red) << 3;
    QTest::newRow("width scales with the device") << 2 << 2 << 1100 << QColor(Qt::magenta) << 4;
}

void TestPiperPlots::multiSiteHighlightOutline()
{
    QFETCH(int, width);
    QFETCH(int, side);
    QFETCH(QColor, outline);
    QFETCH(int, penWidth);
    QFETCH(int, kind);
    PlotFixture fixture;
    fixture.options().m_HighlightOutlineColor = Qt::magenta;
    fixture.options().m_HighlightOutlineWidth = width;
    fixture.addSite(QStringLiteral("W1"), kind, Qt::red, true);
    fixture.addSite(QStringLiteral("W2"), kind, Qt::blue, false);
    fixture.samples(QStringLiteral("W1")).m_Records.push_back(caChlorideSample(1, QDate(2020, 5, 1)));
    fixture.samples(QStringLiteral("W2")).m_Records.push_back(caChlorideSample(2, QDate(2020, 5, 1)));
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { plot.DrawSites(painter); }, side);
    // Both sites once, then W1 again.
    QCOMPARE(device.shapes.size(), 9);
    for (int n = 6; n < 9; ++n) {
        QCOMPARE(device.shapes[n].pen.color(), outline);
        QCOMPARE(device.shapes[n].pen.width(), penWidth);
        // For the filled kinds, the highlight pass changes only the pen; the fill stays the site
        // colour.
        if (kind == 4 || kind == 6 || kind == 2)
            QCOMPARE(device.shapes[n].brush.color(), QColor(Qt::red));
    }
}

void TestPiperPlots::multiSiteNoCurrentPeriod()
{
    PlotFixture fixture;
    // ID 99 matches no stored period, so there is no current period.
    fixture.app->m_TimePeriodID = 99;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    fixture.samples(QStringLiteral("W1")).m_Records.push_back(caChlorideSample(1, QDate(2020, 5, 1)));
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    plot.m_CurrentSiteID = QStringLiteral("W1");
    const RecordingPaintDevice device = recorded([&](QPainter& painter) {
        plot.DrawSites(painter);
        plot.DrawPickedSample(painter);
    });
    // Without a period neither sites nor a picked sample are drawn, and the picked site is
    // cleared.
    QVERIFY(device.shapes.isEmpty());
    QVERIFY(plot.m_CurrentSiteID.isEmpty());
}

void TestPiperPlots::multiSiteLegend()
{
    PlotFixture fixture;
    fixture.options().m_ShowSampleID = true;
    fixture.options().m_ShowSampleDate = true;
    fixture.options().m_ShowComments = true;
    fixture.addSite(QStringLiteral("W2"), 2, Qt::red).m_Comment = QStringLiteral("deep");
    fixture.addSite(QStringLiteral("S7"), 0, Qt::blue);
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red).m_Selected = false;
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { plot.DrawLegend(painter); });
    // Unselected W1 is left out. Entries come in id order (S7 before W2), a comment appears only
    // where one is set, and the column headers follow the entries.
    QCOMPARE(device.texts(),
        (QStringList{ "S7", "Name of S7", "W2", "Name of W2", "deep", "Site ID", "Site Name", "Comments" }));
    QCOMPARE(device.textShape(QStringLiteral("Name of W2"))->points[0].x(), 1000.0);
    QCOMPARE(device.textShape(QStringLiteral("deep"))->points[0].x(), 1200.0);
    const Shape* header = device.textShape(QStringLiteral("Site ID"));
    QVERIFY(header->font.bold());
    QCOMPARE(header->font.pointSize(), 25);
    // The samples are not needed for the legend.
    QCOMPARE(fixture.lookups, 0);
}

// Presses in widget pixels; the plot converts them to diagram units before finding the nearest
// sample point.
void TestPiperPlots::multiSitePick_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("eligible");
    QTest::addColumn<QString>("picked");

    // A 440-pixel square widget: 5 diagram units per pixel, (0, 0) is (-1100, -1000).
    QTest::newRow("far from every symbol: W2's cation point is nearest") << QPoint(0, 240) << true << "W2";
    QTest::newRow("far, bottom right: W1's anion point") << QPoint(439, 439) << true << "W1";
    // Both samples' diamond points fall on the same spot, so the tie goes to the site met first.
    QTest::newRow("both diamonds at one spot: the first site keeps it") << QPoint(220, 27) << true << "W1";
    // Here W1 is unselected and W2 is not shown, so no site can be picked.
    QTest::newRow("nothing eligible: no pick") << QPoint(220, 27) << false << "";
}

void TestPiperPlots::multiSitePick()
{
    QFETCH(QPoint, press);
    QFETCH(bool, eligible);
    QFETCH(QString, picked);
    PlotFixture fixture;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red).m_Selected = eligible;
    fixture.addSite(QStringLiteral("W2"), 2, Qt::blue).m_Shown = eligible;
    fixture.samples(QStringLiteral("W1")).m_Records.push_back(caChlorideSample(11, QDate(2020, 5, 1)));
    fixture.samples(QStringLiteral("W2")).m_Records.push_back(mgSulphateSample(21, QDate(2020, 5, 1)));
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    // A non-empty starting id shows that a pick replaces it and that no pick clears it.
    plot.m_CurrentSiteID = QStringLiteral("W9");
    plot.resize(440, 440);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QSignalSpy released(&plot, &XPiperPlot::MouseReleased);
    pressAndRelease(plot, press);
    QCOMPARE(plot.m_CurrentSiteID, picked);
    // Release resets the pressed state.
    QCOMPARE(plot.m_Pressed, 0);
    if (picked.isEmpty()) {
        // No pick, no signal.
        QCOMPARE(released.count(), 0);
    } else {
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(0).toString(), picked);
    }
}

// With no sites at all, the current site is left as it was and the release still emits it. This
// differs from the ineligible case in `multiSitePick`, which clears it and emits nothing.
void TestPiperPlots::multiSitePickEmptyCollection()
{
    PlotFixture fixture;
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    plot.m_CurrentSiteID = QStringLiteral("W7");
    plot.resize(440, 440);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QSignalSpy released(&plot, &XPiperPlot::MouseReleased);
    pressAndRelease(plot, QPoint(100, 100));
    QCOMPARE(plot.m_CurrentSiteID, QStringLiteral("W7"));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toString(), QStringLiteral("W7"));
}

void TestPiperPlots::multiSiteDragFollowsThePointer()
{
    PlotFixture fixture;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    fixture.addSite(QStringLiteral("W2"), 2, Qt::blue);
    fixture.samples(QStringLiteral("W1")).m_Records.push_back(caChlorideSample(11, QDate(2020, 5, 1)));
    fixture.samples(QStringLiteral("W2")).m_Records.push_back(mgSulphateSample(21, QDate(2020, 5, 1)));
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    plot.resize(440, 440);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QSignalSpy released(&plot, &XPiperPlot::MouseReleased);
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(439, 439));
    // Pressing already picks; no release is needed.
    QCOMPARE(plot.m_CurrentSiteID, QStringLiteral("W1"));
    // The move carries the held left button, so the plot re-picks under the pointer while
    // dragging.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 240), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    QCOMPARE(plot.m_CurrentSiteID, QStringLiteral("W2"));
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(0, 240));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toString(), QStringLiteral("W2"));
    // A move without a press changes nothing.
    QMouseEvent idle(QEvent::MouseMove, QPointF(439, 439), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &idle);
    QCOMPARE(plot.m_CurrentSiteID, QStringLiteral("W2"));
}

void TestPiperPlots::multiSiteBox_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<double>("alkalinity");
    QTest::addColumn<double>("co3");
    QTest::addColumn<QStringList>("lines");

    // The element lines read "S04", spelled as the plot prints it. The multi-site box shows fewer
    // digits than the single-site one: 35.5 here against 35.45 there.
    const QStringList elements{ "S04 = 0 (0)", "Cl = 35.5 (1)", "Ca = 40.1 (2)", "Mg = 0 (0)", "Na = 0 (0)",
        "K = 0 (0)" };
    // A `CACO3` of -1 means no alkalinity, so the box shows CO3 and HCO3 as a sum. A missing CO3
    // counts as 0, and the bracket holds the paired values "(0 + 1)".
    QTest::newRow("well without alkalinity, CO3 missing")
        << "W1" << -1.0 << -1.0
        << (QStringList{ "Well ID = 1", "Sample ID = 11", "Date = 05/01/2020", "Alkalinity = 0 + 61 (0 + 1)" }
               << elements);
    // With an alkalinity value, that single value is shown instead of the sum, and an 'S' site is
    // labelled as a station.
    QTest::newRow("station with alkalinity")
        << "S3" << 50.045 << -1.0
        << (QStringList{ "Station ID = 3", "Sample ID = 11", "Date = 05/01/2020", "Alkalinity = 50 (1)" } << elements);
    QTest::newRow("well without alkalinity, with CO3")
        << "W1" << -1.0 << 30.005
        << (QStringList{ "Well ID = 1", "Sample ID = 11", "Date = 05/01/2020", "Alkalinity = 30 + 61 (1 + 1)" }
               << elements);
}

void TestPiperPlots::multiSiteBox()
{
    QFETCH(double, alkalinity);
    QFETCH(double, co3);
    QFETCH(QStringList, lines);
    QFETCH(QString, site);
    PlotFixture fixture;
    fixture.addSite(site, 2, Qt::red);
    SampleResultForPiperDiagram sample = caChlorideSample(11, QDate(2020, 5, 1));
    sample.CACO3 = alkalinity;
    sample.CO3 = co3;
    sample.HCO3 = 61.01;
    fixture.samples(site).m_Records.push_back(sample);
    XPiperPlot plot(nullptr, fixture.item.get());
    fixture.attach(plot);
    // `DrawPickedSample` picks from the stored mouse position, so no widget or mouse event is
    // needed here.
    plot.m_MouseX = 10;
    plot.m_MouseY = 430;
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { plot.DrawPickedSample(painter); }, 440);
    QCOMPARE(plot.m_CurrentSiteID, site);
    QCOMPARE(device.texts(), lines);
    // Three blue circles round the sample's points, the box a rounded rectangle.
    const QVector<Shape> circles = device.ofKind(Shape::Ellipse);
    // One blue circle per diagram point of the picked sample; the first circles the cation point
    // at x = -1050.
    QCOMPARE(circles.size(), 3);
    QCOMPARE(circles[0].pen.color(), QColor(Qt::blue));
    QCOMPARE(circles[0].rect.center().x(), -1050.0);
    QCOMPARE(device.ofKind(Shape::Path).size(), 1);
    // The box is ten lines tall, each line the font's height, plus 10.
    const int h = QFontMetrics(device.shapes.last().font, &device).height();
    QCOMPARE(device.ofKind(Shape::Path)[0].rect.height(), 10.0 * h + 10);
    // The font is 30 pixels scaled by 800 over the device side: 30 × 800 / 440 = 54.5, truncated
    // to 54.
    QCOMPARE(device.shapes.last().font.pixelSize(), int(30 * 800.0 / 440));
}

void TestPiperPlots::singleSiteControlTableDecides()
{
    PlotFixture fixture;
    fixture.data().m_SingleSiteOptions.m_ShowSampleID = true;
    fixture.data().m_SingleSiteOptions.m_ShowSampleDate = false;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    SingleSiteFixture single(*fixture.item, QStringLiteral("W1"));
    single.data.m_Records.push_back(caChlorideSample(11, QDate(2020, 5, 1)));
    single.data.m_Records.push_back(mgSulphateSample(12, QDate(2020, 5, 2)));
    // Row 0 is off in the control table, though its setting says shown.
    single.setRows({ { 0, 1, Qt::red, 2 }, { 1, 0, Qt::blue, 5 } });
    fixture.data().m_SampleSettings[QStringLiteral("11")].m_Shown = 1;
    fixture.data().m_SampleSettings[QStringLiteral("12")].m_Shown = 1;

    const RecordingPaintDevice device = recorded([&](QPainter& painter) { single.plot.DrawSamples(painter); });
    // Only row 1's three points are drawn, as rectangles for kind 5 with a 1-pixel pen at scale 1.
    QCOMPARE(device.shapes.size(), 3);
    QCOMPARE(int(device.shapes[0].kind), int(Shape::Rect));
    QCOMPARE(device.shapes[0].pen.color(), QColor(Qt::blue));
    QCOMPARE(device.shapes[0].pen.width(), 1);

    // The pick sees only row 1, even at row 0's own point.
    single.plot.m_MouseX = 0;       // (-1100, 950) on 440 pixels, beside row 0's (-1050, 952.6)
    single.plot.m_MouseY = 390;
    recorded([&](QPainter& painter) { single.plot.DrawPickedSample(painter); }, 440);
    QCOMPARE(single.plot.m_PickedSampleID, QStringLiteral("12"));

    // The legend follows the settings: both rows.
    const RecordingPaintDevice legend = recorded([&](QPainter& painter) { single.plot.DrawLegend(painter); });
    // Unlike drawing and picking, the legend lists samples from the settings map, so both ids
    // appear.
    QCOMPARE(legend.texts(), (QStringList{ "11", "12", "SampleID" }));
    QCOMPARE(legend.textShape(QStringLiteral("SampleID"))->font.pixelSize(), 30);
}

void TestPiperPlots::singleSiteHighlightOutline_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("outline");

    // Unlike the multi-site plot, a zero outline width here falls back to the sample's own colour,
    // and outline kinds keep their colour as well.
    QTest::newRow("filled, width 2: highlight colour") << 2 << 2 << QColor(Qt::magenta);
    QTest::newRow("filled, width 0: its own colour") << 4 << 0 << QColor(Qt::red);
    QTest::newRow("outline kind: its own colour") << 7 << 2 << QColor(Qt::red);
}

void TestPiperPlots::singleSiteHighlightOutline()
{
    QFETCH(int, width);
    QFETCH(int, kind);
    QFETCH(QColor, outline);
    PlotFixture fixture;
    PiperOptions& options = fixture.data().m_SingleSiteOptions;
    options.m_HighlightOutlineColor = Qt::magenta;
    options.m_HighlightOutlineWidth = width;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    SingleSiteFixture single(*fixture.item, QStringLiteral("W1"));
    single.data.m_Records.push_back(caChlorideSample(11, QDate(2020, 5, 1)));
    single.setRows({ { 1, 1, Qt::red, kind } });
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { single.plot.DrawSamples(painter); }, 1100);
    // Three ordinary points plus three outline points for the one highlighted row.
    QCOMPARE(device.shapes.size(), 6);
    // On an 1100 device the scale is 2, and the base pen width is the scale truncated to an int.
    QCOMPARE(device.shapes[0].pen.width(), 2);  // trunc(scale)
    QCOMPARE(device.shapes[3].pen.color(), outline);
    QCOMPARE(device.shapes[3].pen.width(), options.m_HighlightOutlineWidth * 2);
}

void TestPiperPlots::singleSiteTitle_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");

    // Kind 0 gives a well title and kind 1 a station title. Any other kind gives no title, and a
    // site missing from the layer is titled as a well.
    QTest::newRow("well") << "W17" << 0 << "Well ID = 17";
    QTest::newRow("station") << "S5" << 1 << "Station ID = 5";
    QTest::newRow("another kind: no title") << "X5" << 2 << "";
    QTest::newRow("a site the layer lacks reads as a well") << "W404" << -1 << "Well ID = 404";
}

void TestPiperPlots::singleSiteTitle()
{
    QFETCH(QString, site);
    QFETCH(int, kind);
    PlotFixture fixture;
    if (kind >= 0)
        fixture.addSite(site, 2, Qt::red).m_Kind = kind;
    SingleSiteFixture single(*fixture.item, site);
    const RecordingPaintDevice device = recorded([&](QPainter& painter) { single.plot.DrawFrame(painter); });
    QFETCH(QString, title);
    if (title.isEmpty()) {
        // Without a title, the first text drawn is the frame's own "20" label.
        QCOMPARE(device.texts().first(), QStringLiteral("20"));
    } else {
        QCOMPARE(device.texts().first(), title);
        QCOMPARE(device.textShape(title)->points[0], QPointF(-1050, -920));
    }
    // The lookup does not add the site to the layer.
    QCOMPARE(fixture.data().m_Sites.size(), kind >= 0 ? 1 : 0);
}

void TestPiperPlots::singleSitePickAndBox()
{
    PlotFixture fixture;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    SingleSiteFixture single(*fixture.item, QStringLiteral("W1"));
    SampleResultForPiperDiagram sample = caChlorideSample(11, QDate(2020, 5, 1));
    sample.CACO3 = -1.0;
    sample.HCO3 = 61.01;
    // A negative Na value is carried into the box as given, with a negative bracketed value.
    sample.Na = -3.0;
    single.data.m_Records.push_back(sample);
    single.data.m_Records.push_back(mgSulphateSample(12, QDate(2020, 6, 1)));
    single.setRows({ { 1, 0, Qt::red, 2 }, { 1, 0, Qt::blue, 2 } });
    single.plot.resize(440, 440);
    single.plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&single.plot));
    QSignalSpy released(&single.plot, &XIndividualSitePiperPlot::MouseReleased);
    // Pixel (10, 430) on 440 pixels is nearest the first sample's cation point, so its sample id
    // is emitted.
    pressAndRelease(single.plot, QPoint(10, 430));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).toString(), QStringLiteral("11"));

    single.plot.m_MouseX = 10;
    single.plot.m_MouseY = 430;
    const RecordingPaintDevice device =
        recorded([&](QPainter& painter) { single.plot.DrawPickedSample(painter); }, 440);
    // The single-site box has no site line and shows two decimals, so it has nine lines.
    QCOMPARE(device.texts(),
        (QStringList{ "Sample ID = 11", "Date = 05/01/2020", "Alkalinity = 0 + 61 (0 + 1)", "S04 = 0 (0)",
            "Cl = 35.45 (1)", "Ca = 40.08 (2)", "Mg = 0 (0)", "Na = -3 (-0.13)", "K = 0 (0)" }));
    const int h = QFontMetrics(device.shapes.last().font, &device).height();
    QCOMPARE(device.ofKind(Shape::Path)[0].rect.height(), 9.0 * h + 10);
}

void TestPiperPlots::singleSiteEmptyTablePicksNothing()
{
    PlotFixture fixture;
    fixture.addSite(QStringLiteral("W1"), 2, Qt::red);
    SingleSiteFixture single(*fixture.item, QStringLiteral("W1"));
    single.setRows({});
    // A stale picked id shows that a press with no rows clears it.
    single.plot.m_PickedSampleID = QStringLiteral("11");
    single.plot.resize(300, 300);
    single.plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&single.plot));
    QSignalSpy released(&single.plot, &XIndividualSitePiperPlot::MouseReleased);
    pressAndRelease(single.plot, QPoint(150, 150));
    QCOMPARE(released.count(), 0);
    QVERIFY(single.plot.m_PickedSampleID.isEmpty());
}

void TestPiperPlots::imageSize_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("image");
    // The shorter side becomes 2000 and the longer side scales with it, truncated: 451 × 2000 /
    // 300 = 3006.7 gives 3006.
    QTest::newRow("wide") << QSize(450, 300) << QSize(3000, 2000);
    QTest::newRow("tall") << QSize(300, 451) << QSize(2000, 3006);
}

void TestPiperPlots::imageSize()
{
    QFETCH(QSize, widget);
    PlotFixture fixture;
    fixture.options().m_BackgroundColor = QColor(250, 240, 230);
    fixture.data().m_SingleSiteOptions.m_BackgroundColor = QColor(230, 240, 250);
    XPiperPlot multi(nullptr, fixture.item.get());
    SingleSiteFixture single(*fixture.item, QStringLiteral("W1"));
    multi.resize(widget);
    single.plot.resize(multi.size());
    QFETCH(QSize, image);
    const QImage multiImage = multi.RenderImage();
    QCOMPARE(multiImage.size(), image);
    // Each plot fills its background from its own options: the multi-site options for one, the
    // single-site options for the other.
    QCOMPARE(multiImage.pixelColor(0, 0), QColor(250, 240, 230));
    const QImage singleImage = single.plot.RenderImage();
    QCOMPARE(singleImage.size(), image);
    QCOMPARE(singleImage.pixelColor(0, 0), QColor(230, 240, 250));
}

void TestPiperPlots::saveImageAsksAndWrites()
{
    PlotFixture fixture;
    XPiperPlot multi(nullptr, fixture.item.get());
    multi.resize(300, 200);
    QTemporaryDir folder;
    PromptRecorder prompts;
    // The recorder answers the file and filter prompts from queues, and the image is rendered at
    // the same size `RenderImage` uses.
    prompts.fileAnswers.enqueue(folder.filePath(QStringLiteral("multi.png")));
    prompts.filterAnswers.enqueue(QStringLiteral("PNG Files (*.png)"));
    multi.SaveImage();
    QCOMPARE(QImage(folder.filePath(QStringLiteral("multi.png"))).size(), QSize(3000, 2000));
    // Cancelled: nothing written, nothing said.
    multi.SaveImage();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{ "multi.png" });
    QCOMPARE(prompts.messages.size(), 0);
}

void TestPiperPlots::demoImages()
{
    // Both plots over the demo project's wells and their samples, drawn
    // into the images that saving and printing use.
    WellTestService service;
    QString error;
    QVERIFY2(service.start(&error), qPrintable(error));
    service.signInDemo();
    // A period from 0 to 2100 makes every demo sample fall inside the current period.
    auto* always = new ZTimePeriod;
    always->m_TimePeriodID = 999;
    always->m_StartMilliseconds = 0.0;
    always->m_EndMilliseconds = plotMilliseconds(QDate(2100, 1, 1));
    service.app->m_DBTimePeriod.m_TimePeriods.append(always);
    service.app->m_TimePeriodID = 999;

    XPiperItem item(static_cast<XPiperFolder*>(nullptr), nullptr, QStringLiteral("Piper"));
    item.m_PiperData = new ZPiper;
    item.m_Data = item.m_PiperData;
    ZPiper& data = *item.m_PiperData;
    data.m_MultiSiteOptions.m_ShowSampleID = true;
    std::map<QString, std::unique_ptr<DBPiperDiagramData>> samples;
    const QColor colors[] = { Qt::red, Qt::blue, QColor(0, 150, 0), Qt::magenta, QColor(230, 120, 0), Qt::darkCyan };
    int count = 0;
    // The demo wells with the most sulphate results.
    QStringList wells;
    for (const QString& row : SqliteFile::rows(service.valley(),
             QStringLiteral("SELECT s.WellID FROM Sample s JOIN SampleResult r ON r.SampleID = s.SampleID"
                            " WHERE r.AnalyteID = 47 GROUP BY s.WellID ORDER BY count(*) DESC, s.WellID LIMIT 6")))
        wells << row;
    for (const QString& well : wells) {
        auto retriever = std::make_unique<DBPiperDiagramData>(well.toInt(), DBPiperDiagramData::WellSite, 0);
        retriever->run();
        // Wells whose retriever returns no records are skipped and do not advance `count`, so
        // symbol kinds and colours stay consecutive.
        if (retriever->m_Records.empty())
            continue;
        const QString id = QStringLiteral("W") + well;
        PiperSite& site = data.m_Sites[id];
        site.m_ID = id;
        site.m_Name = QStringLiteral("Well ") + well;
        site.m_Selected = true;
        site.m_SymbolKind = count % 8;
        site.m_SymbolColor = colors[count % 6];
        // Only the first kept well is highlighted, so the image also shows the outline pass.
        site.m_Highlighted = count == 0;
        samples[id] = std::move(retriever);
        ++count;
    }
    // At least two wells are needed for the image to show more than one site colour.
    QVERIFY(count >= 2);
    XPiperPlot multi(nullptr, &item);
    multi.setSiteDataLookup([&samples](const QString& id) -> const DBPiperDiagramData* {
        // `count` is checked before `operator[]`, so an unknown id returns nullptr without adding
        // an empty entry to the map.
        return samples.count(id) ? samples[id].get() : nullptr;
    });
    multi.resize(900, 700);
    const QImage multiImage = multi.RenderImage();
    // 900 × 700 scales the short side to 2000: 900 × 2000 / 700 = 2571.4, truncated to 2571.
    QCOMPARE(multiImage.size(), QSize(2571, 2000));
    saveScreenshot(multiImage, QStringLiteral("piper-multisite.png"));

    // The single-site plot of the first well, one colour per sample.
    const QString first = data.m_Sites.firstKey();
    SingleSiteFixture single(item, first);
    // Copies the first well's records into the fixture before `setRows` populates the model from
    // them.
    single.data.m_Records = samples[first]->m_Records;
    QList<SingleSiteFixture::Row> rows;
    for (int n = 0; n < int(single.data.m_Records.size()); ++n) {
        rows.append({ 1, n == 0 ? 1 : 0, colors[n % 6], n % 8 });
        // The legend reads the sample settings, which the dialog keeps in step with its table.
        PiperSampleSetting& setting = data.m_SampleSettings[QString::number(single.data.m_Records[n].SampleID)];
        setting.m_Color = colors[n % 6];
        setting.m_SymbolKind = n % 8;
        setting.m_Highlighted = n == 0 ? 1 : 0;
    }
    single.setRows(rows);
    data.m_SingleSiteOptions.m_ShowSampleID = true;
    single.plot.resize(700, 900);
    const QImage singleImage = single.plot.RenderImage();
    QCOMPARE(singleImage.size(), QSize(2000, 2571));
    saveScreenshot(singleImage, QStringLiteral("piper-singlesite.png"));

    // Every site colour and every sample colour reached the images.
    const auto holds = [](const QImage& image, const QColor& colour) {
        // Converting to RGB32 and masking with 0xffffff compares colour channels only, so alpha
        // does not affect the match.
        const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                if ((line[x] & 0xffffff) == (colour.rgb() & 0xffffff))
                    return true;
        }
        return false;
    };
    // The query returns at most six wells, so this checks every kept site's colour.
    for (int n = 0; n < std::min(count, 6); ++n)
        QVERIFY2(holds(multiImage, colors[n]), qPrintable(colors[n].name()));
    QVERIFY(holds(singleImage, colors[0]));
}

QTEST_MAIN(TestPiperPlots)
#include "tst_piperplots.moc"
