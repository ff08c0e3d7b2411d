// The project global-data block: written and read back, hand-made blocks of
// older versions read with their gates and defaults, the switch to the
// block's database and project, the time period applied to the main window,
// the check of a project file against the data service (a devservice
// process), and the report-options record's stream.
#include "support/DevService.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "app/GlobalDataView.h"
#include "app/ObjectStore.h"
#include "app/ReportSetting.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "service/ZTimePeriod.h"

#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkCamera.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace {

// Builds project global-data blocks by hand with QDataStream and checks that GAppData's loader and
// saver match them byte for byte and row for row. Block::bytes() writes each row only when the
// block's version carries it, so tests vary one field or the version and feed the bytes to
// GAppData::LoadGlobalData through load(), which records whether the stream was used up without
// error. init() gives each test a new GAppData whose project switcher, database lister, camera and
// time-control view are fakes held by the fixture, so a test can read back what the load switched
// and applied. The DevService process is started once for the whole run, and its faults are
// cleared before every test.
constexpr int FlagCount = 27;
// The order in which folder flags are written, one entry per flag. Each order holds 27 of the 28
// folders, 0 to 27 without 6, so folder 6 never gets a flag in the block. The first twelve entries
// are written by every version; the rest only when laterFlags() returns their folder.
const int ExpandedOrder[FlagCount] = { 1, 2, 5, 3, 0, 7, 4, 8, 10, 13, 19, 20, 14, 15, 9, 12, 11, 23, 21, 24, 25,
    16, 17, 18, 22, 26, 27 };
// Differs from ExpandedOrder only at positions 2, 5 and 6, all inside the first twelve, so both
// passes are gated the same way.
const int VisibleOrder[FlagCount] = { 1, 2, 7, 3, 0, 4, 5, 8, 10, 13, 19, 20, 14, 15, 9, 12, 11, 23, 21, 24, 25,
    16, 17, 18, 22, 26, 27 };

// The folders whose flags each version carries beyond the first twelve of
// each order, as the block's format documents them.
QList<int> laterFlags(double v)
{
    // Example: laterFlags(1.11) gives folders 14, 15, 9, 12 and 11, so such a block carries 12 + 5
    // = 17 flags per pass.
    QList<int> folders;
    // Each pair is a folder and the first version that stores its flag. The list is not sorted by
    // version, which does no harm because callers only test membership.
    const QList<QPair<int, double>> added { { 14, 1.09 }, { 15, 1.09 }, { 9, 1.09 }, { 12, 1.10 }, { 11, 1.11 },
        { 23, 1.14 }, { 21, 1.15 }, { 24, 1.16 }, { 25, 1.17 }, { 16, 1.18 }, { 17, 1.18 }, { 18, 1.21 },
        { 22, 1.20 }, { 26, 1.23 }, { 27, 1.25 } };
    for (const auto& entry : added) {
        if (v >= entry.second)
            folders << entry.first;
    }
    return folders;
}

// The values of a hand-made block.
struct Block {
    // The default version 1.25 carries every row; tests lower it to drop rows.
    QString version = QStringLiteral("1.25");
    QString title = QStringLiteral("valley.quorvel");
    QString file = QStringLiteral("/projects/valley.quorvel");
    qint32 userId = 41;
    QString fullName = QStringLiteral("Dana Demo");
    qint32 projectId = 1;
    qint32 databaseId = 2;
    float scales[3] = { 2.5f, 3.25f, 4.0f };
    qint32 imageFormat = 3;
    QDateTime saved1 = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    QDateTime saved2 = QDateTime(QDate(2022, 8, 9), QTime(10, 11, 12), Qt::UTC);
    qint32 timePeriod = 20;
    qint32 timeStep = 2;
    quint32 frameDelay = 250;
    QDate start = QDate(2024, 2, 1);
    QDate end = QDate(2024, 6, 30);
    qint32 animation = 2;
    quint32 labelFont = 14;
    // Sized for all 28 folders even though only 27 flags are written per pass.
    bool expanded[28] = {};
    bool visible[28] = {};
    qint32 stationIdKind = 2;
    qint32 legacy = 4242;
    double position[3] = { -13500000.5, 4600000.25, 80000.0 };
    double focal[3] = { -13500000.5, 4600000.25, 0.0 };
    double viewUp[3] = { 0.0, 1.0, 0.0 };
    double viewAngle = 25.0;
    double normal[3] = { 0.0, 0.0, 1.0 };
    double parallelScale = 12345.5;
    qint32 findMode = 1;
    qint32 nonDetect = 2;
    qint32 wqStandard = 7;
    double findX = -121.5;
    double findY = 38.25;
    qint32 findFormat = 1;
    qint32 findZone = 9;
    qint32 findHemisphere = 1;
    qint32 findDatum = 3;
    qint32 flySteps = 30;
    qint32 ruler1 = 1;
    qint32 ruler2 = 2;
    qint32 radiusUnit = 0;
    double radius = 2.75;
    QString texts[3] = { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") };
    // Written as one QMap row from version 1.07 on.
    QMap<QString, ReportSetting> reports;
    // Read only by blocks of version 1.01: key -> colour, value.
    QList<std::tuple<QString, QColor, qint32>> obsolete;

    // Fills the flags and the two report entries that every test starts from.
    Block()
    {
        for (int i = 0; i < 28; ++i) {
            // Multiples of 3 are expanded and even folders are visible, so the two arrays differ
            // and a swapped pass would show in the checks.
            expanded[i] = i % 3 == 0;
            visible[i] = i % 2 == 0;
        }
        ReportSetting report;
        // QMap::insert stores a copy, so "{guid-1}" keeps the default delivery method and only
        // "{guid-2}" gets 1.
        report.m_OutputFormat = QStringLiteral("Excel");
        report.m_Recipients = QStringLiteral("a@example.org;b@example.org");
        reports.insert(QStringLiteral("{guid-1}"), report);
        report.m_DeliveryMethod = 1;
        reports.insert(QStringLiteral("{guid-2}"), report);
    }

    // The block in the documented layout, with the rows its version carries.
    QByteArray bytes(int streamVersion = 12) const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(streamVersion);
        // The version text decides which gated rows are written; rows it lacks are left out, so
        // the reader has to fall back on its own defaults.
        const double v = version.toDouble();
        // The third string is always written empty.
        out << title << file << QString() << version;
        if (v >= 1.03)
            out << userId << fullName << projectId;
        if (v >= 1.13)
            out << databaseId;
        out << scales[0] << scales[1] << scales[2];
        if (v >= 1.24)
            out << imageFormat;
        // saved1 goes into the first, third and fourth slots and saved2 into the second.
        out << saved1 << saved2 << saved1 << saved1 << timePeriod;
        if (v >= 1.22)
            out << timeStep << frameDelay << start << end << animation << labelFont;
        const QList<int> later = laterFlags(v);
        // Pass 0 writes the expanded flags and pass 1 the visible ones, each as a qint8 of 0 or 1,
        // in the order of that pass's array.
        for (int pass = 0; pass < 2; ++pass) {
            const int* order = pass == 0 ? ExpandedOrder : VisibleOrder;
            const bool* flags = pass == 0 ? expanded : visible;
            for (int i = 0; i < FlagCount; ++i) {
                if (i < 12 || later.contains(order[i]))
                    out << qint8(flags[order[i]] ? 1 : 0);
            }
        }
        // Camera rows follow: position, focal point, view-up, view angle, view-plane normal and
        // parallel scale.
        out << stationIdKind << legacy;
        for (double value : position)
            out << value;
        for (double value : focal)
            out << value;
        for (double value : viewUp)
            out << value;
        out << viewAngle;
        for (double value : normal)
            out << value;
        out << parallelScale;
        out << QString() << QString() << QString() << QString();
        // A zero int and two zero doubles fill fixed places that carry no Block value.
        out << findMode << nonDetect << wqStandard << qint32(0) << findX << findY << 0.0 << 0.0;
        if (v >= 1.05)
            out << findFormat << findZone << findHemisphere << findDatum << flySteps;
        if (v >= 1.06)
            out << ruler1 << ruler2 << radiusUnit << radius;
        if (v >= 1.07)
            out << texts[0] << texts[1] << texts[2] << reports;
        // An exact match, so only a block of "1.01" carries the obsolete list; each entry ends
        // with a constant 99.
        if (v == 1.01) {
            out << quint32(obsolete.size());
            for (const auto& entry : obsolete)
                out << std::get<0>(entry) << std::get<1>(entry) << std::get<2>(entry) << qint32(99);
        }
        return data;
    }
};

// The main window's time controls, recording what the block applies.
class RecordingView : public GlobalDataView
{
public:
    // Handing back its own QComboBox lets the load fill a real box that the tests then inspect.
    QComboBox* timePeriodBox() override { return &box; }
    // Each setter appends one text line to calls, so a test compares both what was applied and the
    // order it came in.
    void setAnimationCheckState(int state) override { calls << QStringLiteral("check %1").arg(state); }
    void setDateRange(const QDate& min, const QDate& max) override
    {
        calls << QStringLiteral("range %1 %2").arg(min.toString(Qt::ISODate), max.toString(Qt::ISODate));
    }
    void setTimeStepIndex(int index) override { calls << QStringLiteral("step index %1").arg(index); }
    void setTimeStep(const QDate& start, const QDate& end, bool force) override
    {
        calls << QStringLiteral("step %1 %2 %3")
                     .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate))
                     .arg(force);
    }
    QComboBox box;
    QStringList calls;
};

// Allocated on the heap and handed to setPeriods(), which deletes the previous list with
// qDeleteAll. The period runs from midnight of start to 23:59:59 of end.
ZTimePeriod* period(int id, const QString& name, QDate start, QDate end)
{
    auto* p = new ZTimePeriod;
    p->m_TimePeriodID = id;
    p->m_Name = name;
    p->m_StartDateTime = QDateTime(start, QTime(0, 0));
    p->m_EndDateTime = QDateTime(end, QTime(23, 59, 59));
    return p;
}

} // namespace

// Each slot is one scenario. init() rebuilds the application state before every slot, and
// cleanup() drops it afterwards.
class TestGlobalData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void savedBlockHasTheDocumentedLayout();
    void roundTripRestoresEverything_data();
    void roundTripRestoresEverything();
    void everyVersionReadsExactlyItsRows_data();
    void everyVersionReadsExactlyItsRows();
    void blockOfVersion100();
    void folderFlagGates_data();
    void folderFlagGates();
    void projectAndDatabaseIds_data();
    void projectAndDatabaseIds();
    void findDefaultsOfOldBlocks_data();
    void findDefaultsOfOldBlocks();
    void unknownOrRefusedDatabaseLeavesStateAlone_data();
    void unknownOrRefusedDatabaseLeavesStateAlone();
    void timePeriodOfTheBlockIsSelected();
    void missingPeriodFallsBackToTheFirst();
    void projectWithoutPeriods();

    void checkProjectFile_data();
    void checkProjectFile();
    void checkMissingOrForeignFile_data();
    void checkMissingOrForeignFile();
    void checkFileWithoutBlock();

    void reportSettingStreamLayout();
    void reportSettingRoundTrip();

private:
    // Loads the block; the switch accepts the databases in m_Accepted.
    void load(const QByteArray& bytes, int streamVersion = 12);
    // Replaces the database's period list and deletes the periods it held before.
    void setPeriods(const QList<ZTimePeriod*>& periods);
    // Creates a new numbered project file, with block stored as the "GlobalData" blob unless block
    // is null.
    QString projectFile(const QByteArray& block);

    // Started once in initTestCase() and shared by every test.
    DevService m_Service;
    QTemporaryDir m_Files;
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    vtkSmartPointer<vtkCamera> m_Camera;
    // A fixture member, so it outlives each GAppData that points at it; init() clears what the
    // previous test left in it.
    RecordingView m_View;
    // Database ids the fake switcher lets become the user's.
    QList<int> m_Accepted;
    // Every switch request as (database, project), in call order, including refused ones.
    QList<QPair<int, int>> m_Switches;
    // True only when the last load used every byte and the stream reported no error, so reading
    // one row too many or too few fails the check.
    bool m_AtEnd = false;
    // Makes each projectFile() path unique within the run.
    int m_FileCount = 0;
};

void TestGlobalData::initTestCase()
{
    QString error;
    // A failed start reports the service's own error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // The wait hook becomes a no-op that ignores the requested wait, so retried service calls do
    // not pause the tests.
    ServiceAttempt::setWait([](int) {});
}

void TestGlobalData::init()
{
    // A new host and application for every test, so no state carries over between tests.
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Camera = vtkSmartPointer<vtkCamera>::New();
    // The fixture keeps its own pointer to the camera so it can read what the load set on it.
    m_App->m_Camera = m_Camera;
    m_App->m_GlobalDataView = &m_View;
    // The session a block is loaded into: user 1, database 2, project 1, with the name the lister
    // gives database 2.
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_DatabaseID = 2;
    m_App->m_UserData->m_ProjectID = 1;
    m_App->m_DatabaseName = "DemoValley";
    m_Accepted = { 1, 2, 3 };
    m_Switches.clear();
    m_View.calls.clear();
    m_View.box.clear();
    // The switch as sign-in makes it: a database the user may use becomes
    // the user's, together with the project; another leaves both alone.
    m_App->m_ProjectSwitcher = [this](int databaseID, int projectID) {
        // Recorded before the acceptance check, so a refused switch still shows up in m_Switches.
        m_Switches.append({ databaseID, projectID });
        if (!m_Accepted.contains(databaseID))
            return;
        m_App->m_UserData->m_DatabaseID = databaseID;
        m_App->m_UserData->m_ProjectID = projectID;
    };
    // The databases the service lists for the demo user.
    m_App->m_DatabaseLister = [](const QString&, const QString&) {
        return QMap<QString, QString> { { QStringLiteral("2"), QStringLiteral("DemoValley") },
            { QStringLiteral("3"), QStringLiteral("DemoCoast") } };
    };
    // Periods 20 and 21; the first in the list is the one used when a block names a period that is
    // missing.
    setPeriods({ period(20, QStringLiteral("Year 2024"), QDate(2024, 1, 1), QDate(2024, 12, 31)),
        period(21, QStringLiteral("Spring 2024"), QDate(2024, 3, 1), QDate(2024, 5, 31)) });
    // Clears any fault an earlier test set in the service.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
}

void TestGlobalData::cleanup()
{
    // The application goes before the host it was created alongside.
    m_App.reset();
    m_Host.reset();
}

void TestGlobalData::cleanupTestCase()
{
    // A default-constructed Wait puts the normal hook back before the settings are restored.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestGlobalData::load(const QByteArray& bytes, int streamVersion)
{
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    m_App->LoadGlobalData(in);
    // Reading past the end sets a non-Ok status, so both conditions are needed to tell "exactly
    // used up" from "ran short".
    m_AtEnd = in.atEnd() && in.status() == QDataStream::Ok;
}

void TestGlobalData::setPeriods(const QList<ZTimePeriod*>& periods)
{
    // Also frees the periods created in init() when a test replaces them.
    qDeleteAll(m_App->m_DBTimePeriod.m_TimePeriods);
    m_App->m_DBTimePeriod.m_TimePeriods = periods;
}

QString TestGlobalData::projectFile(const QByteArray& block)
{
    // The pre-increment makes the first file project1.quorvel.
    const QString path = m_Files.filePath(QStringLiteral("project%1.quorvel").arg(++m_FileCount));
    ObjectStore store(path, false);
    // QByteArray() is null while an empty literal is not; a null block gives a store with no
    // GlobalData blob.
    if (!block.isNull())
        store.putBlob(QStringLiteral("GlobalData"), block, QStringLiteral("Objects"));
    return path;
}

void TestGlobalData::savedBlockHasTheDocumentedLayout()
{
    // Copies every Block value into the application and camera, so the saved bytes can be compared
    // with Block::bytes().
    Block b;
    GAppData& a = *m_App;
    a.m_ProjectTitle = b.title;
    a.m_ProjectFile = b.file;
    a.m_UserData->m_UserID = b.userId;
    a.m_UserData->m_FullName = b.fullName;
    a.m_UserData->m_ProjectID = b.projectId;
    a.m_UserData->m_DatabaseID = b.databaseId;
    a.m_ActorScaleX = b.scales[0];
    a.m_ActorScaleY = b.scales[1];
    a.m_ActorScaleZ = b.scales[2];
    a.m_ImageFormatIndex = b.imageFormat;
    a.m_SavedDateTime1 = b.saved1;
    a.m_SavedDateTime2 = b.saved2;
    a.m_TimePeriodID = b.timePeriod;
    a.m_TimeStepIndex = b.timeStep;
    a.m_FrameDelay = b.frameDelay;
    a.m_StartDate = b.start;
    a.m_EndDate = b.end;
    a.m_AnimationCheckState = b.animation;
    a.m_TimeStepLabelFontSize = b.labelFont;
    std::copy(b.expanded, b.expanded + 28, a.m_FolderExpanded);
    std::copy(b.visible, b.visible + 28, a.m_FolderVisible);
    a.m_StationIdKind = b.stationIdKind;
    a.m_LegacyInt = b.legacy;
    m_Camera->SetPosition(b.position);
    m_Camera->SetFocalPoint(b.focal);
    m_Camera->SetViewUp(b.viewUp);
    m_Camera->SetViewAngle(b.viewAngle);
    m_Camera->SetParallelScale(b.parallelScale);
    // The camera's own normal (VTK keeps the signs of its zeros).
    m_Camera->GetViewPlaneNormal(b.normal);
    a.m_FindInputMode = b.findMode;
    a.m_NonDetectOption = b.nonDetect;
    a.m_WQStandardID = b.wqStandard;
    a.m_FindX = b.findX;
    a.m_FindY = b.findY;
    a.m_FindFormatIndex = b.findFormat;
    a.m_FindZoneIndex = b.findZone;
    a.m_FindHemisphereIndex = b.findHemisphere;
    a.m_FindDatumIndex = b.findDatum;
    a.m_FlySteps = b.flySteps;
    a.m_RulerUnit1 = b.ruler1;
    a.m_RulerUnit2 = b.ruler2;
    a.m_SearchRadiusUnit = b.radiusUnit;
    a.m_SearchRadius = b.radius;
    a.m_SavedText1 = b.texts[0];
    a.m_SavedText2 = b.texts[1];
    a.m_SavedText3 = b.texts[2];
    a.m_ReportSettings = b.reports;

    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    out.setVersion(12);
    a.SaveGlobalData(out);
    // Saving stamps the current version on the application.
    QCOMPARE(a.m_GlobalDataVersion, QStringLiteral("1.25"));
    const QByteArray expected = b.bytes();
    // Counts the matching leading bytes, so the failure message can show 16 bytes from each side
    // at the first difference.
    int differs = 0;
    while (differs < std::min(saved.size(), expected.size()) && saved[differs] == expected[differs])
        ++differs;
    QVERIFY2(saved == expected, qPrintable(QStringLiteral("first difference at byte %1 of %2: %3, expected %4")
                                               .arg(differs)
                                               .arg(saved.size())
                                               .arg(QString::fromLatin1(saved.mid(differs, 16).toHex()))
                                               .arg(QString::fromLatin1(expected.mid(differs, 16).toHex()))));
}

void TestGlobalData::roundTripRestoresEverything_data()
{
    // Blocks are read and written at QDataStream versions 12 and 6.
    QTest::addColumn<int>("streamVersion");
    QTest::newRow("current project files") << 12;
    QTest::newRow("older project files") << 6;
}

void TestGlobalData::roundTripRestoresEverything()
{
    QFETCH(int, streamVersion);
    // Every value differs from its default and from the block's.
    Block b;
    QByteArray bytes = b.bytes(streamVersion);
    load(bytes, streamVersion);
    QVERIFY(m_AtEnd);
    QVERIFY(m_App->m_GlobalDataRead);

    // Change everything, save, change again, load the saved block.
    GAppData& a = *m_App;
    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    // Saves straight after loading, then changes fields that the reload must restore, including
    // the last-gated flag 27 and flag 1, which is written first.
    a.SaveGlobalData(out);
    a.m_ProjectTitle.clear();
    a.m_ActorScaleY = 1.0f;
    a.m_FolderExpanded[27] = !a.m_FolderExpanded[27];
    a.m_FolderVisible[1] = !a.m_FolderVisible[1];
    a.m_ReportSettings.clear();
    a.m_SearchRadius = 1.0;
    a.m_EndDate = QDate(2000, 1, 1);
    m_Camera->SetPosition(1.0, 2.0, 3.0);
    m_Camera->SetFocalPoint(1.0, 2.0, 0.0);
    m_Camera->SetParallelScale(1.0);
    load(saved, streamVersion);
    QVERIFY(m_AtEnd);

    QCOMPARE(a.m_GlobalDataVersion, QStringLiteral("1.25"));
    QCOMPARE(a.m_ProjectTitle, b.title);
    QCOMPARE(a.m_ProjectFile, b.file);
    QCOMPARE(a.m_UserData->m_ProjectID, b.projectId);
    QCOMPARE(a.m_UserData->m_DatabaseID, b.databaseId);
    // The name comes from the lister entry for database 2, not from the block.
    QCOMPARE(a.m_DatabaseName, std::string("DemoValley"));
    QCOMPARE(a.m_ActorScaleX, b.scales[0]);
    QCOMPARE(a.m_ActorScaleY, b.scales[1]);
    QCOMPARE(a.m_ActorScaleZ, b.scales[2]);
    QCOMPARE(a.m_ImageFormatIndex, b.imageFormat);
    QCOMPARE(a.m_SavedDateTime1, b.saved1);
    QCOMPARE(a.m_SavedDateTime2, b.saved2);
    QCOMPARE(a.m_TimePeriodID, b.timePeriod);
    QCOMPARE(a.m_TimeStepIndex, b.timeStep);
    QCOMPARE(a.m_FrameDelay, b.frameDelay);
    QCOMPARE(a.m_StartDate, b.start);
    QCOMPARE(a.m_EndDate, b.end);
    QCOMPARE(a.m_AnimationCheckState, b.animation);
    QCOMPARE(a.m_TimeStepLabelFontSize, b.labelFont);
    for (int i = 0; i < 28; ++i) {
        // Folder 6 has no flag in the block, so its values are not compared.
        if (i == 6)
            continue;
        QCOMPARE(a.m_FolderExpanded[i], b.expanded[i]);
        QCOMPARE(a.m_FolderVisible[i], b.visible[i]);
    }
    QCOMPARE(a.m_StationIdKind, b.stationIdKind);
    QCOMPARE(a.m_LegacyInt, b.legacy);
    double p[3];
    m_Camera->GetPosition(p);
    QCOMPARE(QVector<double>(p, p + 3), QVector<double>(b.position, b.position + 3));
    m_Camera->GetFocalPoint(p);
    QCOMPARE(QVector<double>(p, p + 3), QVector<double>(b.focal, b.focal + 3));
    m_Camera->GetViewUp(p);
    QCOMPARE(QVector<double>(p, p + 3), QVector<double>(b.viewUp, b.viewUp + 3));
    QCOMPARE(m_Camera->GetViewAngle(), b.viewAngle);
    QCOMPARE(m_Camera->GetParallelScale(), b.parallelScale);
    QCOMPARE(a.m_FindInputMode, b.findMode);
    QCOMPARE(a.m_NonDetectOption, b.nonDetect);
    QCOMPARE(a.m_WQStandardID, b.wqStandard);
    QCOMPARE(a.m_FindX, b.findX);
    QCOMPARE(a.m_FindY, b.findY);
    QCOMPARE(a.m_FindFormatIndex, b.findFormat);
    QCOMPARE(a.m_FindZoneIndex, b.findZone);
    QCOMPARE(a.m_FindHemisphereIndex, b.findHemisphere);
    QCOMPARE(a.m_FindDatumIndex, b.findDatum);
    QCOMPARE(a.m_FlySteps, b.flySteps);
    QCOMPARE(a.m_RulerUnit1, b.ruler1);
    QCOMPARE(a.m_RulerUnit2, b.ruler2);
    QCOMPARE(a.m_SearchRadiusUnit, b.radiusUnit);
    QCOMPARE(a.m_SearchRadius, b.radius);
    QCOMPARE(a.m_SavedText1, b.texts[0]);
    QCOMPARE(a.m_SavedText2, b.texts[1]);
    QCOMPARE(a.m_SavedText3, b.texts[2]);
    QCOMPARE(a.m_ReportSettings.keys(), b.reports.keys());
    // Only "{guid-2}" had its delivery method changed, so this also shows the entries were not
    // swapped.
    QCOMPARE(a.m_ReportSettings.value(QStringLiteral("{guid-2}")).m_DeliveryMethod, 1);
    QCOMPARE(a.m_ReportSettings.value(QStringLiteral("{guid-1}")).m_Recipients, b.reports.first().m_Recipients);
}

void TestGlobalData::everyVersionReadsExactlyItsRows_data()
{
    QTest::addColumn<QString>("version");
    // 26 rows, "1.00" to "1.25"; formatting with 'f', 2 turns 1.1 into "1.10", which matches the
    // gates' literals.
    for (int hundredths = 0; hundredths <= 25; ++hundredths)
        QTest::newRow(qPrintable(QString::number(1.0 + hundredths / 100.0, 'f', 2)))
            << QString::number(1.0 + hundredths / 100.0, 'f', 2);
}

void TestGlobalData::everyVersionReadsExactlyItsRows()
{
    QFETCH(QString, version);
    Block b;
    b.version = version;
    // Every version gets obsolete entries, but bytes() writes them only for "1.01", so other
    // versions must come out with none.
    b.obsolete = { std::make_tuple(QStringLiteral("red"), QColor(Qt::red), 5),
        std::make_tuple(QStringLiteral("green"), QColor(Qt::green), 6) };
    load(b.bytes());
    QVERIFY(m_App->m_GlobalDataRead);
    QVERIFY(m_AtEnd);
    QCOMPARE(m_App->m_GlobalDataVersion, version);
    // findY comes after the folder flags and camera rows, so a match shows the reader stayed
    // aligned through every gated row before it.
    QCOMPARE(m_App->m_FindY, b.findY);
    if (version.toDouble() >= 1.07) {
        QCOMPARE(m_App->m_SavedText3, b.texts[2]);
        QCOMPARE(m_App->m_ReportSettings.keys(), b.reports.keys());
    }
    if (version == QLatin1String("1.01")) {
        QCOMPARE(m_App->m_ObsoleteSamples.size(), 2);
        QCOMPARE(m_App->m_ObsoleteSamples.value(QStringLiteral("red")).m_Color, QColor(Qt::red));
        QCOMPARE(m_App->m_ObsoleteSamples.value(QStringLiteral("green")).m_Value, 6);
    } else {
        QVERIFY(m_App->m_ObsoleteSamples.isEmpty());
    }
}

void TestGlobalData::blockOfVersion100()
{
    Block b;
    b.version = QStringLiteral("1.00");
    // The block names standard 9 while the application holds 4; the check below expects a 1.00
    // block to leave the held standard alone.
    b.wqStandard = 9;
    b.findMode = 0;
    // UTM zone 11 north (NAD 27) 500000 / 3800000 is stored with 3000000
    // taken off the northing: longitude -117 (the zone's middle), latitude
    // about 34.33.
    b.position[0] = b.focal[0] = 500000.0;
    b.position[1] = b.focal[1] = 800000.0;
    m_App->m_WQStandardID = 4;
    // A 1.00 block stores no ids, so the switch below is expected to be asked for database 1 and
    // project 2.
    m_App->m_UserData->m_DatabaseID = 1;
    m_App->m_UserData->m_ProjectID = 2;
    load(b.bytes());
    QVERIFY(m_AtEnd);
    QVERIFY(m_App->m_GlobalDataRead);
    QCOMPARE(m_Switches, (QList<QPair<int, int>> { { 1, 2 } }));
    // Database 1 is not in the lister's map, yet its name comes out as "Quorvel".
    QCOMPARE(m_App->m_DatabaseName, std::string("Quorvel"));
    // Blocks before 1.24 carry no image format and get 1.
    QCOMPARE(m_App->m_ImageFormatIndex, 1);
    QCOMPARE(m_App->m_WQStandardID, 4);
    // The animation of the period: step 4, 1000 ms, unchecked, its year.
    QCOMPARE(m_App->m_TimeStepIndex, 4);
    QCOMPARE(m_App->m_FrameDelay, 1000u);
    QCOMPARE(m_App->m_AnimationCheckState, 0);
    QCOMPARE(m_App->m_StartDate, QDate(2024, 1, 1));
    QCOMPARE(m_App->m_EndDate, QDate(2024, 12, 31));
    // The find defaults are those of a mode-0 block, as in the "1.04, degrees" row of
    // findDefaultsOfOldBlocks.
    QCOMPARE(m_App->m_FlySteps, 80);
    QCOMPARE(m_App->m_FindFormatIndex, 0);
    QCOMPARE(m_App->m_FindDatumIndex, 0);
    QCOMPARE(m_App->m_FindZoneIndex, 10);
    QCOMPARE(m_App->m_FindHemisphereIndex, 0);
    // Folder 20 is set although the application started with it clear and the block has no say
    // below 1.07.
    QVERIFY(m_App->m_FolderExpanded[20]);
    QVERIFY(m_App->m_FolderVisible[20]);

    double p[3];
    m_Camera->GetPosition(p);
    double latitude = 0.0;
    double longitude = 0.0;
    // Converts the camera position to latitude and longitude; the call is expected to return 0.
    QCOMPARE(XUtility::mercatorToGeodetic(p[0], p[1], QStringLiteral("WGE"), &latitude, &longitude,
                 QStringLiteral("WGE")),
        0);
    QVERIFY2(qAbs(longitude + 117.0) < 0.01, qPrintable(QString::number(longitude, 'f', 6)));
    QVERIFY2(qAbs(latitude - 34.33) < 0.02, qPrintable(QString::number(latitude, 'f', 6)));
    // The height is left as stored; only the horizontal coordinates are converted.
    QCOMPARE(p[2], b.position[2]);
    m_Camera->GetFocalPoint(p);
    double position[3];
    m_Camera->GetPosition(position);
    // The focal point ends up at the converted horizontal position, as the block stored it equal
    // to the position.
    QCOMPARE(p[0], position[0]);
    QCOMPARE(p[1], position[1]);
}

void TestGlobalData::folderFlagGates_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QList<int>>("read");
    // The folders in the first twelve entries of either order, which every version carries.
    const QList<int> always { 0, 1, 2, 3, 4, 5, 7, 8, 10, 13, 19, 20 };
    QTest::newRow("1.00") << "1.00" << always;
    // Each later row adds the folders laterFlags() returns for that version, for example 16 and 17
    // from 1.18, and 18 only from 1.21.
    QTest::newRow("1.09") << "1.09" << always + QList<int> { 9, 14, 15 };
    QTest::newRow("1.11") << "1.11" << always + QList<int> { 9, 11, 12, 14, 15 };
    QTest::newRow("1.20") << "1.20" << always + QList<int> { 9, 11, 12, 14, 15, 16, 17, 21, 22, 23, 24, 25 };
    QTest::newRow("1.21") << "1.21" << always + QList<int> { 9, 11, 12, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25 };
    QTest::newRow("1.23") << "1.23"
                          << always + QList<int> { 9, 11, 12, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26 };
}

void TestGlobalData::folderFlagGates()
{
    QFETCH(QString, version);
    QFETCH(QList<int>, read);
    // Before reading every flag is the opposite of the block's.
    Block b;
    b.version = version;
    for (int i = 0; i < 28; ++i) {
        b.expanded[i] = true;
        b.visible[i] = true;
        m_App->m_FolderExpanded[i] = false;
        m_App->m_FolderVisible[i] = false;
    }
    load(b.bytes());
    QVERIFY(m_AtEnd);
    const double v = version.toDouble();
    for (int i = 0; i < 28; ++i) {
        // Old blocks show folder 20; 1.09 to 1.11 show folder 14 whatever they say.
        const bool forced = v <= 1.07 && i == 20;
        QCOMPARE(m_App->m_FolderExpanded[i], read.contains(i) || forced);
        QCOMPARE(m_App->m_FolderVisible[i], read.contains(i) || forced);
    }
    // A block of 1.09 to 1.11 that hides folder 14 shows it all the same.
    b.visible[14] = false;
    load(b.bytes());
    // Folder 14 stays visible only for versions 1.09 to 1.11; for others the hidden flag is read
    // as stored.
    QCOMPARE(m_App->m_FolderVisible[14], v >= 1.09 && v <= 1.11);
}

void TestGlobalData::projectAndDatabaseIds_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("storedProject");
    QTest::addColumn<int>("storedDatabase");
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("database");
    // Columns: block version, stored project and database, then the project and database the load
    // is expected to switch to. A 1.02 block stores no ids and a 1.12 block stores no database, so
    // the load picks them; for example, project 79 goes to database 2 for both 1.12 and 1.13 with
    // database 1.
    QTest::newRow("1.02: project 2 of database 1") << "1.02" << 5 << 3 << 2 << 1;
    QTest::newRow("1.12: stored project, database 1") << "1.12" << 3 << 3 << 3 << 1;
    QTest::newRow("1.12: project 79 moved to database 2") << "1.12" << 79 << 3 << 79 << 2;
    QTest::newRow("1.13: project 79 of database 1 moved") << "1.13" << 79 << 1 << 79 << 2;
    QTest::newRow("1.13: project 79 of database 3 stays") << "1.13" << 79 << 3 << 79 << 3;
    QTest::newRow("1.25") << "1.25" << 2 << 3 << 2 << 3;
}

void TestGlobalData::projectAndDatabaseIds()
{
    QFETCH(QString, version);
    QFETCH(int, storedProject);
    QFETCH(int, storedDatabase);
    QFETCH(int, project);
    QFETCH(int, database);
    Block b;
    b.version = version;
    b.projectId = storedProject;
    b.databaseId = storedDatabase;
    load(b.bytes());
    // Exactly one switch request, with the resolved pair.
    QCOMPARE(m_Switches, (QList<QPair<int, int>> { { database, project } }));
    QVERIFY(m_App->m_GlobalDataRead);
    // Indexed by database id: 2 and 3 are the lister's names, and 1 resolves to "Quorvel".
    const std::string names[] = { "", "Quorvel", "DemoValley", "DemoCoast" };
    QCOMPARE(m_App->m_DatabaseName, names[database]);

    // The file check reads the same ids.
    int checkedProject = 0;
    int checkedDatabase = 0;
    PromptRecorder prompts;
    // The file check reads the same bytes from a project file and has to resolve the same pair.
    m_App->CheckProjectFile(projectFile(b.bytes()), DevService::demoUserName(), DevService::demoPassword(),
        &checkedProject, &checkedDatabase);
    QCOMPARE(checkedProject, project);
    QCOMPARE(checkedDatabase, database);
}

void TestGlobalData::findDefaultsOfOldBlocks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("mode");
    // Expected values in this order: format, zone, hemisphere, datum, fly steps.
    QTest::addColumn<QList<int>>("expected");     // format, zone, hemisphere, datum, fly steps
    QTest::newRow("1.04, degrees") << "1.04" << 0 << QList<int> { 0, 10, 0, 0, 80 };
    QTest::newRow("1.04, UTM") << "1.04" << 1 << QList<int> { 2, 10, 0, 2, 80 };
    // With a mode other than 0 or 1, the values set before loading are kept and only fly steps
    // becomes 80.
    QTest::newRow("1.04, another mode") << "1.04" << 2 << QList<int> { 5, 6, 1, 4, 80 };
    QTest::newRow("1.05 stores them") << "1.05" << 1 << QList<int> { 1, 9, 1, 3, 30 };
}

void TestGlobalData::findDefaultsOfOldBlocks()
{
    QFETCH(QString, version);
    QFETCH(int, mode);
    QFETCH(QList<int>, expected);
    // Starting values that differ from every expected default, so any value the load leaves unset
    // shows up.
    m_App->m_FindFormatIndex = 5;
    m_App->m_FindZoneIndex = 6;
    m_App->m_FindHemisphereIndex = 1;
    m_App->m_FindDatumIndex = 4;
    m_App->m_FlySteps = 12;
    Block b;
    b.version = version;
    b.findMode = mode;
    load(b.bytes());
    QVERIFY(m_AtEnd);
    QCOMPARE((QList<int> { m_App->m_FindFormatIndex, m_App->m_FindZoneIndex, m_App->m_FindHemisphereIndex,
                 m_App->m_FindDatumIndex, m_App->m_FlySteps }),
        expected);
}

void TestGlobalData::unknownOrRefusedDatabaseLeavesStateAlone_data()
{
    QTest::addColumn<int>("database");
    QTest::addColumn<bool>("switched");
    // Database 99 is not in the lister's map, so no switch is asked for; 3 is listed but not
    // accepted, so the switch is asked for and refuses.
    QTest::newRow("unknown to the service") << 99 << false;
    QTest::newRow("refused to the user") << 3 << true;
}

void TestGlobalData::unknownOrRefusedDatabaseLeavesStateAlone()
{
    QFETCH(int, database);
    QFETCH(bool, switched);
    // Database 3 is dropped from the accepted list.
    m_Accepted = { 1, 2 };
    Block b;
    b.databaseId = database;
    load(b.bytes());
    // Nothing past the ids is applied: the scale, period, reports and camera keep their defaults,
    // and the view gets no calls.
    QVERIFY(!m_App->m_GlobalDataRead);
    QCOMPARE(m_Switches.size(), switched ? 1 : 0);
    QCOMPARE(m_App->m_DatabaseName, std::string("DemoValley"));
    QCOMPARE(m_App->m_UserData->m_DatabaseID, 2);
    QCOMPARE(m_App->m_ActorScaleX, 1.0f);
    QCOMPARE(m_App->m_TimePeriodID, 0);
    QVERIFY(m_App->m_ReportSettings.isEmpty());
    QCOMPARE(m_Camera->GetParallelScale(), 1.0);
    QVERIFY(m_View.calls.isEmpty());
    // The names the block starts with are read all the same.
    QCOMPARE(m_App->m_ProjectTitle, b.title);

    // Without a way to switch nothing is applied either.
    m_App->m_ProjectSwitcher = nullptr;
    // Database 2 is both listed and accepted, so only the missing switcher keeps the block from
    // being applied.
    b.databaseId = 2;
    load(b.bytes());
    QVERIFY(!m_App->m_GlobalDataRead);
    QCOMPARE(m_App->m_ActorScaleX, 1.0f);
}

void TestGlobalData::timePeriodOfTheBlockIsSelected()
{
    // The box's change handler, as the main window has one, hears only the
    // final choice.
    QList<int> heard;
    // The connection records the period id of every index change the box reports.
    connect(&m_View.box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [&](int index) { heard << m_View.box.itemData(index).toInt(); });
    Block b;
    b.timePeriod = 21;
    load(b.bytes());
    QCOMPARE(m_View.box.count(), 2);
    QCOMPARE(m_View.box.itemText(0), QStringLiteral("Year 2024"));
    QCOMPARE(m_View.box.itemData(1).toInt(), 21);
    QCOMPARE(m_View.box.currentIndex(), 1);
    // Filling an empty QComboBox sets index 0, yet only one change is heard, so the signals of the
    // fill itself are kept from the handler.
    QCOMPARE(heard, QList<int> { 21 });
    QCOMPARE(m_App->m_TimePeriodID, 21);
    // Expected order: the chosen period's range, the block's animation state, its step index, then
    // its own start and end with force false.
    QCOMPARE(m_View.calls,
        (QStringList { "range 2024-03-01 2024-05-31", "check 2", "step index 2", "step 2024-02-01 2024-06-30 0" }));
    // The levels chosen for the period were asked for.
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, 21);
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_Status, 5);
    // heard is a local variable and the box outlives this test, so the connection has to go before
    // the function returns.
    disconnect(&m_View.box, nullptr, this, nullptr);
}

void TestGlobalData::missingPeriodFallsBackToTheFirst()
{
    Block b;
    b.version = QStringLiteral("1.21");     // no animation rows: the period's year
    // 77 is not among the project's periods.
    b.timePeriod = 77;
    load(b.bytes());
    QCOMPARE(m_App->m_TimePeriodID, 20);
    QCOMPARE(m_View.box.currentIndex(), 0);
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, 20);
    // Version 1.21 has no animation rows, so the state is 0 and the step index 4, and the step
    // spans the fallback period.
    QCOMPARE(m_View.calls,
        (QStringList { "range 2024-01-01 2024-12-31", "check 0", "step index 4", "step 2024-01-01 2024-12-31 0" }));
}

void TestGlobalData::projectWithoutPeriods()
{
    // An empty period list; the loaded id then has no period to match.
    setPeriods({});
    // A value no load would set, showing that no levels request was made.
    m_App->m_DBGWLByTimePeriodData.m_TimePeriodID = -5;
    Block b;
    b.version = QStringLiteral("1.21");
    b.timePeriod = 20;
    load(b.bytes());
    QVERIFY(m_App->m_GlobalDataRead);
    QCOMPARE(m_View.box.count(), 0);
    QCOMPARE(m_App->m_TimePeriodID, 20);
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, -5);
    // The time window stays; the animation defaults of old blocks apply.
    QCOMPARE(m_App->m_StartDate, QDate(2000, 1, 1));
    QCOMPARE(m_App->m_EndDate, QDate(2000, 12, 31));
    // With no period there is no range call; the step uses the application's own start and end.
    QCOMPARE(m_View.calls, (QStringList { "check 0", "step index 4", "step 2000-01-01 2000-12-31 0" }));
}

void TestGlobalData::checkProjectFile_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("database");
    QTest::addColumn<bool>("allowed");
    const QString demo = DevService::demoUserName();
    const QString pass = DevService::demoPassword();
    // Columns: user name, password, the project and database stored in the file, and whether the
    // user may open it.
    QTest::newRow("member of the project") << demo << pass << 2 << 2 << true;
    QTest::newRow("member in another database") << demo << pass << 1 << 3 << true;
    QTest::newRow("not a member of the project") << "viewer" << "viewer-pass" << 2 << 2 << false;
    QTest::newRow("wrong password") << demo << "not-it" << 1 << 2 << false;
    QTest::newRow("quotes in the password") << demo << "x' or '1'='1" << 1 << 2 << false;
    QTest::newRow("database not listed for the user") << demo << pass << 1 << 4 << false;
}

void TestGlobalData::checkProjectFile()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, project);
    QFETCH(int, database);
    QFETCH(bool, allowed);
    Block b;
    b.projectId = project;
    b.databaseId = database;
    const QString path = projectFile(b.bytes());
    PromptRecorder prompts;
    int projectId = 0;
    int databaseId = 0;
    // Returns whether the user may open the file, and hands back the file's ids either way.
    QCOMPARE(m_App->CheckProjectFile(path, user, password, &projectId, &databaseId), allowed);
    QCOMPARE(projectId, project);
    QCOMPARE(databaseId, database);
    // m_Loading follows the result of the check.
    QCOMPARE(m_App->m_Loading, allowed);
    if (allowed) {
        QVERIFY(prompts.messages.isEmpty());
        return;
    }
    // Exactly one prompt for a refused file, naming the database and project.
    QCOMPARE(prompts.texts(),
        QStringList { QStringLiteral("The file contains project information that you are not authorized to access. \n"
                                     "Please contact the database administrator for assistance. (databaseid = %1, "
                                     "project id =%2) ")
                          .arg(database)
                          .arg(project) });
    QVERIFY(prompts.messages.first().kind == XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // Only the quoted password row checks the statement the service received.
    if (password.contains(QLatin1Char('\''))) {
        // The password reached the service as one string literal.
        QVERIFY(!m_Service
                     .operationsReceiving(QStringLiteral("Use Quorvel; select userid from DemoValley.[dbo].[user]"
                                                         " where [password] = 'x'' or ''1''=''1' and [username] = 'demo'"))
                     .isEmpty());
    }
}

void TestGlobalData::checkMissingOrForeignFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Null content writes no file, so the path does not exist.
    QTest::newRow("missing") << "missing.quorvel" << QByteArray();
    QTest::newRow("not a database") << "notes.quorvel" << QByteArray("These are plain notes, not a project.\n");
}

void TestGlobalData::checkMissingOrForeignFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_Files.filePath(name);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PromptRecorder prompts;
    // -1 in both outputs shows the ids are left untouched when the file cannot be read.
    int projectId = -1;
    int databaseId = -1;
    QVERIFY(!m_App->CheckProjectFile(path, QStringLiteral("demo"), QStringLiteral("valley-demo"), &projectId,
        &databaseId));
    // Both the missing file and the plain text file get the same format prompt with the full path.
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The format of file %1 is not supported.").arg(path) });
    QVERIFY(!m_App->m_Loading);
    QCOMPARE(projectId, -1);
    QCOMPARE(databaseId, -1);
}

void TestGlobalData::checkFileWithoutBlock()
{
    PromptRecorder prompts;
    int projectId = -1;
    int databaseId = -1;
    // A valid project file that has no GlobalData blob.
    QVERIFY(!m_App->CheckProjectFile(projectFile(QByteArray()), QStringLiteral("demo"), QStringLiteral("valley-demo"),
        &projectId, &databaseId));
    // A block cut short before its ids is no block either.
    QVERIFY(!m_App->CheckProjectFile(projectFile(Block().bytes().left(40)), QStringLiteral("demo"),
        QStringLiteral("valley-demo"), &projectId, &databaseId));
    // Unlike a file of the wrong format, files without a usable block give no prompt at all.
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(!m_App->m_Loading);
    QCOMPARE(projectId, -1);
}

void TestGlobalData::reportSettingStreamLayout()
{
    // A record in its documented order, reserved places filled with values
    // that change as they go.
    QByteArray bytes;
    {
        // The record's fields, written in groups that end with reserved text, int and double
        // places.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(12);
        out << QStringLiteral("1.00") << QStringLiteral("{g}") << QStringLiteral("CSV (Comma delimited)")
            << QStringLiteral("s1") << QDate(2020, 1, 2) << QDate(2021, 3, 4);
        out << QStringLiteral("r1") << QStringLiteral("r2") << QStringLiteral("r3") << QStringLiteral("r4")
            << qint32(1) << qint32(2) << qint32(3) << qint32(4) << 0.5 << 1.5 << 2.5 << 3.5;
        out << QStringLiteral("Wells A") << QStringLiteral("Alias") << QStringLiteral("s2") << QStringLiteral("7,8")
            << qint32(1) << qint32(2) << QStringLiteral("sel");
        out << QStringLiteral("r5") << QStringLiteral("r6") << QStringLiteral("r7") << qint32(5) << qint32(6)
            << qint32(7) << qint32(8) << 4.5 << 5.5 << 6.5 << 7.5;
        out << QStringLiteral("Stations B") << QStringLiteral("Station alias") << QStringLiteral("s3") << qint32(9)
            << qint32(10) << qint32(2) << QStringLiteral("s4");
        out << QStringLiteral("x@example.org") << QStringLiteral("r8") << QStringLiteral("last text") << qint32(1)
            << qint32(11) << qint32(12) << qint32(13) << 8.5 << 9.5 << 10.5 << 11.5;
    }
    QDataStream in(bytes);
    in.setVersion(12);
    ReportSetting s;
    // Set before reading and expected unchanged after, which shows m_InUse is not part of the
    // stream.
    s.m_InUse = 3;
    in >> s;
    // The record has to take every byte and no more.
    QVERIFY(in.atEnd());
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(s.m_Name, QStringLiteral("{g}"));
    QCOMPARE(s.m_OutputFormat, QStringLiteral("CSV (Comma delimited)"));
    QCOMPARE(s.m_SpareText1, QStringLiteral("s1"));
    QCOMPARE(s.m_StartDate, QDate(2020, 1, 2));
    QCOMPARE(s.m_EndDate, QDate(2021, 3, 4));
    QCOMPARE(s.m_WellCollection, QStringLiteral("Wells A"));
    QCOMPARE(s.m_WellAliasSource, QStringLiteral("Alias"));
    QCOMPARE(s.m_SpareText2, QStringLiteral("s2"));
    QCOMPARE(s.m_AnalyteIDs, QStringLiteral("7,8"));
    QCOMPARE(s.m_SelectedOnly, 1);
    QCOMPARE(s.m_WellAnalyteOption, 2);
    QCOMPARE(s.m_AnalyteSelection, QStringLiteral("sel"));
    QCOMPARE(s.m_StationCollection, QStringLiteral("Stations B"));
    QCOMPARE(s.m_StationAliasSource, QStringLiteral("Station alias"));
    QCOMPARE(s.m_SpareText3, QStringLiteral("s3"));
    QCOMPARE(s.m_SpareInt1, 9);
    QCOMPARE(s.m_SpareInt2, 10);
    QCOMPARE(s.m_StationAnalyteOption, 2);
    QCOMPARE(s.m_SpareText4, QStringLiteral("s4"));
    QCOMPARE(s.m_Recipients, QStringLiteral("x@example.org"));
    QCOMPARE(s.m_DeliveryMethod, 1);
    QCOMPARE(s.m_InUse, 3);
    // The reserved fields keep the last value read into them.
    QCOMPARE(s.m_ReservedText, QStringLiteral("last text"));
    QCOMPARE(s.m_ReservedInt, 13);
    QCOMPARE(s.m_ReservedDouble, 11.5);
}

void TestGlobalData::reportSettingRoundTrip()
{
    // Sets fields in every group, including the reserved ones.
    ReportSetting s;
    s.m_Name = QStringLiteral("{guid}");
    s.m_InUse = 1;
    s.m_DeliveryMethod = 1;
    s.m_Recipients = QStringLiteral("a@example.org;b@example.org");
    s.m_OutputFormat = QStringLiteral("MHTML (web archive)");
    s.m_StartDate = QDate(2019, 5, 6);
    s.m_EndDate = QDate(2020, 7, 8);
    s.m_WellCollection = QStringLiteral("Wells");
    s.m_AnalyteIDs = QStringLiteral("1,2,3");
    s.m_SelectedOnly = 1;
    s.m_AnalyteSelection = QStringLiteral("Nitrate");
    s.m_StationAnalyteOption = 2;
    s.m_ReservedText = QStringLiteral("reserved");
    s.m_ReservedInt = 17;
    s.m_ReservedDouble = 2.25;
    QByteArray bytes;
    // Neither stream sets a version, so both use the same default.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << s;
    QDataStream in(bytes);
    ReportSetting r;
    in >> r;
    QVERIFY(in.atEnd());
    QCOMPARE(r.m_Name, s.m_Name);
    // m_InUse is not streamed, so it arrives as r's initial 0 rather than s's 1.
    QCOMPARE(r.m_InUse, 0);
    QCOMPARE(r.m_DeliveryMethod, 1);
    QCOMPARE(r.m_Recipients, s.m_Recipients);
    QCOMPARE(r.m_OutputFormat, s.m_OutputFormat);
    QCOMPARE(r.m_StartDate, s.m_StartDate);
    QCOMPARE(r.m_EndDate, s.m_EndDate);
    QCOMPARE(r.m_WellCollection, s.m_WellCollection);
    QCOMPARE(r.m_AnalyteIDs, s.m_AnalyteIDs);
    QCOMPARE(r.m_SelectedOnly, 1);
    QCOMPARE(r.m_AnalyteSelection, s.m_AnalyteSelection);
    QCOMPARE(r.m_StationAnalyteOption, 2);
    // Fields never set on s arrive as 1 and "-1".
    QCOMPARE(r.m_SpareInt1, 1);
    QCOMPARE(r.m_SpareText4, QStringLiteral("-1"));
    QCOMPARE(r.m_ReservedText, s.m_ReservedText);
    QCOMPARE(r.m_ReservedInt, 17);
    QCOMPARE(r.m_ReservedDouble, 2.25);
}

// Generates main(), which runs every private slot of TestGlobalData in declaration order.
QTEST_MAIN(TestGlobalData)
#include "tst_globaldata.moc"
