// Places without a map: the collection's stream and the legacy "My Places" records, place text
// files (save, import with geocoding and pacing), the places table model and the "Places" and
// "Add Place" dialogs. devweb answers the geocoding requests in the Bing dialect.
#include "support/FakeHostInfo.h"
#include "support/GeocodingStandIn.h"
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/StreamBytes.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XTableView.h"
#include "layers/LayerFamilies.h"
#include "layers/places/AddPlaceDialog.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/PlacesDialog.h"
#include "layers/places/PlacesModel.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/XPlacesProxyModel.h"
#include "layers/places/ZPOI.h"
#include "service/ServiceAttempt.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Set as the application name in initTestCase and expected as the title of the import warnings.
const QString Title = QStringLiteral("Quorvel Explorer");
// The answer of devweb's reverse lookup near 34.051, -117.251; the forward lookups of "1 Main
// Street" land at 38.678611, -121.773333 and answer MainStreet.
const QString OrangeGrove = QStringLiteral("1 Orange Grove Road, Loma Linda, CA 92354");
const QString MainStreet = QStringLiteral("1 Main Street, Woodland, CA 95695");
// The import's warning when no line yields a place, trailing blank lines included; it is compared
// with the last prompt text.
const QString NoPlaces = QStringLiteral("The selected file does not contain valid records for places.\n\n");

POIRecord makePlace(const QString& name, double latitude, double longitude, bool on = true,
    const QString& address = QString(), const QString& comments = QString())
{
    POIRecord place;
    place.m_Name = name;
    place.m_On = on;
    place.m_Latitude = latitude;
    place.m_Longitude = longitude;
    place.m_Address = address;
    place.m_Comments = comments;
    // The map coordinates come from the same toMap that the code under test uses, so the tests can
    // compare x and y exactly.
    PlaceLookup::toMap(latitude, longitude, &place.m_X, &place.m_Y);
    return place;
}

QString counts(int imported, int skipped)
{
    return QStringLiteral("Number of records imported: %1\nNumber of records skipped: %2").arg(imported).arg(skipped);
}

// One legacy "My Places" record as older projects stored it, after its first type string.
QByteArray legacyRecord(const QString& version, const QString& name, const QString& address, const QString& comments,
    const QString& latitude, const QString& longitude, double x, double y)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    out << QStringLiteral("Place") << QStringLiteral("My Places") << QString() << version;
    ZObjectData block;
    block.write(out);
    out << name << address;
    if (version.toDouble() >= 1.01)
        out << comments;
    out << latitude << longitude << x << y;
    if (version.toDouble() >= 1.02)
        out << qint32(7);
    if (version.toDouble() >= 1.03)
        out << qint32(8);
    if (version.toDouble() >= 1.04)
        out << QStringLiteral("legacy");
    return bytes;
}

bool sameGeography(const POIRecord& a, const POIRecord& b)
{
    // m_Outside and m_Drawn are left out; the doubles are compared fuzzily.
    return a.m_Name == b.m_Name && a.m_On == b.m_On && a.m_Address == b.m_Address && a.m_Comments == b.m_Comments
        && qFuzzyCompare(a.m_Latitude, b.m_Latitude) && qFuzzyCompare(a.m_Longitude, b.m_Longitude)
        && qFuzzyCompare(a.m_X, b.m_X) && qFuzzyCompare(a.m_Y, b.m_Y);
}

} // namespace

class TestPlaces : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void geocodingDialects_data();
    void geocodingDialects();

    void streamRoundTrip();
    void damagedPlaceList_data();
    void damagedPlaceList();
    void legacyRecordsJoinOneCollection();

    void fileRoundTrip();
    void importLine_data();
    void importLine();
    void importOfThePartsLines_data();
    void importOfThePartsLines();
    void fileWithoutPlaces_data();
    void fileWithoutPlaces();

    void coordinateEdit_data();
    void coordinateEdit();
    void addressEdit_data();
    void addressEdit();
    void blankNameRefused();
    void sortByOnGroupsPlaces();

    void cancelRestoresLastPopulate();
    void deleteAllThenCancel();
    void okKeepsEditsAndGeometry();
    void addButtonNeedsGeocodingRole_data();
    void addButtonNeedsGeocodingRole();
    void addDialogOk_data();
    void addDialogOk();
    void unfoundAddressKeepsAddDialogOpen();
    void addByAddress();

private:
    void setGeocoding(bool allowed);
    QString writeFile(const QString& text);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    GeocodingStandIn m_Geocoding;
    QTemporaryDir m_Dir;
    QList<qint64> m_Pauses;
    int m_Files = 0;
};

void TestPlaces::initTestCase()
{
    registerLayerFamilies();
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = Title;
    QString error;
    QVERIFY2(m_Geocoding.start(&error), qPrintable(error));
    // Bing is the default dialect; geocodingDialects switches to Google and back for each row.
    m_Geocoding.useBing(*m_App);
    // Import pacing is recorded here instead of slept; cleanupTestCase puts XUtility::sleep back.
    PlacesModel::s_Pause = [this](qint64 milliseconds) { m_Pauses.append(milliseconds); };
    // No data service runs: the usage lines fail at once.
    ServiceAttempt::setWait([](int) {});
}

void TestPlaces::init()
{
    m_Pauses.clear();
    setGeocoding(true);
}

void TestPlaces::cleanupTestCase()
{
    PlacesModel::s_Pause = [](qint64 milliseconds) { XUtility::sleep(milliseconds); };
    ServiceAttempt::setWait({});
    m_App.reset();
    m_Host.reset();
}

void TestPlaces::setGeocoding(bool allowed)
{
    // Role 18 is the one the geocoding tests turn on and off; 11 is kept in both cases.
    m_App->m_UserData->m_RoleIDs = allowed ? QList<int>{ 11, 18 } : QList<int>{ 11 };
}

QString TestPlaces::writeFile(const QString& text)
{
    // Each call writes a new numbered file, places1.txt, places2.txt and so on, so files from
    // earlier rows are never reused.
    const QString path = m_Dir.filePath(QStringLiteral("places%1.txt").arg(++m_Files));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

// devweb's routes in both dialects through the program's geocoding helpers.
void TestPlaces::geocodingDialects_data()
{
    QTest::addColumn<bool>("google");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("address");

    // Every case is added once per dialect with the same expected answer, so the two dialects must
    // agree.
    for (bool google : { false, true }) {
        const char* dialect = google ? "google" : "bing";
        QTest::addRow("%s: known address", dialect) << google << false << "1+Main+Street" << true << MainStreet;
        QTest::addRow("%s: spelled otherwise", dialect) << google << false << "1+main+st" << true << MainStreet;
        QTest::addRow("%s: unknown address", dialect) << google << false << "12+Unknown+Road" << false << QString();
        // Reverse rows carry "latitude,longitude" in query, split in the test.
        QTest::addRow("%s: point near", dialect) << google << true << "34.051,-117.251" << true << OrangeGrove;
        // Any other point of the demo valley: a made-up rural address in the nearest valley town.
        QTest::addRow("%s: point in the valley", dialect)
            << google << true << "39.0,-121.9" << true << "8100 County Road 100, Colusa, CA 95932";
        // East of the wells, still in the view the demo project opens on.
        QTest::addRow("%s: point east of the wells", dialect)
            << google << true << "39.16,-121.09" << true << "9900 County Road 116, Marysville, CA 95901";
        QTest::addRow("%s: point far", dialect) << google << true << "36.0,-119.0" << false << QString();
    }
}

void TestPlaces::geocodingDialects()
{
    QFETCH(bool, google);
    QFETCH(bool, reverse);
    QFETCH(QString, query);
    QFETCH(bool, found);
    QFETCH(QString, address);
    google ? m_Geocoding.useGoogle(*m_App) : m_Geocoding.useBing(*m_App);
    PromptRecorder prompts;
    double latitude = 0.0, longitude = 0.0;
    QString text;
    bool ok = false;
    if (reverse) {
        latitude = query.section(QLatin1Char(','), 0, 0).toDouble();
        longitude = query.section(QLatin1Char(','), 1, 1).toDouble();
        // reverseGeocode takes the longitude before the latitude.
        ok = PlaceLookup::reverseGeocode(&longitude, &latitude, &text, false);
    } else {
        ok = PlaceLookup::geocode(query, &latitude, &longitude, &text, false);
    }
    // Bing is restored before the comparisons, because a failing QCOMPARE returns at once and
    // would otherwise leave the Google dialect for the following tests.
    m_Geocoding.useBing(*m_App);
    QCOMPARE(ok, found);
    if (found) {
        QCOMPARE(text, address);
        // Forward lookups must fill both coordinates, and reverse lookups keep the nonzero ones
        // they were given.
        QVERIFY(latitude != 0.0 && longitude != 0.0);
    }
}

void TestPlaces::streamRoundTrip()
{
    ZPOI places;
    places.m_Name = QStringLiteral("Field Trip");
    places.m_Places = { makePlace(QStringLiteral("Gauge"), 38.6, -121.5, true, QStringLiteral("1 Main Street"),
                            QStringLiteral("check weekly")),
        makePlace(QStringLiteral("Well"), 39.1, -121.9, false) };
    // The second place changes the two flags that sameGeography skips, so they are checked
    // separately below.
    places.m_Places[1].m_Outside = true;
    places.m_Places[1].m_Drawn = false;
    places.m_LayerLevel = 1500;
    places.m_LabelKind = 3;
    places.m_LabelDisplay = 2;
    places.m_Symbol = QStringLiteral("7");
    places.m_GeneralExpanded = false;
    places.m_PlaceDataExpanded = false;
    places.m_Reserved[2] = 4.5;
    places.m_Opacity = 60.0;

    const QByteArray bytes = StreamBytes::of(places);
    ZPOI copy;
    QVERIFY(StreamBytes::read(copy, bytes, true));
    // The object type and version are not set on the source object, so these values come from the
    // stream itself.
    QCOMPARE(copy.m_ObjectType, QStringLiteral("Places"));
    QCOMPARE(copy.m_Name, places.m_Name);
    QCOMPARE(copy.m_Version, QStringLiteral("1.00"));
    QCOMPARE(copy.m_Places.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(sameGeography(copy.m_Places[i], places.m_Places[i]));
        QCOMPARE(copy.m_Places[i].m_Outside, places.m_Places[i].m_Outside);
        QCOMPARE(copy.m_Places[i].m_Drawn, places.m_Places[i].m_Drawn);
    }
    QCOMPARE(copy.m_LayerLevel, 1500);
    QCOMPARE(copy.m_LabelKind, 3);
    QCOMPARE(copy.m_LabelDisplay, 2);
    QCOMPARE(copy.m_Symbol, QStringLiteral("7"));
    QCOMPARE(copy.m_GeneralExpanded, false);
    QCOMPARE(copy.m_PlaceDataExpanded, false);
    QCOMPARE(copy.m_Reserved[2], 4.5);
    QCOMPARE(copy.m_Opacity, 60.0);
    // Streaming the copy again gives the same bytes, so no field is lost or reordered.
    QCOMPARE(StreamBytes::of(copy), bytes);
}

// A place list that cannot be read whole is no list at all.
void TestPlaces::damagedPlaceList_data()
{
    QTest::addColumn<int>("cut");           // bytes taken off the end; -1 claims one place more
    QTest::addColumn<int>("places");

    QTest::newRow("whole") << 0 << 3;
    QTest::newRow("last comment cut short") << 2 << 0;
    QTest::newRow("last place cut after its start") << 60 << 0;
    QTest::newRow("count claims more") << -1 << 0;
}

void TestPlaces::damagedPlaceList()
{
    QFETCH(int, cut);
    QFETCH(int, places);
    const QList<POIRecord> list{ makePlace(QStringLiteral("A"), 1, 2), makePlace(QStringLiteral("B"), 3, 4),
        makePlace(QStringLiteral("C"), 5, 6, true, QString(), QStringLiteral("end")) };
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(ZObjectData::StreamVersion);
        out << list;
    }
    if (cut > 0)
        bytes.chop(cut);
    if (cut < 0)
        bytes[3] = char(bytes[3] + 1);
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // The list starts with one entry, so a read that yields 0 shows that a damaged list neither
    // keeps the old content nor any of the places read before the damage.
    QList<POIRecord> read{ makePlace(QStringLiteral("old"), 0, 0) };
    in >> read;
    QCOMPARE(read.size(), places);
}

// Three legacy records of the versions 1.00, 1.01 and 1.04 become one "My Places" collection with
// three places, through the object tree's restore.
void TestPlaces::legacyRecordsJoinOneCollection()
{
    QByteArray bytes = legacyRecord(QStringLiteral("1.00"), QStringLiteral("Home"), QStringLiteral("1 Main Street"),
        QStringLiteral("ignored"), QStringLiteral("38.678611"), QStringLiteral("-121.773333"), 10.0, 20.0);
    bytes += legacyRecord(QStringLiteral("1.01"), QStringLiteral("Office"), QString(), QStringLiteral("third floor"),
        QStringLiteral("38.5"), QStringLiteral("not a number"), 30.0, 40.0);
    bytes += legacyRecord(QStringLiteral("1.04"), QStringLiteral("Lake"), QString(), QString(), QStringLiteral("39"),
        QStringLiteral("-122"), 50.0, 60.0);
    XObjectList tree;
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    // Three records with the same type name; all of them must land in one item of the places
    // folder.
    for (int i = 0; i < 3; ++i)
        tree.addObject(QStringLiteral("My Places"), in);
    // The stream is consumed exactly, including the version 1.04 record's trailing fields.
    QVERIFY(in.atEnd());
    QCOMPARE(in.status(), QDataStream::Ok);

    XFolder* folder = m_App->m_PlacesFolder;
    QCOMPARE(folder->childCount(), 1);
    auto* item = dynamic_cast<XPOIItem*>(folder->child(0));
    QVERIFY(item);
    QCOMPARE(item->text(0), QStringLiteral("My Places"));
    QCOMPARE(item->m_Places->m_Name, QStringLiteral("My Places"));
    const QList<POIRecord>& places = item->m_Places->m_Places;
    QCOMPARE(places.size(), 3);
    QCOMPARE(places[0].m_Name, QStringLiteral("Home"));
    QCOMPARE(places[0].m_Comments, QString());     // version 1.00 had no comments
    QCOMPARE(places[0].m_Latitude, 38.678611);
    QCOMPARE(places[1].m_Comments, QStringLiteral("third floor"));
    QCOMPARE(places[1].m_Longitude, 0.0);          // a text that is no number
    QCOMPARE(places[2].m_X, 50.0);
    QCOMPARE(places[2].m_Y, 60.0);
    for (const POIRecord& place : places)
        QVERIFY(place.m_On);
}

// Saved with the six header lines and CR LF, coordinates to six significant digits, and read back
// in the same order; a name holding "|" shifts its line's fields and the line is skipped.
void TestPlaces::fileRoundTrip()
{
    // Without the geocoding right the import makes no lookups.
    setGeocoding(false);
    ZPOI places;
    // 34.1234567 is saved as 34.1235. The second place's blanks are collapsed on save. "A|B"
    // writes an extra field, so on reading "B" stands where the latitude belongs and the line is
    // skipped.
    places.m_Places = { makePlace(QStringLiteral("Home"), 34.1234567, -117.25, true),
        makePlace(QStringLiteral("  Old   mill "), 38.5, -121.75, false, QStringLiteral("12  Elm St"),
            QStringLiteral("by the  river")),
        makePlace(QStringLiteral("A|B"), 36, -119) };
    PlacesModel model(&places);
    PromptRecorder prompts;
    const QString path = m_Dir.filePath(QStringLiteral("saved.txt"));
    prompts.fileAnswers.enqueue(path);
    model.savePlaces();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests[0].caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests[0].filter, QStringLiteral("Place files (*.*)"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.endsWith("\r\n"));
    // The final CR LF is cut off and the rest is split on LF, so every piece before the last must
    // still end in CR.
    const QList<QByteArray> lines = text.left(text.size() - 2).split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY(lines[i].endsWith('\r'));
    QStringList read;
    for (const QByteArray& line : lines)
        read.append(QString::fromUtf8(line).remove(QLatin1Char('\r')));
    QCOMPARE(read, (QStringList{ "# Place file saved by QVX", "# Format of each line:",
        "# OnOff|PlaceName|[Latitude]|[Longitude]|[Address]|[Comments]",
        "# Empty lines and lines start with # are comments.",
        "# Values within [] are optional. However, either Address or Coordindates (latitude, longitude) must be "
        "specified.",
        "", "1|Home|34.1235|-117.25||", "0|Old mill|38.5|-121.75|12 Elm St|by the river", "1|A|B|36|-119||" }));

    ZPOI back;
    PlacesModel reader(&back);
    prompts.fileAnswers.enqueue(path);
    QVERIFY(reader.importPlaces());
    // Two lines are imported and the "A|B" line is skipped.
    QCOMPARE(prompts.texts().last(), counts(2, 1));
    // Imported rows reach the collection only through writeBack.
    reader.writeBack();
    QCOMPARE(back.m_Places.size(), 2);
    QCOMPARE(back.m_Places[0].m_Name, QStringLiteral("Home"));
    QCOMPARE(back.m_Places[0].m_Latitude, 34.1235);
    QCOMPARE(back.m_Places[1].m_Name, QStringLiteral("Old mill"));
    QCOMPARE(back.m_Places[1].m_On, false);
    QCOMPARE(back.m_Places[1].m_Address, QStringLiteral("12 Elm St"));
    QCOMPARE(back.m_Places[1].m_Comments, QStringLiteral("by the river"));
}

void TestPlaces::importLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("geocoding");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<double>("latitude");

    // Without the right, coordinates alone give a place with no address.
    QTest::newRow("coordinates only") << "1|Home|34.05|-117.25" << false << true << true << QString() << QString()
                                      << 34.05;
    // With the right, the address is looked up from 34.05, -117.25, which lies near the
    // OrangeGrove point.
    QTest::newRow("coordinates only, address looked up")
        << "1|Home|34.05|-117.25" << true << true << true << OrangeGrove << QString() << 34.05;
    // A given address is kept as it stands, and nothing is looked up when coordinates are present.
    QTest::newRow("both, no lookup") << "1|Home|34.05|-117.25|My street" << true << true << true << "My street"
                                     << QString() << 34.05;
    // Without the right, a line that has only an address cannot get coordinates and is skipped.
    QTest::newRow("address only, no right") << "0|Office|||1 Main Street" << false << false << false << QString()
                                            << QString() << 0.0;
    // The coordinates are geocoded, but the address keeps the text of the line rather than the
    // full MainStreet answer.
    QTest::newRow("address only, geocoded") << "0|Office|||1 Main Street" << true << true << false << "1 Main Street"
                                            << QString() << 38.678611;
    QTest::newRow("address not found") << "1|Nowhere|||12 Unknown Road" << true << false << false << QString()
                                       << QString() << 0.0;
    // A latitude above 85 is refused even with the right, while exactly 85 is accepted in the next
    // row.
    QTest::newRow("latitude beyond 85") << "1|Lake|91|10" << true << false << false << QString() << QString() << 0.0;
    QTest::newRow("latitude 85") << "1|Cape|85|10" << false << true << true << QString() << QString() << 85.0;
    // Longitudes are accepted up to 180.
    QTest::newRow("longitude beyond 180") << "1|Lake|34|180.5" << false << false << false << QString() << QString()
                                          << 0.0;
    QTest::newRow("OnOff not a number") << "x|Lake|34|10" << false << false << false << QString() << QString()
                                        << 0.0;
    // OnOff 2 reads as on, and -1 in the next row as off.
    QTest::newRow("OnOff above 1") << "2|A|10|20||note" << false << true << true << QString() << "note" << 10.0;
    QTest::newRow("OnOff negative") << "-1|A|10|20" << false << true << false << QString() << QString() << 10.0;
    QTest::newRow("two parts") << "1|Alone" << false << false << false << QString() << QString() << 0.0;
    // A latitude without a longitude and without an address is skipped even with the right.
    QTest::newRow("no address, no longitude") << "1|Half|34|" << true << false << false << QString() << QString()
                                              << 0.0;
    // Blanks around each field are trimmed and inner runs collapsed, in the comments as well.
    QTest::newRow("blanks simplified") << "  1 | Big   Rock |36| -119 ||  a   note " << false << true << true
                                       << QString() << "a note" << 36.0;
}

void TestPlaces::importLine()
{
    QFETCH(QString, line);
    QFETCH(bool, geocoding);
    QFETCH(bool, imported);
    QFETCH(bool, on);
    QFETCH(QString, address);
    QFETCH(QString, comments);
    QFETCH(double, latitude);
    setGeocoding(geocoding);
    ZPOI places;
    PlacesModel model(&places);
    PromptRecorder prompts;
    // A one-line file ended by LF.
    prompts.fileAnswers.enqueue(writeFile(line + QStringLiteral("\n")));
    QCOMPARE(model.importPlaces(), imported);
    QCOMPARE(prompts.texts().last(), imported ? counts(1, 0) : NoPlaces);
    QCOMPARE(model.rowCount(), imported ? 1 : 0);
    if (!imported)
        return;
    const POIRecord place = model.place(0);
    QCOMPARE(place.m_On, on);
    QCOMPARE(place.m_Address, address);
    QCOMPARE(place.m_Comments, comments);
    QCOMPARE(place.m_Latitude, latitude);
    double x = 0.0, y = 0.0;
    QVERIFY(PlaceLookup::toMap(place.m_Latitude, place.m_Longitude, &x, &y));
    QCOMPARE(place.m_X, x);
    QCOMPARE(place.m_Y, y);
}

// The Part's lines in one file between comments and empty lines: the counts, and one long pause
// after the fifth line that needs (or would need) a lookup.
void TestPlaces::importOfThePartsLines_data()
{
    QTest::addColumn<bool>("geocoding");
    QTest::addColumn<int>("imported");
    QTest::addColumn<int>("skipped");

    QTest::newRow("with the geocoding right") << true << 4 << 2;
    QTest::newRow("without it") << false << 3 << 3;
}

void TestPlaces::importOfThePartsLines()
{
    QFETCH(bool, geocoding);
    QFETCH(int, imported);
    QFETCH(int, skipped);
    setGeocoding(geocoding);
    // Line ends are mixed: CR LF, a lone CR between the two Lake lines and LF. The six data lines
    // give, with the right, Home, Office, 2|A and -1|A (4 imported, 2 skipped); without it Office
    // is skipped as well (3 and 3).
    const QString text = QStringLiteral("# my places\r\n\r\n1|Home|34.05|-117.25\r\n0|Office|||1 Main Street\r\n"
                                        "1|Lake|91|10\rx|Lake|34|10\n2|A|10|20||note\n-1|A|10|20\n# end\n");
    ZPOI places;
    PlacesModel model(&places);
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(writeFile(text));
    QVERIFY(model.importPlaces());
    QCOMPARE(prompts.fileRequests[0].caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.texts().last(), counts(imported, skipped));
    QCOMPARE(model.rowCount(), imported);
    // Both rows expect the same nine pauses, so the pacing does not depend on the geocoding right.
    QCOMPARE(m_Pauses, (QList<qint64>{ 50, 50, 50, 50, 50, 50, 50, 50, 500 }));
    // The rows reach the collection when the table is written back.
    QVERIFY(places.m_Places.isEmpty());
    model.writeBack();
    QCOMPARE(places.m_Places.size(), imported);
}

void TestPlaces::fileWithoutPlaces_data()
{
    QTest::addColumn<QString>("content");   // no file at all when null
    QTest::addColumn<QString>("warning");

    // Only comments, blank lines and whitespace; the place line is commented out.
    QTest::newRow("comments only") << "# nothing\n\n   \n#1|Home|34|-117\n" << NoPlaces;
    QTest::newRow("unreadable") << QString()
                                << "Could not open the selected file for reading. Please check whether the file is "
                                   "being used by other applications.\n\n";
}

void TestPlaces::fileWithoutPlaces()
{
    QFETCH(QString, content);
    QFETCH(QString, warning);
    ZPOI places;
    PlacesModel model(&places);
    PromptRecorder prompts;
    // A null content stands for a path that is never written, so the import meets the open
    // failure.
    prompts.fileAnswers.enqueue(content.isNull() ? m_Dir.filePath(QStringLiteral("missing.txt")) : writeFile(content));
    QVERIFY(!model.importPlaces());
    // Exactly one warning is shown, and nothing else.
    QCOMPARE(prompts.texts(), QStringList{ warning });
    QCOMPARE(prompts.messages[0].title, Title);
    QCOMPARE(model.rowCount(), 0);
}

void TestPlaces::coordinateEdit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");

    // The same 85-degree latitude bound applies as in the import.
    QTest::newRow("latitude 86") << int(PlacesModel::LatitudeColumn) << "86" << false;
    QTest::newRow("latitude 85") << int(PlacesModel::LatitudeColumn) << "85" << true;
    // Blanks around the typed value are ignored.
    QTest::newRow("latitude -85") << int(PlacesModel::LatitudeColumn) << " -85.0 " << true;
    QTest::newRow("latitude text") << int(PlacesModel::LatitudeColumn) << "north" << false;
    QTest::newRow("longitude 180") << int(PlacesModel::LongitudeColumn) << "180" << true;
    QTest::newRow("longitude 180.5") << int(PlacesModel::LongitudeColumn) << "180.5" << false;
}

void TestPlaces::coordinateEdit()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    setGeocoding(false);
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("Gauge"), 38.6, -121.5) };
    const POIRecord before = places.m_Places[0];
    PlacesModel model(&places);
    // setData returns true even for a refused value; the refusal shows only as an unchanged
    // record.
    QVERIFY(model.setData(model.index(0, column), value, Qt::EditRole));
    const POIRecord after = places.m_Places[0];
    const double typed = value.simplified().toDouble();
    if (!accepted) {
        QVERIFY(sameGeography(after, before));
        // After a refusal the cell still shows the old coordinate with six decimals.
        QCOMPARE(model.data(model.index(0, column)).toString(),
            QString::number(column == PlacesModel::LatitudeColumn ? 38.6 : -121.5, 'f', 6));
        return;
    }
    // An accepted edit reaches the collection at once, unlike imported rows, which wait for
    // writeBack.
    QCOMPARE(column == PlacesModel::LatitudeColumn ? after.m_Latitude : after.m_Longitude, typed);
    double x = 0.0, y = 0.0;
    QVERIFY(PlaceLookup::toMap(after.m_Latitude, after.m_Longitude, &x, &y));
    QCOMPARE(after.m_X, x);
    QCOMPARE(after.m_Y, y);
    // x and y are recomputed from the new coordinates.
    QVERIFY(after.m_X != before.m_X || after.m_Y != before.m_Y);
    QCOMPARE(model.data(model.index(0, column)).toString(), QString::number(typed, 'f', 6));
}

void TestPlaces::addressEdit_data()
{
    QTest::addColumn<bool>("geocoding");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("messages");

    // Without the right the address is stored simplified, the place does not move, and no request
    // reaches devweb (checked at the end).
    QTest::newRow("no right: stored simplified") << false << "  12   Elm  St " << "12 Elm St" << false << 0;
    // The found address replaces the typed one, and the latitude moves to 38.678611.
    QTest::newRow("found") << true << "1 Main Street" << MainStreet << true << 0;
    // An unfound address is stored as "undetermined", the coordinates stay, and one message is
    // shown.
    QTest::newRow("not found") << true << "12 Unknown Road" << "undetermined" << false << 1;
}

void TestPlaces::addressEdit()
{
    QFETCH(bool, geocoding);
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QFETCH(bool, moved);
    QFETCH(int, messages);
    setGeocoding(geocoding);
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("Gauge"), 38.6, -121.5) };
    PlacesModel model(&places);
    PromptRecorder prompts;
    const int requests = m_Geocoding.m_Web.receivedCount();
    QVERIFY(model.setData(model.index(0, PlacesModel::AddressColumn), typed, Qt::EditRole));
    QCOMPARE(places.m_Places[0].m_Address, address);
    QCOMPARE(places.m_Places[0].m_Latitude != 38.6, moved);
    if (moved)
        QCOMPARE(places.m_Places[0].m_Latitude, 38.678611);
    QCOMPARE(prompts.messages.size(), messages);
    if (!geocoding)
        QCOMPARE(m_Geocoding.m_Web.receivedCount(), requests);
}

void TestPlaces::blankNameRefused()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("Gauge"), 38.6, -121.5) };
    PlacesModel model(&places);
    // A name of blanks only is refused, although setData returns true.
    QVERIFY(model.setData(model.index(0, PlacesModel::NameColumn), QStringLiteral("   "), Qt::EditRole));
    QCOMPARE(places.m_Places[0].m_Name, QStringLiteral("Gauge"));
    QVERIFY(model.setData(model.index(0, PlacesModel::NameColumn), QStringLiteral(" New   name "), Qt::EditRole));
    QCOMPARE(places.m_Places[0].m_Name, QStringLiteral("New name"));
    // x and y are shown, never edited.
    QVERIFY(model.setData(model.index(0, PlacesModel::XColumn), 5.0, Qt::EditRole));
    QVERIFY(places.m_Places[0].m_X != 5.0);
}

void TestPlaces::sortByOnGroupsPlaces()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("a"), 9, 1, true), makePlace(QStringLiteral("b"), 10, 1, false),
        makePlace(QStringLiteral("c"), 11, 1, true), makePlace(QStringLiteral("d"), 12, 1, false) };
    PlacesModel model(&places);
    XPlacesProxyModel proxy;
    proxy.setSourceModel(&model);
    // Descending On puts the two switched-on places first, in an order the test leaves open, hence
    // the set comparison.
    proxy.sort(PlacesModel::OnColumn, Qt::DescendingOrder);
    QStringList names;
    for (int row = 0; row < 4; ++row)
        names.append(proxy.index(row, PlacesModel::NameColumn).data().toString());
    QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2), (QSet<QString>{ "a", "c" }));
    // A click in the On column switches the place off, in the collection at once.
    QVERIFY(model.setData(model.index(2, PlacesModel::OnColumn), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(places.m_Places[2].m_On, false);
    // Latitudes sort by their display texts: 10.000000 before 9.000000.
    proxy.sort(PlacesModel::LatitudeColumn, Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, PlacesModel::NameColumn).data().toString(), QStringLiteral("b"));
    QCOMPARE(proxy.index(3, PlacesModel::NameColumn).data().toString(), QStringLiteral("a"));
}

void TestPlaces::cancelRestoresLastPopulate()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("a"), 38, -121), makePlace(QStringLiteral("b"), 39, -122) };
    const QList<POIRecord> original = places.m_Places;
    PlacesDialog dialog(nullptr, &places);
    // populate() is the point to which Cancel returns.
    dialog.populate();
    dialog.show();
    PlacesModel* model = dialog.m_Model;
    QVERIFY(model->setData(model->index(0, PlacesModel::NameColumn), QStringLiteral("renamed"), Qt::EditRole));
    model->appendPlace(makePlace(QStringLiteral("c"), 37, -120));
    dialog.table->selectRow(1);
    // Row 1 is b after c was appended, and the rename, the append and this delete all show in the
    // collection at once.
    dialog.DeleteClicked();
    QCOMPARE(places.m_Places.size(), 2);
    QCOMPARE(places.m_Places[0].m_Name, QStringLiteral("renamed"));
    QCOMPARE(places.m_Places[1].m_Name, QStringLiteral("c"));

    // Cancel restores the collection as it was at populate() and hides the dialog.
    dialog.CancelClicked();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(places.m_Places.size(), original.size());
    for (int i = 0; i < original.size(); ++i)
        QVERIFY(sameGeography(places.m_Places[i], original[i]));
}

void TestPlaces::deleteAllThenCancel()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("a"), 38, -121), makePlace(QStringLiteral("b"), 39, -122) };
    PlacesDialog dialog(nullptr, &places);
    dialog.populate();
    dialog.show();
    // Deleting all empties the collection and the table at once.
    dialog.m_DeleteAllAction->trigger();
    QVERIFY(places.m_Places.isEmpty());
    QCOMPARE(dialog.m_Proxy->rowCount(), 0);
    QSignalSpy closed(&dialog, &PlacesDialog::dialogClosed);
    // Clicking the Cancel button closes once and brings back both places.
    dialog.pbCancel->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(places.m_Places.size(), 2);
}

void TestPlaces::okKeepsEditsAndGeometry()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("a"), 38, -121) };
    PlacesDialog dialog(nullptr, &places);
    dialog.populate();
    dialog.show();
    // The x and y columns are hidden in the dialog's table.
    QVERIFY(dialog.table->isColumnHidden(PlacesModel::XColumn) && dialog.table->isColumnHidden(PlacesModel::YColumn));
    dialog.m_Model->appendPlace(makePlace(QStringLiteral("b"), 39, -122));
    dialog.resize(700, 400);
    QSignalSpy closed(&dialog, &PlacesDialog::dialogClosed);
    dialog.pbOK->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(places.m_Places.size(), 2);
    // Closing with OK keeps the edits and releases the model and its backup.
    QVERIFY(!dialog.m_Model && !dialog.m_Backup);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QVERIFY(PlacesDialog::geometryGroup().endsWith(QStringLiteral("/PlacesDialogialogGeometry")));
    // The width of 700 set by resize is saved under the dialog's geometry group.
    QCOMPARE(settings.value(PlacesDialog::geometryGroup() + QStringLiteral("/width")).toInt(), 700);

    // The close button keeps the edits too.
    dialog.populate();
    dialog.show();
    dialog.m_Model->deleteRow(0);
    // Closing the window keeps the deletion, as OK does, and dialogClosed fires a second time.
    dialog.close();
    QCOMPARE(closed.count(), 2);
    QCOMPARE(places.m_Places.size(), 1);
}

void TestPlaces::addButtonNeedsGeocodingRole_data()
{
    QTest::addColumn<bool>("geocoding");
    QTest::newRow("role 18") << true;
    QTest::newRow("no role 18") << false;
}

void TestPlaces::addButtonNeedsGeocodingRole()
{
    QFETCH(bool, geocoding);
    setGeocoding(geocoding);
    ZPOI places;
    PlacesDialog dialog(nullptr, &places);
    // Without role 18 the Add button is hidden, and the add dialog does not require an address.
    QCOMPARE(dialog.pbAdd->isHidden(), !geocoding);
    QCOMPARE(dialog.pbAdd->text(), QStringLiteral("&Add"));
    AddPlaceDialog add;
    QCOMPARE(add.m_AddressRequired, geocoding);
}

void TestPlaces::addDialogOk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("name and address") << "My Place" << "1 Main Street" << true << true;
    // A name of blanks only counts as blank.
    QTest::newRow("blank name") << "   " << "1 Main Street" << true << false;
    QTest::newRow("blank address, required") << "My Place" << "  " << true << false;
    QTest::newRow("blank address, not required") << "My Place" << "" << false << true;
}

void TestPlaces::addDialogOk()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(bool, required);
    QFETCH(bool, enabled);
    AddPlaceDialog dialog;
    // OK starts disabled.
    QVERIFY(!dialog.buttonOk->isEnabled());
    dialog.m_AddressRequired = required;
    dialog.leAddress->setText(address);
    // The name is cleared first so that setting it always changes the text, even when a row's name
    // equals the one the dialog starts with.
    dialog.lePlaceName->clear();
    dialog.lePlaceName->setText(name);
    QCOMPARE(dialog.buttonOk->isEnabled(), enabled);
}

void TestPlaces::unfoundAddressKeepsAddDialogOpen()
{
    AddPlaceDialog dialog;
    dialog.m_AddressRequired = true;
    POIRecord place;
    place.m_Name = QStringLiteral("My Place");
    dialog.setData(place);
    dialog.show();
    PromptRecorder prompts;
    dialog.leAddress->setText(QStringLiteral("12 Unknown Road"));
    // With an unfound address the dialog stays open and shows one message titled "Address".
    dialog.buttonOk->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts.texts(), QStringList{ "Could not determine the coordinates of the given address." });
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Address"));

    // The doubled blank does not stop the lookup; the stored address becomes the full MainStreet
    // answer, and x is derived from its coordinates.
    dialog.leAddress->setText(QStringLiteral("1 Main  Street"));
    dialog.buttonOk->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.getData(place);
    QCOMPARE(place.m_Address, MainStreet);
    QCOMPARE(place.m_Latitude, 38.678611);
    double x = 0.0, y = 0.0;
    QVERIFY(PlaceLookup::toMap(38.678611, -121.773333, &x, &y));
    QCOMPARE(place.m_X, x);
}

// "&Add" asks for a place by address; the found place joins the table and the collection.
void TestPlaces::addByAddress()
{
    ZPOI places;
    places.m_Places = { makePlace(QStringLiteral("a"), 38, -121) };
    PlacesDialog dialog(nullptr, &places);
    dialog.populate();
    dialog.show();
    QObject scope;
    QString shownName;
    // The handler fills in and accepts the add dialog that the click below opens, after recording
    // the name the dialog starts with.
    answerModal<AddPlaceDialog>(&scope, [&shownName](AddPlaceDialog* add) {
        shownName = add->lePlaceName->text();
        add->lePlaceName->setText(QStringLiteral("Capitol"));
        add->leAddress->setText(QStringLiteral("915 Capitol Mall"));
        add->buttonOk->click();
    });
    dialog.pbAdd->click();
    QCOMPARE(shownName, QStringLiteral("My Place"));
    QCOMPARE(dialog.m_Proxy->rowCount(), 2);
    QCOMPARE(places.m_Places.size(), 2);
    const POIRecord& added = places.m_Places[1];
    QCOMPARE(added.m_Name, QStringLiteral("Capitol"));
    // The new place goes to the end of the collection with devweb's full address and coordinates,
    // switched on.
    QCOMPARE(added.m_Address, QStringLiteral("915 Capitol Mall, Sacramento, CA 95814"));
    QCOMPARE(added.m_Latitude, 38.577144);
    QVERIFY(added.m_On);
}

QTEST_MAIN(TestPlaces)
#include "tst_places.moc"
