// The site records: defaults, random colours, and the saved forms of every version.
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "service/SWStationData.h"
#include "service/SiteRandom.h"
#include "service/WeatherStationRecord.h"
#include "service/WellData.h"

#include <QDataStream>
#include <QTest>

namespace {

// A random source that answers the numbers given, in order.
SiteRandom::Source sequence(const QList<int>& numbers)
{
    // The counter is shared, so every copy of the returned function advances one position; the
    // modulo wraps a short list, so {0, 1} answers 0, 1, 0, 1 and so on.
    auto next = std::make_shared<int>(0);
    return [numbers, next]() { return numbers.at((*next)++ % numbers.size()); };
}

QByteArray streamOf(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Writer and readWhole both use Qt_4_8, so colours, strings and integers are encoded the same
    // way on both sides.
    out.setVersion(QDataStream::Qt_4_8);
    write(out);
    return bytes;
}

// Reads the form into the record and checks that it was read whole, to its last byte.
template <typename Record>
void readWhole(const QByteArray& form, Record& record)
{
    QDataStream in(form);
    in.setVersion(QDataStream::Qt_4_8);
    record.read(in);
    // A reader that asks for more than the form holds sets the status to ReadPastEnd and fails
    // here; one that asks for less fails the atEnd check next.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY2(in.atEnd(), "the reader left fields of the form unread");
}

// The distinct values a saved well form carries in the test below.
const QColor GWL(Qt::red), GWQ(Qt::green), GWP(Qt::cyan), WE(Qt::magenta), Piper(Qt::darkRed), Dash(Qt::gray);

// A saved WellData form of the version, holding the fields that version holds.
QByteArray wellForm(const QString& versionText, int gwlSymbol)
{
    // Fields are gated by comparing the version as a number: "1.1" gives 1.1, which passes the 1.1
    // gates but not a 1.11 one, and "1.0" passes none.
    const double v = versionText.toDouble();
    return streamOf([&](QDataStream& out) {
        out << versionText;
        // From 1.08 the form holds a well id; 4711 differs from the 15 the test record starts
        // with, so its reading shows.
        if (v >= 1.08)
            out << qint32(4711);
        // The qint8 is read as Selected; then come the GWL line colour, its darker symbol colour
        // and the symbol under test.
        out << qint8(1) << GWL << GWL.darker() << qint32(gwlSymbol);
        // The GWQ symbol is written as -2, so the check that it reads as 0 proves negative symbols
        // are clamped.
        if (v >= 1.02)
            out << GWQ << GWQ.darker() << qint32(-2);
        if (v >= 1.09)
            out << GWP << GWP.darker() << qint32(5);
        if (v >= 1.1)
            out << WE << WE.darker() << qint32(6);
        // From 1.03 the 31 is read as m_PiperColorRamp; from 1.04 the 32 is read as CarriedValue2,
        // followed by the Piper colour and comment.
        if (v >= 1.03)
            out << qint32(31);
        // Of the last three integers, the 0 is read as PiperShown and the 3 as the Piper symbol,
        // which forms 1.04 to 1.1 renumber to 4.
        if (v >= 1.04)
            out << qint32(32) << Piper << QStringLiteral("deep well") << qint32(1) << qint32(0) << qint32(3);
        // From 1.05 the 7 is read as CoordinateSystemID, replacing the 2 the test record starts
        // with.
        if (v >= 1.05)
            out << qint32(7);
        // From 1.06 the two zeros bring GWLShown to 0, down from its default of 1.
        if (v >= 1.06)
            out << qint32(0) << qint32(0);
        // The 1 from 1.09 is read as GWPShown and the 0 from 1.1 as WEShown, each flipping that
        // field's default.
        if (v >= 1.09)
            out << qint32(1);
        if (v >= 1.1)
            out << qint32(0);
        // From 1.07 the qint8 is read as Displayed, so older forms leave it false.
        if (v >= 1.07)
            out << qint8(1);
        // From 1.12 the form ends with the dashboard fields: the symbol 9 and the colour Dash.
        if (v >= 1.12)
            out << qint32(0) << qint32(9) << Dash;
    });
}

} // namespace

class TestSiteRecords : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function, undoing the random source installed by constructionColors
    // and the preference symbols set in defaults, so neither reaches a later test.
    void cleanup();

    void defaults();
    void constructionColors_data();
    void constructionColors();
    void wellRoundTrip();
    void wellOlderVersions_data();
    void wellOlderVersions();
    void negativeSymbolIsCopiedAsZero();
    void stationRoundTrip();
    void stationOlderVersions_data();
    void stationOlderVersions();
    void weatherStationRoundTrip();
};

void TestSiteRecords::cleanup()
{
    SiteRandom::setSource(SiteRandom::Source());
    g_Preferences = PreferencesData();
}

void TestSiteRecords::defaults()
{
    // The records take their default symbols from these preferences, so distinct ids show which
    // preference feeds which symbol.
    g_Preferences.GWLSymbolID = 4;
    g_Preferences.GWQSymbolID = 5;
    g_Preferences.WESymbolID = 6;
    g_Preferences.SFSymbolID = 7;
    g_Preferences.EFSymbolID = 8;
    g_Preferences.SWQSymbolID = 9;
    g_Preferences.TimeSeriesSymbolID = 10;

    const WellData well;
    QCOMPARE(well.CoordinateSystemID, 1);
    QCOMPARE(well.PiperSymbol, 2);
    QCOMPARE(well.LengthUnitID, 85);
    QCOMPARE(well.AuxUnitID, 93);
    QCOMPARE(well.VolumeUnitID, 103);
    QCOMPARE(well.CompletionDate, QDateTime(QDate(1800, 1, 1), QTime(0, 0)));
    QCOMPARE(well.BOAElevation, -999999.0);
    QCOMPARE(well.BedrockEncountered, 1);
    QCOMPARE(well.GWPShown, 0);
    QCOMPARE(well.WEShown, 1);
    // GWPSymbol stays 0: no preference feeds it, unlike the other three symbols.
    QCOMPARE(QList<int>({well.GWLSymbol, well.GWQSymbol, well.WESymbol, well.GWPSymbol}), QList<int>({4, 5, 6, 0}));
    QCOMPARE(well.GWLLineColor, QColor(Qt::blue));
    QCOMPARE(well.GWPSymbolColor, QColor(Qt::blue));

    const SWStationData station;
    QCOMPARE(station.PiperSymbol, 2);
    QCOMPARE(station.FlowUnitID, 16);
    QCOMPARE(station.EffluentUnitID, 16);
    QCOMPARE(QList<int>({station.SFSymbol, station.EFSymbol, station.SWQSymbol}), QList<int>({7, 8, 9}));
    QCOMPARE(station.SFLineColor, QColor(Qt::black));
    QCOMPARE(station.SFSymbolColor, QColor(Qt::blue));
    QCOMPARE(station.EFLineColor, QColor(Qt::black));

    const WeatherStationRecord weather;
    QCOMPARE(weather.Symbol, 10);
    QCOMPARE(weather.ChartShown, 1);
    QCOMPARE(weather.LineColor, QColor(Qt::blue));
}

void TestSiteRecords::constructionColors_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QColor>("piper");
    QTest::addColumn<QColor>("dashboard");

    // The record's first draw gives the Piper colour and its second the dashboard colour, each
    // taken modulo 16: 28 % 16 = 12 gives yellow again, 16002 % 16 = 2 gives red and 31 % 16 = 15
    // gives dark gray.
    QTest::newRow("0 gives blue, 1 black") << QList<int>{0, 1} << QColor(Qt::blue) << QColor(Qt::black);
    QTest::newRow("12 gives yellow, accepted") << QList<int>{12, 28} << QColor(Qt::yellow) << QColor(Qt::yellow);
    QTest::newRow("modulo 16") << QList<int>{16 * 1000 + 2, 31} << QColor(Qt::red) << QColor(Qt::darkGray);
}

void TestSiteRecords::constructionColors()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QColor, piper);
    QFETCH(QColor, dashboard);

    // Each row's list has two numbers: the well takes indices 0 and 1, and the station, at counter
    // 2, wraps to 2 % 2 = 0 and draws the same pair.
    SiteRandom::setSource(sequence(numbers));
    const WellData well;
    QCOMPARE(well.PiperColor, piper);
    QCOMPARE(well.DashboardColor, dashboard);
    const SWStationData station;
    QCOMPARE(station.PiperColor, piper);
    QCOMPARE(station.DashboardColor, dashboard);
    // Weather stations draw nothing: the next record starts the sequence again.
    const WeatherStationRecord weather;
    // After two records the counter is at 4, and 4 % 2 = 0 points back at the first number.
    const WellData next;
    QCOMPARE(next.PiperColor, piper);
    // Copies take the colours drawn, drawing none of their own.
    WellData assigned;
    assigned = well;
    const SWStationData copied(station);
    QCOMPARE(assigned.DashboardColor, dashboard);
    QCOMPARE(copied.DashboardColor, dashboard);
}

void TestSiteRecords::wellRoundTrip()
{
    // Every saved field gets a value unlike its default, so a field the writer drops or the reader
    // misplaces fails a check.
    WellData saved;
    saved.WellID = 812;
    saved.Selected = true;
    saved.Displayed = true;
    saved.GWLLineColor = Qt::red;
    saved.GWLSymbolColor = Qt::darkRed;
    saved.GWLSymbol = 3;
    saved.GWQLineColor = Qt::green;
    saved.GWQSymbolColor = Qt::darkGreen;
    saved.GWQSymbol = 4;
    saved.GWPLineColor = Qt::cyan;
    saved.GWPSymbolColor = Qt::darkCyan;
    saved.GWPSymbol = 5;
    saved.WELineColor = Qt::magenta;
    saved.WESymbolColor = Qt::darkMagenta;
    saved.WESymbol = 6;
    saved.m_PiperColorRamp = 41;
    saved.CarriedValue2 = 42;
    saved.PiperColor = Qt::darkYellow;
    saved.PiperComment = QStringLiteral("near the river, \u00b5S/cm");
    saved.PiperHighlight = 1;
    saved.PiperShown = 0;
    saved.PiperSymbol = 1;
    saved.CoordinateSystemID = 9;
    saved.GWLShown = 0;
    saved.GWQShown = 0;
    saved.GWPShown = 1;
    saved.WEShown = 0;
    saved.DashboardShown = 0;
    saved.DashboardSymbol = 7;
    saved.DashboardColor = Qt::lightGray;
    // WellName is set only to show, with the check below, that it never enters the form.
    saved.WellName = QStringLiteral("not saved");

    const QByteArray form = streamOf([&](QDataStream& out) { saved.write(out); });
    WellData read;
    // The reading record starts with non-default values outside the form, so reading must leave
    // them as they are.
    read.WellName = QStringLiteral("kept");
    read.LengthUnitID = 86;
    readWhole(form, read);

    QCOMPARE(read.WellID, 812);
    QVERIFY(read.Selected && read.Displayed);
    QCOMPARE(QList<QColor>({read.GWLLineColor, read.GWLSymbolColor, read.GWQLineColor, read.GWQSymbolColor,
                            read.GWPLineColor, read.GWPSymbolColor, read.WELineColor, read.WESymbolColor}),
             QList<QColor>({Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::cyan, Qt::darkCyan, Qt::magenta,
                            Qt::darkMagenta}));
    QCOMPARE(QList<int>({read.GWLSymbol, read.GWQSymbol, read.GWPSymbol, read.WESymbol}), QList<int>({3, 4, 5, 6}));
    QCOMPARE(read.m_PiperColorRamp, 41);
    QCOMPARE(read.CarriedValue2, 42);
    QCOMPARE(read.PiperColor, QColor(Qt::darkYellow));
    QCOMPARE(read.PiperComment, saved.PiperComment);
    QCOMPARE(QList<int>({read.PiperHighlight, read.PiperShown, read.PiperSymbol}), QList<int>({1, 0, 1}));
    QCOMPARE(read.CoordinateSystemID, 9);
    QCOMPARE(QList<int>({read.GWLShown, read.GWQShown, read.GWPShown, read.WEShown}), QList<int>({0, 0, 1, 0}));
    QCOMPARE(QList<int>({read.DashboardShown, read.DashboardSymbol}), QList<int>({0, 7}));
    QCOMPARE(read.DashboardColor, QColor(Qt::lightGray));
    // Fields outside the form keep what the record held.
    QCOMPARE(read.WellName, QStringLiteral("kept"));
    QCOMPARE(read.LengthUnitID, 86);
    // The writer stamps the form with version "1.12", the newest row of the older-versions table.
    QVERIFY(form.startsWith(streamOf([](QDataStream& out) { out << QStringLiteral("1.12"); })));
}

void TestSiteRecords::wellOlderVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("ownQualityLook");   // GWQ colours read, not copied from GWL
    QTest::addColumn<bool>("ownProductionLook");
    QTest::addColumn<bool>("ownEfficiencyLook");
    QTest::addColumn<int>("piperSymbol");       // after the renumbering; 2 is the record's default,
                                                // kept as it is by a form without the field
    QTest::addColumn<bool>("hasWellID");
    QTest::addColumn<bool>("hasCoordinateSystem");
    QTest::addColumn<bool>("hasDisplayed");
    QTest::addColumn<bool>("hasDashboard");

    // Every form writes Piper symbol 3: forms 1.04 to 1.1 read it as 4, forms 1.11 and 1.12 keep
    // 3, and older forms lack the field, leaving the default 2.
    QTest::newRow("1.0: the default Piper symbol kept") << "1.0" << false << false << false << 2 << false << false
                                                        << false << false;
    QTest::newRow("1.01") << "1.01" << false << false << false << 2 << false << false << false << false;
    QTest::newRow("1.02") << "1.02" << true << false << false << 2 << false << false << false << false;
    QTest::newRow("1.03") << "1.03" << true << false << false << 2 << false << false << false << false;
    QTest::newRow("1.04 reads Piper 3 as 4") << "1.04" << true << false << false << 4 << false << false << false
                                             << false;
    QTest::newRow("1.05") << "1.05" << true << false << false << 4 << false << true << false << false;
    QTest::newRow("1.06") << "1.06" << true << false << false << 4 << false << true << false << false;
    QTest::newRow("1.07") << "1.07" << true << false << false << 4 << false << true << true << false;
    QTest::newRow("1.08") << "1.08" << true << false << false << 4 << true << true << true << false;
    QTest::newRow("1.09") << "1.09" << true << true << false << 4 << true << true << true << false;
    QTest::newRow("1.1 is at least 1.1, below 1.11") << "1.1" << true << true << true << 4 << true << true << true
                                                     << false;
    QTest::newRow("1.11") << "1.11" << true << true << true << 3 << true << true << true << false;
    QTest::newRow("1.12") << "1.12" << true << true << true << 3 << true << true << true << true;
}

void TestSiteRecords::wellOlderVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, ownQualityLook);
    QFETCH(bool, ownProductionLook);
    QFETCH(bool, ownEfficiencyLook);
    QFETCH(int, piperSymbol);
    QFETCH(bool, hasWellID);
    QFETCH(bool, hasCoordinateSystem);
    QFETCH(bool, hasDisplayed);
    QFETCH(bool, hasDashboard);

    const double v = version.toDouble();
    WellData well;
    // Values found in no form, so rows without these fields must still show 15 and 2 after
    // reading.
    well.WellID = 15;
    well.CoordinateSystemID = 2;
    // The dashboard colour is drawn at construction, so forms without it must leave this record's
    // own colour, not a fixed one.
    const QColor dashboardBefore = well.DashboardColor;
    readWhole(wellForm(version, 2), well);

    QCOMPARE(well.WellID, hasWellID ? 4711 : 15);
    QVERIFY(well.Selected);
    QCOMPARE(well.GWLLineColor, GWL);
    QCOMPARE(well.GWLSymbol, 2);
    // When the form lacks the GWQ look, its colours and symbol are copied from GWL: colour GWL,
    // symbol 2.
    QCOMPARE(well.GWQLineColor, ownQualityLook ? GWQ : GWL);
    QCOMPARE(well.GWQSymbolColor, ownQualityLook ? GWQ.darker() : GWL.darker());
    // A negative symbol read is 0; a copied one is the GWL symbol.
    QCOMPARE(well.GWQSymbol, ownQualityLook ? 0 : 2);
    QCOMPARE(well.GWPLineColor, ownProductionLook ? GWP : GWL);
    QCOMPARE(well.GWPSymbol, ownProductionLook ? 5 : 2);
    QCOMPARE(well.WESymbolColor, ownEfficiencyLook ? WE.darker() : GWL.darker());
    QCOMPARE(well.WESymbol, ownEfficiencyLook ? 6 : 2);
    // -1 is what the record holds for the ramp and CarriedValue2 when the form does not carry
    // them.
    QCOMPARE(well.m_PiperColorRamp, v >= 1.03 ? 31 : -1);
    QCOMPARE(well.CarriedValue2, v >= 1.04 ? 32 : -1);
    QCOMPARE(well.PiperComment, v >= 1.04 ? QStringLiteral("deep well") : QString());
    // PiperShown keeps its default of 1 in forms older than 1.04, which lack the field.
    QCOMPARE(well.PiperShown, v >= 1.04 ? 0 : 1);
    QCOMPARE(well.PiperSymbol, piperSymbol);
    QCOMPARE(well.CoordinateSystemID, hasCoordinateSystem ? 7 : 2);
    QCOMPARE(well.GWLShown, v >= 1.06 ? 0 : 1);
    QCOMPARE(well.GWPShown, v >= 1.09 ? 1 : 0);
    QCOMPARE(well.WEShown, v >= 1.1 ? 0 : 1);
    QCOMPARE(well.Displayed, hasDisplayed);
    // With no dashboard fields, the symbol keeps its default of 0.
    QCOMPARE(well.DashboardSymbol, hasDashboard ? 9 : 0);
    QCOMPARE(well.DashboardColor, hasDashboard ? Dash : dashboardBefore);
}

void TestSiteRecords::negativeSymbolIsCopiedAsZero()
{
    WellData well;
    // A 1.01 form holds only the GWL look, so the -3 is clamped to 0 and that 0 is what GWQ, GWP
    // and WE copy.
    readWhole(wellForm(QStringLiteral("1.01"), -3), well);
    QCOMPARE(QList<int>({well.GWLSymbol, well.GWQSymbol, well.GWPSymbol, well.WESymbol}), QList<int>({0, 0, 0, 0}));
}

void TestSiteRecords::stationRoundTrip()
{
    SWStationData saved;
    saved.SWStationID = 6;
    saved.Selected = true;
    saved.Displayed = false;
    saved.SFLineColor = Qt::red;
    saved.SFSymbolColor = Qt::darkRed;
    saved.SFSymbol = 3;
    saved.EFLineColor = Qt::green;
    saved.EFSymbolColor = Qt::darkGreen;
    saved.EFSymbol = 4;
    saved.SWQLineColor = Qt::cyan;
    saved.SWQSymbolColor = Qt::darkCyan;
    saved.SWQSymbol = 5;
    saved.m_PiperColorRamp = 77;
    saved.PiperColor = Qt::magenta;
    saved.PiperComment = QStringLiteral("below the weir");
    saved.PiperHighlight = 1;
    saved.PiperShown = 0;
    saved.PiperSymbol = 1;
    saved.SFShown = 0;
    saved.EFShown = 1;
    saved.SWQShown = 0;
    saved.DashboardShown = 0;
    saved.DashboardSymbol = 8;
    saved.DashboardColor = Qt::darkGray;

    SWStationData read;
    read.Name = QStringLiteral("kept");
    // Displayed is set to true first, so the saved false must overwrite it.
    read.Displayed = true;
    readWhole(streamOf([&](QDataStream& out) { saved.write(out); }), read);
    QCOMPARE(read.SWStationID, 6);
    QVERIFY(read.Selected);
    QVERIFY(!read.Displayed);
    QCOMPARE(QList<QColor>({read.SFLineColor, read.SFSymbolColor, read.EFLineColor, read.EFSymbolColor,
                            read.SWQLineColor, read.SWQSymbolColor, read.PiperColor, read.DashboardColor}),
             QList<QColor>({Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::cyan, Qt::darkCyan, Qt::magenta,
                            Qt::darkGray}));
    QCOMPARE(QList<int>({read.SFSymbol, read.EFSymbol, read.SWQSymbol, read.m_PiperColorRamp, read.PiperHighlight,
                         read.PiperShown, read.PiperSymbol, read.SFShown, read.EFShown, read.SWQShown,
                         read.DashboardShown, read.DashboardSymbol}),
             QList<int>({3, 4, 5, 77, 1, 0, 1, 0, 1, 0, 0, 8}));
    QCOMPARE(read.PiperComment, saved.PiperComment);
    QCOMPARE(read.Name, QStringLiteral("kept"));
}

void TestSiteRecords::stationOlderVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("hasPiper");
    QTest::addColumn<int>("piperSymbol");
    QTest::addColumn<bool>("hasDashboard");

    QTest::newRow("1.0: the default Piper symbol kept") << "1.0" << false << 2 << false;
    QTest::newRow("1.01: the Piper symbol read, renumbered") << "1.01" << true << 2 << false;
    QTest::newRow("1.02") << "1.02" << true << 1 << false;
    QTest::newRow("1.03") << "1.03" << true << 1 << true;
}

void TestSiteRecords::stationOlderVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, hasPiper);
    QFETCH(int, piperSymbol);
    QFETCH(bool, hasDashboard);

    const QByteArray form = streamOf([&](QDataStream& out) {
        // After the version and the id 6 come two qint8 values, the second of which is read as
        // Displayed, as the check below shows.
        out << version << qint32(6) << qint8(0) << qint8(1);
        out << QColor(Qt::red) << QColor(Qt::red) << qint32(3) << QColor(Qt::green) << QColor(Qt::green) << qint32(4)
            << QColor(Qt::cyan) << QColor(Qt::cyan) << qint32(5);
        // From 1.01 the Piper block follows: ramp 77, a second integer, colour, comment, then 1,
        // 0, 1, with PiperShown read as 0 and the symbol as 1, which 1.01 renumbers to 2.
        if (hasPiper)
            out << qint32(77) << qint32(123) << QColor(Qt::magenta) << QStringLiteral("c") << qint32(1) << qint32(0)
                << qint32(1);
        // The three zeros are the shown flags, every one checked as 0 below.
        out << qint32(0) << qint32(0) << qint32(0);
        if (hasDashboard)
            out << qint32(0) << qint32(8) << QColor(Qt::darkGray);
    });
    SWStationData station;
    readWhole(form, station);
    QCOMPARE(station.SWStationID, 6);
    QVERIFY(station.Displayed);
    QCOMPARE(station.SWQSymbol, 5);
    QCOMPARE(station.m_PiperColorRamp, hasPiper ? 77 : -1);
    QCOMPARE(station.PiperShown, hasPiper ? 0 : 1);
    QCOMPARE(station.PiperSymbol, piperSymbol);
    // The three shown flags follow the quality symbol, or the Piper fields where the form has them.
    QCOMPARE(QList<int>({station.SFShown, station.EFShown, station.SWQShown}), QList<int>({0, 0, 0}));
    QCOMPARE(station.DashboardSymbol, hasDashboard ? 8 : 0);
}

void TestSiteRecords::weatherStationRoundTrip()
{
    WeatherStationRecord saved;
    saved.StationID = 8;
    saved.Selected = true;
    saved.Displayed = true;
    saved.ChartShown = 0;
    saved.LineColor = Qt::red;
    saved.SymbolColor = Qt::green;
    saved.Symbol = 4;
    saved.StationName = QStringLiteral("not saved");

    const QByteArray form = streamOf([&](QDataStream& out) { saved.write(out); });
    // The weather form is compared byte for byte: version "1.00", id, two bools, chart flag, two
    // colours and the symbol; the station name is not written.
    QCOMPARE(form, streamOf([](QDataStream& out) {
                 out << QStringLiteral("1.00") << qint32(8) << true << true << qint32(0) << QColor(Qt::red)
                     << QColor(Qt::green) << qint32(4);
             }));
    WeatherStationRecord read;
    read.StationName = QStringLiteral("kept");
    readWhole(form, read);
    QCOMPARE(read.StationID, 8);
    QVERIFY(read.Selected && read.Displayed);
    QCOMPARE(read.ChartShown, 0);
    QCOMPARE(read.LineColor, QColor(Qt::red));
    QCOMPARE(read.SymbolColor, QColor(Qt::green));
    QCOMPARE(read.Symbol, 4);
    QCOMPARE(read.StationName, QStringLiteral("kept"));
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSiteRecords)
#include "tst_siterecords.moc"
