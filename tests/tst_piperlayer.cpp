// The Piper layer's data object through the real SOAP path: the two site
// queries per data type and set of rights (the texts the service receives),
// the rows they keep, the site cap, counts and labels, the project stream
// with its site records, and the creation dialog's areas (saved views
// among them) and dates.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/chemistry/PiperDialog.h"
#include "layers/chemistry/ZPiper.h"

#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Projects latitude and longitude to map x and y through XUtility::geodeticToMercator, with the
// same datum argument on both sides. The tests use it to predict each site's home position and to
// build areas and project extents in map units, so the expected values come from the same
// conversion the layer uses.
QPointF piperMercator(double latitude, double longitude)
{
    double x = 0, y = 0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

// The demo valley with some room, and a span holding every sample.
void coverValley(ZPiper& data)
{
    // Bounds are in degrees, with each minimum below its maximum. The end time of 23:59:59 keeps
    // the whole last day inside the span.
    data.m_MinLongitude = -122.5;
    data.m_MaxLongitude = -121.0;
    data.m_MinLatitude = 38.0;
    data.m_MaxLatitude = 40.0;
    data.m_StartDate = QDateTime(QDate(1950, 1, 1), QTime(0, 0));
    data.m_EndDate = QDateTime(QDate(2040, 12, 31), QTime(23, 59, 59));
}

// Collects the ids of sites whose m_Kind matches, in the order m_Sites iterates. The tests treat
// kind 0 as wells and kind 1 as stations. The result is an empty list when no site has that kind.
QStringList sitesOfKind(const ZPiper& data, int kind)
{
    QStringList ids;
    for (const PiperSite& site : data.m_Sites) {
        if (site.m_Kind == kind)
            ids << site.m_ID;
    }
    return ids;
}

// Serialises the layer with the fixed stream version, so two calls on equal objects give
// byte-identical arrays. streamRoundTrip relies on this to compare a write, a read and a second
// write.
QByteArray streamOf(ZPiper& data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    data.write(out);
    return bytes;
}

// Reads a layer stream as the project's dispatcher does: the first type
// string first, then the object.
void readBack(const QByteArray& bytes, ZPiper& data)
{
    // The version must match the one streamOf used, or the field encodings would differ.
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    data.read(in);
}

} // namespace

// QTest runs the private slots in declaration order. It runs initTestCase once, and init and
// cleanup around every test slot. All slots share one m_Service, so any database rows a test
// changes must be put back before its assertions can return early.
class TestPiperLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaults();
    void siteQueries_data();
    void siteQueries();
    void oneNumberAsStationAndWell();
    void rowsLeftOut();
    void siteCap();
    void countsLabelsAndKinds();
    void streamRoundTrip();
    void oldSiteRecord();
    void damagedSiteMap();
    void dialogAreas_data();
    void dialogAreas();
    void dialogProjectAreaWithoutProject();
    void dialogSavedViews();

private:
    // Every SqliteFile helper receives this to read and change the service's data directly.
    QString valley() const { return m_Service.valley(); }
    // The ids of the wells (stations) whose quality is open only to those
    // holding the rights (mode 3) or through the project's data (mode 2).
    QString special(const char* table, const char* column, int mode) const;

    // One running service and its application state are shared by every test slot. The project id,
    // sign-in and view folder set here carry from one test to the next.
    StationTestService m_Service;
};

void TestPiperLayer::initTestCase()
{
    QString error;
    // If the service does not start, the reason is reported and no test slot runs.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // Project id 1 is the one whose record dialogProjectAreaWithoutProject adds and removes.
    m_Service.app->m_UserData->m_ProjectID = 1;
}

void TestPiperLayer::init()
{
    // Clears any fault a previous test injected. Signing in with no rights makes every test start
    // unprivileged. siteQueries and oneNumberAsStationAndWell sign in again with their own rights.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Service.signIn({});
}

void TestPiperLayer::cleanup()
{
    // A test's own views folder goes with it, also when the test fails.
    m_Service.app->m_ViewFolder = nullptr;
}

// Builds a one-column query, picking the id column from the table name. For example,
// special("Well", "GWQAccessModeID", 2) sends "select WellID from Well where GWQAccessModeID = 2",
// and a SWStation table selects SWStationID instead. The id comes back only when exactly one row
// matches. With zero or several matches the result is empty, so the prefixed key built from it
// will not be found and the later contains checks fail.
QString TestPiperLayer::special(const char* table, const char* column, int mode) const
{
    const QStringList ids = SqliteFile::rows(valley(),
        QStringLiteral("select %1 from %2 where %3 = %4").arg(QLatin1String(table) == QLatin1String("Well")
            ? QStringLiteral("WellID") : QStringLiteral("SWStationID"), QLatin1String(table), QLatin1String(column))
            .arg(mode));
    return ids.size() == 1 ? ids.first() : QString();
}

void TestPiperLayer::defaults()
{
    // A default-constructed layer, to check the constructor's values.
    ZPiper data;
    QCOMPARE(QStringList({ data.m_ObjectType, data.m_Name, data.m_Kind, data.m_SubKind, data.m_Version }),
        QStringList({ "Piper Diagram", "Piper Diagram", "Piper Diagram", "", "1.00" }));
    QCOMPARE(data.m_Opacity, 95.0);
    QVERIFY(data.m_Pickable);
    QCOMPARE(QList<int>({ data.m_DataType, data.m_AreaChoice, data.m_Layer, data.m_LabelContent, data.m_LabelDisplay }),
        QList<int>({ 0, 0, 1000, 0, 0 }));
    QCOMPARE(data.m_KindShown, QList<int>({ 1, 1 }));
    QCOMPARE(data.m_VisiblePixels, 7.0f);
    const PiperSite site;
    // 1.1 is the site record version that reading raises an older record to; see oldSiteRecord.
    QCOMPARE(site.m_Version, 1.1);
    QVERIFY(site.m_Displayed && site.m_Shown && !site.m_Selected && !site.m_Fanned && !site.m_Highlighted);
    QCOMPARE(QList<int>({ site.m_Reserved1, site.m_Reserved2, site.m_Kind, site.m_SymbolKind, site.m_SampleColorRamp }),
        QList<int>({ 0, 1, 0, 2, -1 }));
    QVERIFY(site.m_Color.isValid() && site.m_SymbolColor.isValid());
}

void TestPiperLayer::siteQueries_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QList<int>>("rights");
    // An empty hash marks the query that this data type does not send. Data type 0 sends only the
    // well query, 1 only the station query, and 2 both.
    QTest::addColumn<QStringList>("hashes");   // SHA-1 of the station, then the well text sent

    const QList<int> none;
    const QList<int> all { 103, 104, 203, 204 };
    QTest::newRow("wells, no rights") << 0 << none << QStringList { "", "8a9d12e7da2ea6da9c2f18d34212e8a9e721629d" };
    QTest::newRow("wells, quality rights") << 0 << all << QStringList { "", "53c67587d4f8154a69c97ec03f39f51b87cf6283" };
    QTest::newRow("stations, no rights") << 1 << none << QStringList { "7e23a8fa5cc16a7d1ee13d759e81e9a76a7c0743", "" };
    QTest::newRow("stations, quality rights") << 1 << all << QStringList { "7ed9b6851af900bd56f575778652792fab8fbb70", "" };
    QTest::newRow("both, no rights") << 2 << none << QStringList { "7e23a8fa5cc16a7d1ee13d759e81e9a76a7c0743",
                                          "8a9d12e7da2ea6da9c2f18d34212e8a9e721629d" };
    QTest::newRow("both, quality rights") << 2 << all << QStringList { "7ed9b6851af900bd56f575778652792fab8fbb70",
                                          "53c67587d4f8154a69c97ec03f39f51b87cf6283" };
}

void TestPiperLayer::siteQueries()
{
    QFETCH(int, dataType);
    QFETCH(QList<int>, rights);
    QFETCH(QStringList, hashes);
    // Replaces the empty rights that init signed in with by this row's rights.
    m_Service.signIn(rights);
    ZPiper data;
    coverValley(data);
    data.m_DataType = dataType;
    PromptRecorder prompts;
    QVERIFY(data.Retrieve());
    QVERIFY(prompts.messages.isEmpty());

    // The texts the service received, pinned by their hashes.
    const QStringList texts { dataType != 0 ? data.surfaceWaterSitesSql() : QString(),
        dataType != 1 ? data.groundwaterSitesSql() : QString() };
    for (int i = 0; i < 2; ++i) {
        if (texts.at(i).isEmpty())
            continue;
        // Proves the service received this exact text, not merely some query.
        QVERIFY2(!m_Service.service.operationsReceiving(texts.at(i)).isEmpty(), qPrintable(texts.at(i)));
        // Hashes the UTF-8 text as lowercase hex. Any change to the generated SQL, even
        // whitespace, changes the hash, so an intended change to a query must also update the
        // table above.
        QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(texts.at(i).toUtf8(), QCryptographicHash::Sha1).toHex()),
            hashes.at(i));
        // Without the result table in the outer query the quality condition
        // names an unknown sr as soon as a right is missing: the service
        // refuses the text.
        QString unjoined = texts.at(i);
        // QString::replace works in place and returns the string, so the chain edits unjoined.
        // Each pattern must match the generated text exactly, including the double space before
        // "and". It removes the result table from the from-list and its join condition from the
        // where clause.
        unjoined.replace(QStringLiteral(", sampleresult as sr where"), QStringLiteral(" where"))
            .replace(QStringLiteral(", swsampleresult as sr where"), QStringLiteral(" where"))
            .replace(QStringLiteral(" and sr.sampleid = s.sampleid  and "), QStringLiteral(" and "))
            .replace(QStringLiteral(" and sr.swsampleid = s.id  and "), QStringLiteral(" and "));
        // Guards against the patterns silently missing. Without this check, the probe would only
        // resend the unchanged query.
        QVERIFY(unjoined.size() < texts.at(i).size());
        bool answered = false;
        // answered reports whether the service returned a result for the stripped text. It is
        // expected exactly when rights are held.
        XUtility::getContent(unjoined, 4, true, &answered);
        QCOMPARE(answered, !rights.isEmpty());
    }

    // Keys carry a W or S prefix before the numeric id, so the expected keys are built the same
    // way.
    const QString restrictedWell = QStringLiteral("W") + special("Well", "GWQAccessModeID", 2);
    const QString confidentialWell = QStringLiteral("W") + special("Well", "GWQAccessModeID", 3);
    const QString restrictedStation = QStringLiteral("S") + special("SWStation", "SWQAccessModeID", 2);
    const QString confidentialStation = QStringLiteral("S") + special("SWStation", "SWQAccessModeID", 3);
    const QStringList wells = sitesOfKind(data, 0);
    const QStringList stations = sitesOfKind(data, 1);
    // Each kind is present exactly when the data type asks for it.
    QCOMPARE(wells.isEmpty(), dataType == 1);
    QCOMPARE(stations.isEmpty(), dataType == 0);
    // No site has a kind other than well or station.
    QCOMPARE(wells.size() + stations.size(), data.m_Sites.size());
    if (dataType != 1) {
        // The project's data opens the restricted well without rights; the
        // confidential one needs them.
        QVERIFY(wells.contains(restrictedWell));
        QCOMPARE(wells.contains(confidentialWell), !rights.isEmpty());
    }
    if (dataType != 0) {
        QVERIFY(stations.contains(restrictedStation));
        QCOMPARE(stations.contains(confidentialStation), !rights.isEmpty());
    }
    // A freshly retrieved site sits at its home position, and that home is the projection of its
    // latitude and longitude. The exact comparisons hold because piperMercator calls the same
    // conversion with the same arguments.
    for (const PiperSite& site : qAsConst(data.m_Sites)) {
        QCOMPARE(site.m_ID.left(1), site.m_Kind == 0 ? QStringLiteral("W") : QStringLiteral("S"));
        const QPointF p = piperMercator(site.m_Latitude, site.m_Longitude);
        QCOMPARE(site.m_HomeX, p.x());
        QCOMPARE(site.m_HomeY, p.y());
        QCOMPARE(site.m_X, site.m_HomeX);
        QCOMPARE(site.m_Y, site.m_HomeY);
        QVERIFY(!site.m_Name.isEmpty());
    }
}

void TestPiperLayer::oneNumberAsStationAndWell()
{
    // Stations 3 and 6 are restricted sites: the station rights open them.
    m_Service.signIn({ 43, 44 });
    ZPiper data;
    coverValley(data);
    // Data type 2 loads both stations and wells. The same number can name a station and a well,
    // and the prefix keeps them as two map entries.
    QVERIFY(data.loadSites(2));
    QString shared;
    // Looks for a station number that also appears as a well key.
    for (const QString& station : sitesOfKind(data, 1)) {
        if (data.m_Sites.contains(QStringLiteral("W") + station.mid(1)))
            shared = station.mid(1);
    }
    QVERIFY2(!shared.isEmpty(), "a number that is both a station and a well");
    QCOMPARE(data.m_Sites.value(QStringLiteral("S") + shared).m_Kind, 1);
    QCOMPARE(data.m_Sites.value(QStringLiteral("W") + shared).m_Kind, 0);
    // Every station key before every well key.
    const QStringList keys = data.m_Sites.keys();
    QCOMPARE(keys.first().left(1), QStringLiteral("S"));
    QCOMPARE(keys.last().left(1), QStringLiteral("W"));
    int firstWell = 0;
    // The loop stops because the last key is already known to start with W.
    while (keys.at(firstWell).startsWith(QLatin1Char('S')))
        ++firstWell;
    for (int i = firstWell; i < keys.size(); ++i)
        QVERIFY(keys.at(i).startsWith(QLatin1Char('W')));
    // An unknown data type runs no query.
    const int received = m_Service.service.receivedTextCount();
    QVERIFY(!data.loadSites(3));
    QVERIFY(data.m_Sites.isEmpty());
    QCOMPARE(m_Service.service.receivedTextCount(), received);
}

void TestPiperLayer::rowsLeftOut()
{
    // This baseline of all valley wells needs enough entries for the single-row drop and the
    // triangle split to be meaningful.
    ZPiper all;
    coverValley(all);
    QVERIFY(all.loadSites(0));
    QVERIFY(all.m_Sites.size() > 10);

    // A well whose longitude is empty is left out; the query still answers rows.
    const QString dropped = all.m_Sites.firstKey().mid(1);
    const QString site = SqliteFile::rows(valley(), QStringLiteral("select WellSiteID from Well where WellID = %1")
        .arg(dropped)).value(0);
    // The original longitude is saved so it can be written back.
    const QString longitude = SqliteFile::rows(valley(), QStringLiteral("select longitude from WellSite where "
        "WellSiteID = %1").arg(site)).value(0);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("update WellSite set longitude = null where WellSiteID = %1")
        .arg(site)));
    ZPiper withoutLongitude;
    coverValley(withoutLongitude);
    // The result is only captured here. The row is restored before any QVERIFY, because a failing
    // check returns at once and would leave the altered row for later tests.
    const bool answered = withoutLongitude.loadSites(0);
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral("update WellSite set longitude = %1 where WellSiteID = %2")
        .arg(longitude, site)));
    QVERIFY(answered);
    QVERIFY(!withoutLongitude.m_Sites.contains(QStringLiteral("W") + dropped));
    // Exactly one well is missing: the one with the null longitude.
    QCOMPARE(withoutLongitude.m_Sites.size(), all.m_Sites.size() - 1);

    // A triangular saved view keeps only the sites inside its outline; the
    // rectangle alone would keep the others too.
    const QPointF lowerLeft = piperMercator(all.m_MinLatitude, all.m_MinLongitude);
    const QPointF upperRight = piperMercator(all.m_MaxLatitude, all.m_MaxLongitude);
    ZPiper triangle;
    coverValley(triangle);
    triangle.m_Area.m_Points = { ZPoint2D(lowerLeft.x(), lowerLeft.y()), ZPoint2D(upperRight.x(), lowerLeft.y()),
        ZPoint2D(lowerLeft.x(), upperRight.y()) };
    // A single ring that starts at point 0.
    triangle.m_Area.m_PartStarts = { 0 };
    QVERIFY(triangle.loadSites(0));
    int outside = 0;
    for (const PiperSite& site : qAsConst(all.m_Sites)) {
        // The expected membership uses the same polygon test on each site's home coordinates.
        // loadSites has to keep exactly those sites.
        const bool in = XUtility::isPointInPolygon(triangle.m_Area, ZPoint2D(site.m_HomeX, site.m_HomeY));
        QCOMPARE(triangle.m_Sites.contains(site.m_ID), in);
        outside += in ? 0 : 1;
    }
    // Some sites but not all fall outside, so the outline really filtered rows beyond the
    // rectangle.
    QVERIFY(outside > 0 && outside < all.m_Sites.size());

    // An area without sites: no rows, the retrieval fails.
    ZPiper ocean;
    coverValley(ocean);
    // Only the longitude moves, to a band west of the valley that has no wells or stations.
    ocean.m_MinLongitude = -140.0;
    ocean.m_MaxLongitude = -139.0;
    QVERIFY(!ocean.Retrieve());
    QVERIFY(ocean.m_Sites.isEmpty());
}

void TestPiperLayer::siteCap()
{
    // 20001 wells with one complete sample each, far from the demo's.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 20000)"
        " insert into WellSite (WellSiteID, longitude, latitude, AccessModeID)"
        " select 500000 + i, -100.0 + (i % 150) * 0.005, 30.0 + (i / 150) * 0.005, 1 from n;"
        "insert into Well (WellID, WellSiteID, WellName) select WellSiteID, WellSiteID, 'Cap ' || WellSiteID"
        " from WellSite where WellSiteID >= 500000;"
        "insert into Sample (SampleID, WellID, SampleDate, DataTrackingID)"
        " select WellID, WellID, '2010-06-01 00:00:00', 'DT-0001' from Well where WellID >= 500000;"
        "insert into SampleResult (SampleID, AnalyteID, ConvertedResultValue, IsDubious, SourceOrganizationID)"
        " select s.SampleID, a.id, 1.0, 0, 1 from Sample s, (select 1 as id union select 7 union select 21"
        " union select 32 union select 36 union select 47 union select 49) a where s.SampleID >= 500000;")));
    ZPiper data;
    coverValley(data);
    // The bounds enclose the whole inserted grid and, per the file's comment, lie away from the
    // demo wells.
    data.m_MinLongitude = -100.5;
    data.m_MaxLongitude = -99.0;
    data.m_MinLatitude = 29.5;
    data.m_MaxLatitude = 31.0;
    PromptRecorder prompts;
    const bool answered = data.Retrieve();
    // Children are deleted before parents. As in rowsLeftOut, this happens before the assertions
    // so that a failure cannot leave 20001 extra wells behind.
    QVERIFY(SqliteFile::exec(valley(), QStringLiteral(
        "delete from SampleResult where SampleID >= 500000; delete from Sample where SampleID >= 500000;"
        "delete from Well where WellID >= 500000; delete from WellSite where WellSiteID >= 500000;")));
    QVERIFY(answered);
    // The layer keeps exactly MaxSites sites and shows one informational prompt that offers only
    // Ok.
    QCOMPARE(data.m_Sites.size(), ZPiper::MaxSites);
    QCOMPARE(prompts.texts(),
        QStringList { "More than 20000 sites are found. Only the top 20000 sites are displayed." });
    QCOMPARE(prompts.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestPiperLayer::countsLabelsAndKinds()
{
    ZPiper data;
    // Inserts a site keyed by its id. Every field not set here keeps its default.
    const auto add = [&data](const QString& id, const QString& name, int kind, bool selected, bool displayed) {
        PiperSite site;
        site.m_ID = id;
        site.m_Name = name;
        site.m_Kind = kind;
        site.m_Selected = selected;
        site.m_Displayed = displayed;
        data.m_Sites.insert(id, site);
    };
    add(QStringLiteral("S3"), QStringLiteral("  Bear   Creek "), 1, true, true);
    add(QStringLiteral("W12"), QStringLiteral("North\tfield"), 0, true, false);
    add(QStringLiteral("W7"), QStringLiteral("West"), 0, false, true);
    // W12 is selected but not displayed, and the selected count leaves it out: only S3 counts,
    // giving 1.
    QCOMPARE(data.DisplayedSiteCount(), 3);
    QCOMPARE(data.SelectedSiteCount(), 1);
    data.SetSiteSelected(QStringLiteral("W7"), true);
    // Selecting an unknown id changes nothing and adds no entry, as the size check of 3 shows.
    data.SetSiteSelected(QStringLiteral("W99"), true);
    QVERIFY(data.IsSiteSelected(QStringLiteral("W7")));
    QVERIFY(!data.IsSiteSelected(QStringLiteral("W99")));
    QCOMPARE(data.m_Sites.size(), 3);
    // W7 is displayed and now selected, which raises the count to 2.
    QCOMPARE(data.SelectedSiteCount(), 2);

    const PiperSite& creek = data.m_Sites[QStringLiteral("S3")];
    // Label content 0 gives no text, 1 gives the id, and 2 gives the name with whitespace
    // collapsed. Tabs and runs of spaces become single spaces, and the ends are trimmed.
    QCOMPARE(data.labelText(creek), QString());
    data.m_LabelContent = 1;
    QCOMPARE(data.labelText(creek), QStringLiteral("S3"));
    data.m_LabelContent = 2;
    QCOMPARE(data.labelText(creek), QStringLiteral("Bear Creek"));
    QCOMPARE(data.labelText(data.m_Sites[QStringLiteral("W12")]), QStringLiteral("North field"));

    QVERIFY(data.hasSitesOfKind(0) && data.hasSitesOfKind(1) && !data.hasSitesOfKind(2));
    // An unknown kind such as 5 falls back to the generic caption.
    QCOMPARE(QStringList({ ZPiper::kindCaption(0), ZPiper::kindCaption(1), ZPiper::kindCaption(5) }),
        QStringList({ "Well", "Station", "Site" }));
    for (int kind : { 0, 1, 2 })
        QCOMPARE(ZPiper::kindIcon(kind).size(), QSize(16, 16));
    QVERIFY(ZPiper::kindIcon(0) != ZPiper::kindIcon(1));

    // Hiding a kind clears its entry in m_KindShown and the m_Displayed flag of its sites only, so
    // station S3 stays displayed.
    data.setKindShown(0, false);
    QCOMPARE(data.m_KindShown, QList<int>({ 0, 1 }));
    QVERIFY(!data.m_Sites[QStringLiteral("W7")].m_Displayed && data.m_Sites[QStringLiteral("S3")].m_Displayed);
    // Showing the kind again displays every site of that kind. This includes W12, which was not
    // displayed to begin with.
    data.setKindShown(0, true);
    QVERIFY(data.m_Sites[QStringLiteral("W12")].m_Displayed);
}

void TestPiperLayer::streamRoundTrip()
{
    // Nearly every field is set away from its default, so a field that write or read skips would
    // change the bytes compared below.
    ZPiper data;
    data.m_Name = QStringLiteral("Collection #2");
    data.m_DataType = 2;
    data.m_AreaChoice = 3;
    data.m_MinLongitude = -122.25;
    data.m_MaxLongitude = -121.5;
    data.m_MinLatitude = 38.125;
    data.m_MaxLatitude = 39.5;
    data.m_StartDate = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    data.m_EndDate = QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59));
    data.m_Layer = 1500;
    data.m_LabelContent = 2;
    data.m_LabelDisplay = 1;
    data.m_ReservedFlag = false;
    data.m_PropertiesExpanded = false;
    data.m_KindShown = { 0, 1 };
    data.m_Area.m_Points = { ZPoint2D(1, 2), ZPoint2D(3, 4), ZPoint2D(5, 7) };
    data.m_Area.m_PartStarts = { 0 };
    data.m_SingleSiteOptions.m_SymbolSize = 2;
    data.m_MultiSiteOptions.m_ShowSampleID = true;
    PiperSampleSetting setting;
    setting.m_Comment = QStringLiteral("duplicate");
    data.m_SampleSettings.insert(QStringLiteral("77"), setting);
    for (int i = 0; i < 3; ++i) {
        PiperSite site;
        site.m_ID = (i == 0 ? QStringLiteral("S") : QStringLiteral("W")) + QString::number(10 + i);
        site.m_Name = QStringLiteral("Site %1").arg(i);
        site.m_Comment = QStringLiteral("note");
        site.m_Kind = i == 0 ? 1 : 0;
        site.m_HomeX = -13500000.0 + i;
        site.m_HomeY = 4650000.0 - i;
        // A site pushed away from its home and marked fanned.
        site.m_X = site.m_HomeX + 40.0;     // fanned out
        site.m_Fanned = true;
        site.m_Latitude = 38.5 + i;
        site.m_Longitude = -121.75;
        site.m_Selected = i == 1;
        site.m_Displayed = i != 2;
        site.m_Shown = i != 0;
        site.m_Highlighted = i == 2;
        site.m_SymbolKind = 4 + i;
        site.m_SampleColorRamp = i;
        data.m_Sites.insert(site.m_ID, site);
    }
    const QByteArray bytes = streamOf(data);

    ZPiper read;
    readBack(bytes, read);
    // Writing what was read must reproduce the original bytes, which also covers fields not
    // compared one by one. The source sites were fanned with moved m_X, yet the bytes match, so
    // the fanned offset does not reach the stream.
    QCOMPARE(streamOf(read), bytes);
    QCOMPARE(read.m_Name, data.m_Name);
    QCOMPARE(read.m_StartDate, data.m_StartDate);
    QCOMPARE(read.m_KindShown, data.m_KindShown);
    QCOMPARE(read.m_Area.m_Points.size(), 3);
    QCOMPARE(read.m_SampleSettings.value(QStringLiteral("77")).m_Comment, QStringLiteral("duplicate"));
    // The read map holds the same keys in the same order.
    QCOMPARE(read.m_Sites.keys(), data.m_Sites.keys());
    for (const PiperSite& site : qAsConst(read.m_Sites)) {
        const PiperSite& stored = data.m_Sites[site.m_ID];
        // Read sites come back unfanned and at their home positions.
        QVERIFY(!site.m_Fanned);
        QCOMPARE(site.m_X, stored.m_HomeX);
        QCOMPARE(site.m_Y, stored.m_HomeY);
        QCOMPARE(site.m_Color, stored.m_Color);
        QCOMPARE(site.m_SymbolColor, stored.m_SymbolColor);
        QCOMPARE(QList<bool>({ site.m_Selected, site.m_Displayed, site.m_Shown, site.m_Highlighted }),
            QList<bool>({ stored.m_Selected, stored.m_Displayed, stored.m_Shown, stored.m_Highlighted }));
        QCOMPARE(site.m_Latitude, stored.m_Latitude);
    }
}

void TestPiperLayer::oldSiteRecord()
{
    // A record of version 1.0: items 1 to 10, no latitude and longitude.
    const QPointF home = piperMercator(38.75, -121.5);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        // The fields of a 1.0 site record are version, id, name, empty comment, colour, three
        // integers, home x and y, three flags, symbol kind, symbol colour, a flag and a colour
        // ramp. A trailing string follows it. Reading that string back proves the reader consumed
        // exactly the old record and did not look for the latitude and longitude fields that later
        // versions carry.
        out << 1.0 << QStringLiteral("W5") << QStringLiteral("Old") << QString() << QColor(Qt::red) << qint32(0)
            << qint32(1) << qint32(0) << home.x() << home.y() << true << true << true << qint32(3)
            << QColor(Qt::green) << false << qint32(-1) << QStringLiteral("next");
    }
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    PiperSite site;
    QString next;
    in >> site >> next;
    QCOMPARE(next, QStringLiteral("next"));
    QCOMPARE(site.m_Version, 1.1);
    QCOMPARE(site.m_ID, QStringLiteral("W5"));
    QCOMPARE(site.m_SymbolKind, 3);
    // Latitude and longitude are recovered from the home x and y by the inverse projection, to
    // within 1e-9 degrees.
    QVERIFY(qAbs(site.m_Latitude - 38.75) < 1e-9);
    QVERIFY(qAbs(site.m_Longitude + 121.5) < 1e-9);
    QCOMPARE(site.m_X, home.x());
    QCOMPARE(site.m_Y, home.y());
}

void TestPiperLayer::damagedSiteMap()
{
    QMap<QString, PiperSite> sites;
    PiperSite site;
    // Two default sites that differ only in id.
    for (const char* id : { "W1", "W2" }) {
        site.m_ID = QLatin1String(id);
        sites.insert(site.m_ID, site);
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        out << sites;
    }
    // Cut inside the second record: the map read is emptied.
    bytes.chop(10);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // The target starts with an entry, to show that a failed read does not keep old content
    // either.
    QMap<QString, PiperSite> read { { QStringLiteral("W9"), site } };
    in >> read;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(read.isEmpty());
}

void TestPiperLayer::dialogAreas_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("dataType");

    // Accepted rows vary the data type. The cancelled row checks that nothing is written.
    QTest::newRow("current view, both kinds") << true << 2;
    QTest::newRow("current view, stations") << true << 1;
    QTest::newRow("cancelled") << false << 1;
}

void TestPiperLayer::dialogAreas()
{
    QFETCH(bool, accept);
    QFETCH(int, dataType);
    ZPiper data;
    coverValley(data);
    // An earlier outline: accepting with the current view must clear it, and cancelling must keep
    // it.
    data.m_Area.m_Points = { ZPoint2D(1, 1), ZPoint2D(2, 1), ZPoint2D(1, 2) };
    PiperDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_Data = &data;
    // initialize fills the controls from m_Data, so m_Data has to be set first.
    dialog.initialize();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Piper Diagram"));
    QCOMPARE(dialog.cbDataType->count(), 3);
    // The trailing space is part of the item text.
    QCOMPARE(dialog.cbDataType->itemText(2), QStringLiteral("Groundwater and Surface Water "));
    // Without saved views: the current view and the project area.
    QCOMPARE(dialog.cbArea->count(), 2);
    QCOMPARE(dialog.cbArea->currentText(), QStringLiteral("Current View"));
    QCOMPARE(dialog.m_AreaKeys, QStringList({ "Current View", "Project Area" }));
    QCOMPARE(dialog.deStartDate->date(), data.m_StartDate.date());

    dialog.cbDataType->setCurrentIndex(dataType);
    // A start after the end is accepted as it is.
    dialog.deStartDate->setDate(QDate(2030, 1, 1));
    dialog.deEndDate->setDate(QDate(2020, 6, 30));
    PromptRecorder prompts;
    // closed is emitted on accept only.
    QSignalSpy closed(&dialog, &PiperDialog::closed);
    if (accept)
        dialog.pbOK->click();
    else
        dialog.pbCancel->click();
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(dialog.result(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(closed.size(), accept ? 1 : 0);
    if (!accept) {
        // A cancel leaves the model untouched: the data type stays 0, and the outline, bounds and
        // start date keep their earlier values.
        QCOMPARE(data.m_DataType, 0);
        QCOMPARE(data.m_Area.m_Points.size(), 3);
        QCOMPARE(data.m_MinLongitude, -122.5);
        QCOMPARE(data.m_StartDate.date(), QDate(1950, 1, 1));
        return;
    }
    QCOMPARE(data.m_DataType, dataType);
    QCOMPARE(data.m_AreaChoice, 0);
    QVERIFY(data.m_Area.m_Points.isEmpty());
    // Without a map the view is the empty rectangle at the origin.
    QCOMPARE(QList<double>({ data.m_MinLongitude, data.m_MaxLongitude, data.m_MinLatitude, data.m_MaxLatitude }),
        QList<double>({ 0.0, 0.0, 0.0, 0.0 }));
    // The start date is taken at midnight and the end date at 23:59:59, so the last day counts in
    // full.
    QCOMPARE(data.m_StartDate, QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    QCOMPARE(data.m_EndDate, QDateTime(QDate(2020, 6, 30), QTime(23, 59, 59)));
}

void TestPiperLayer::dialogProjectAreaWithoutProject()
{
    // No project record: the bounds stay, and the query goes out with them.
    m_Service.app->m_DBProject.m_Projects.clear();
    ZPiper data;
    coverValley(data);
    PiperDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_Data = &data;
    dialog.initialize();
    // Index 1 is the project area in m_AreaKeys.
    dialog.cbArea->setCurrentIndex(1);
    dialog.cbDataType->setCurrentIndex(0);
    PromptRecorder prompts;
    dialog.pbOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(data.m_AreaChoice, 1);
    QCOMPARE(QList<double>({ data.m_MinLongitude, data.m_MaxLongitude, data.m_MinLatitude, data.m_MaxLatitude }),
        QList<double>({ -122.5, -121.0, 38.0, 40.0 }));
    QVERIFY(data.Retrieve());
    const QString sql = data.groundwaterSitesSql();
    // The bounds reach the SQL with nine decimals. For example, -122.5 becomes -122.500000000.
    QVERIFY(sql.contains(QStringLiteral(" ws.Longitude >= -122.500000000 and ws.Longitude <= -121.000000000 and "
                                        "ws.Latitude >= 38.000000000 and ws.Latitude <= 40.000000000")));
    QVERIFY(!m_Service.service.operationsReceiving(sql).isEmpty());

    // With the project's record its extent becomes the bounds.
    ZProject project;
    project.m_ProjectID = 1;
    const QPointF lowerLeft = piperMercator(38.5, -122.0);
    const QPointF upperRight = piperMercator(39.0, -121.5);
    project.m_XMin = lowerLeft.x();
    project.m_YMin = lowerLeft.y();
    project.m_XMax = upperRight.x();
    project.m_YMax = upperRight.y();
    m_Service.app->m_DBProject.m_Projects.append(project);
    dialog.pbOK->click();
    // The record is removed right away so that later tests again see no project.
    m_Service.app->m_DBProject.m_Projects.clear();
    QVERIFY(qAbs(data.m_MinLongitude + 122.0) < 1e-7 && qAbs(data.m_MaxLongitude + 121.5) < 1e-7);
    QVERIFY(qAbs(data.m_MinLatitude - 38.5) < 1e-7 && qAbs(data.m_MaxLatitude - 39.0) < 1e-7);
    QVERIFY(prompts.messages.isEmpty());
}

void TestPiperLayer::dialogSavedViews()
{
    // A triangular view whose rectangle reaches beyond the western edge of
    // the web-Mercator world.
    const QPointF south = piperMercator(38.5, -121.5);
    const QPointF north = piperMercator(39.0, -121.0);
    // -25,000,000 m lies beyond the western edge of the web-Mercator world.
    const double west = -25000000.0;
    auto view = std::make_unique<ZViewData>();
    view->m_GuidKey = QStringLiteral("{triangle}");
    // QRectF takes the left edge and top, then width and height. The height is the positive span
    // from south to north.
    view->m_Extent = QRectF(west, north.y(), north.x() - west, north.y() - south.y());
    view->m_Polygon.m_Points = { ZPoint2D(west, south.y()), ZPoint2D(north.x(), south.y()),
        ZPoint2D(north.x(), north.y()) };
    view->m_Polygon.m_PartStarts = { 0 };
    QTreeWidget tree;
    // The folder and item belong to the tree widget. The view data belongs to the unique_ptr, and
    // the item holds only a raw pointer to it. cleanup clears m_ViewFolder before the tree goes
    // away.
    auto* views = new XFolder(&tree, QStringLiteral("Views"));
    auto* item = new XObjectItem(views, QStringLiteral("Triangle"));
    item->m_Data = view.get();
    m_Service.app->m_ViewFolder = views;

    ZPiper data;
    coverValley(data);
    PromptRecorder prompts;
    {
        PiperDialog dialog(nullptr, Qt::WindowFlags());
        dialog.m_Data = &data;
        dialog.initialize();
        // The saved view adds a third entry, shown by its item name and keyed by its GUID.
        QCOMPARE(dialog.cbArea->count(), 3);
        QCOMPARE(dialog.cbArea->itemText(2), QStringLiteral("Triangle"));
        QCOMPARE(dialog.m_AreaKeys, QStringList({ "Current View", "Project Area", "{triangle}" }));
        dialog.cbArea->setCurrentIndex(2);
        dialog.pbOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(data.m_AreaChoice, 2);
    QCOMPARE(data.m_Area.m_Points.size(), 3);
    // The outline is kept as given, with the west point still beyond the world edge. Only the
    // degree bounds are clipped.
    QCOMPARE(data.m_Area.m_Points.at(0).x, west);
    QCOMPARE(data.m_Area.m_PartStarts, QList<int>({ 0 }));
    // The west edge cut to the world's: the longitude of -20037508 m.
    QVERIFY2(qAbs(data.m_MinLongitude + 180.0) < 1e-4, qPrintable(QString::number(data.m_MinLongitude, 'f', 9)));
    QVERIFY(qAbs(data.m_MaxLongitude + 121.0) < 1e-7);
    QVERIFY(qAbs(data.m_MinLatitude - 38.5) < 1e-7 && qAbs(data.m_MaxLatitude - 39.0) < 1e-7);

    // The current view in the next dialog leaves no outline behind.
    {
        // A new dialog starts on the current view at index 0.
        PiperDialog dialog(nullptr, Qt::WindowFlags());
        dialog.m_Data = &data;
        dialog.initialize();
        dialog.pbOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(data.m_AreaChoice, 0);
    QVERIFY(data.m_Area.m_Points.isEmpty() && data.m_Area.m_PartStarts.isEmpty());
    QVERIFY(prompts.messages.isEmpty());

    // A view removed while the dialog is open: the dialog says so, stays
    // open and writes nothing.
    coverValley(data);
    PiperDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_Data = &data;
    dialog.initialize();
    dialog.cbArea->setCurrentIndex(2);
    dialog.cbDataType->setCurrentIndex(1);
    // Deleting the item removes the view while its key is still listed in the combo box and
    // m_AreaKeys.
    delete item;
    QSignalSpy closed(&dialog, &PiperDialog::closed);
    dialog.pbOK->click();
    // A critical message appears and closed is not emitted.
    QCOMPARE(prompts.texts(), QStringList { "Failed to determine the extent of the selected view." });
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(closed.size(), 0);
    QCOMPARE(dialog.result(), 0);
    // Nothing is written, not even the data type 1 chosen above.
    QCOMPARE(data.m_AreaChoice, 0);
    QCOMPARE(data.m_DataType, 0);
    QCOMPARE(data.m_MinLongitude, -122.5);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPiperLayer)
#include "tst_piperlayer.moc"
