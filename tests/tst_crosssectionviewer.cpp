// The cross-section viewer over hand-made baselines: the ground profile as
// answered, switched off, fetched from a loopback elevation stand-in, or not
// answered by an offline client or a silent service; the control table's
// header sort and recolouring and its deferred refresh; saving the plot; the
// window's place between openings; and the viewer closed from its own close
// handling.
#include "support/BaselineTestCollection.h"
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/RecordingHttpServer.h"
#include "support/SectionPlotFixture.h"

#include "app/GAppData.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "layers/LayerFamilies.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/ZStationData.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

using Profile = QList<ZPoint2D>;
// Registering Profile as a metatype lets QTest::addColumn<Profile> and QFETCH carry a list of
// ZPoint2D through the data rows below.
Q_DECLARE_METATYPE(Profile)

class TestCrossSectionViewer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once before everything, and init and cleanup around every test
    // function and every data row, so each row starts from a fresh fixture.
    void initTestCase();
    void init();
    void cleanup();

    // Each *_data slot adds the rows that its like-named test then runs once per row, reading the
    // columns by name with QFETCH.
    void profileAnswers_data();
    void profileAnswers();
    void profileOffGivesNoValues();
    void offlineClientEndsTheWait();
    void profileFromTheStandIn_data();
    void profileFromTheStandIn();
    void saveImage_data();
    void saveImage();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void geometryRestoredBetweenOpenings();
    void closingFromItsOwnHandlingDeletesLater();
    void nameHeaderSortsAndKeepsTheRow();
    void lineColorHeaderRecoloursAll();
    void fastRowMovesRedrawOnce();
    void tableEditsReachTheBaseline();

private:
    // A viewer whose elevation client is offline.
    std::unique_ptr<XSectionViewerDialog> viewer();
    // Turns a profile into QPointF values so that QCOMPARE can compare the lists with QPointF's
    // fuzzy equality and print them when they differ.
    static QList<QPointF> points(const Profile& profile);
    // Two more baselines beside the fixture's "Section A": "Section C", "Section B".
    void addBaselines();
    // Reads the NameColumn text of each row from top to bottom, so a sort shows up as a change in
    // the order of the returned list.
    static QStringList names(const XSectionViewerDialog& dialog);
    // Gives the fixture's baseline three vertices on the map; their
    // distances stay those set in init.
    void placeBaseline();

    std::unique_ptr<GAppData> m_App;
    // Rebuilt in init and dropped in cleanup; every viewer made by viewer() points into it and
    // must be destroyed before it is.
    std::unique_ptr<SectionPlotFixture> m_Fixture;
};

void TestCrossSectionViewer::initTestCase()
{
    // The items open their viewers and reports through the factories the families register.
    registerLayerFamilies();
    m_App = std::make_unique<GAppData>();
}

void TestCrossSectionViewer::init()
{
    // A new fixture per row means a profile written by one row never leaks into the next.
    m_Fixture = std::make_unique<SectionPlotFixture>();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    // These distances 0, 300 and 600 are the x values that every expected profile in this file
    // uses.
    baseline->m_VertexDistances = { 0.0, 300.0, 600.0 };
    // Starts as false, so a test that needs to see a reply clear the flag sets it to true itself,
    // as profileAnswers does.
    baseline->m_ProfileOutdated = false;
}

void TestCrossSectionViewer::cleanup()
{
    // Reset before the next init builds another, so each test's item and baselines are gone before
    // the next test starts.
    m_Fixture.reset();
}

std::unique_ptr<XSectionViewerDialog> TestCrossSectionViewer::viewer()
{
    // The dialog has no parent and is owned by the caller's unique_ptr; it shows the fixture's
    // item.
    auto dialog = std::make_unique<XSectionViewerDialog>(nullptr, &m_Fixture->item, Qt::WindowFlags());
    ZMapQuestElevation::Environment offline;
    // With isOnline answering false, a ground-profile request finishes at once with no-value
    // elevations; offlineClientEndsTheWait relies on this.
    offline.isOnline = [] { return false; };
    dialog->m_Elevation.setEnvironment(offline);
    return dialog;
}

QList<QPointF> TestCrossSectionViewer::points(const Profile& profile)
{
    QList<QPointF> result;
    for (const ZPoint2D& p : profile)
        result << QPointF(p.x, p.y);
    return result;
}

void TestCrossSectionViewer::profileAnswers_data()
{
    QTest::addColumn<Profile>("answer");
    QTest::addColumn<QList<QPointF>>("expected");
    // An empty answer still gives one point per vertex distance, each with the no-value elevation
    // -999.
    QTest::newRow("empty answer") << Profile()
                                  << QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } });
    // Three points for three vertices: the x values 290 and 610 are replaced by the vertex
    // distances 300 and 600, and the elevations 10, 12 and 14 are kept.
    QTest::newRow("one point per vertex takes the vertex distances")
        << Profile({ { 0, 10 }, { 290, 12 }, { 610, 14 } })
        << QList<QPointF>({ { 0, 10 }, { 300, 12 }, { 600, 14 } });
    // Two points for three vertices cannot be matched to the vertices, so the answer is kept as
    // given, with x equal to 0 and 610.
    QTest::newRow("a shorter answer keeps the service's distances")
        << Profile({ { 0, 10 }, { 610, 14 } }) << QList<QPointF>({ { 0, 10 }, { 610, 14 } });
}

void TestCrossSectionViewer::profileAnswers()
{
    QFETCH(Profile, answer);
    QFETCH(QList<QPointF>, expected);
    auto dialog = viewer();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    // Both flags are set here so the test can see GSProfileReady clear them.
    baseline->m_ProfileOutdated = true;
    dialog->m_WaitingForProfile = true;
    dialog->GSProfileReady(baseline->m_id, answer);
    QCOMPARE(points(baseline->m_GroundProfile), expected);
    QVERIFY(!baseline->m_ProfileOutdated);
    QVERIFY(!dialog->m_WaitingForProfile);
    // An answer for a baseline that no longer exists only ends the wait.
    dialog->m_WaitingForProfile = true;
    // The id "gone" matches no baseline, so only the waiting flag changes.
    dialog->GSProfileReady(QStringLiteral("gone"), answer);
    QVERIFY(!dialog->m_WaitingForProfile);
}

void TestCrossSectionViewer::profileOffGivesNoValues()
{
    auto dialog = viewer();
    // With elevation turned off, the request replaces the old single point (1, 2) with -999 at
    // every vertex distance instead of keeping it.
    m_Fixture->options().m_GetGSElevation = false;
    m_Fixture->baseline->m_GroundProfile = { ZPoint2D(1, 2) };
    dialog->requestGroundProfile(m_Fixture->baseline->m_id);
    QCOMPARE(points(m_Fixture->baseline->m_GroundProfile),
        QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } }));
}

void TestCrossSectionViewer::offlineClientEndsTheWait()
{
    auto dialog = viewer();
    m_Fixture->options().m_GetGSElevation = true;
    // A 60000 ms limit is far above the 5000 ms check, so the test can only pass if the offline
    // client ends the wait and the limit does not.
    dialog->m_ProfileWaitLimitMs = 60000;
    QElapsedTimer elapsed;
    elapsed.start();
    dialog->requestGroundProfile(m_Fixture->baseline->m_id);
    QVERIFY(elapsed.elapsed() < 5000);
    QVERIFY(!dialog->m_WaitingForProfile);
    QCOMPARE(points(m_Fixture->baseline->m_GroundProfile),
        QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } }));
}

void TestCrossSectionViewer::placeBaseline()
{
    m_Fixture->baseline->m_Vertices = { BaselineTestCollection::vertexAt(36.5, -119.2),
        BaselineTestCollection::vertexAt(36.5, -119.1), BaselineTestCollection::vertexAt(36.5, -119.0) };
}

void TestCrossSectionViewer::profileFromTheStandIn_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QList<QPointF>>("expected");
    // The expected values pair 10, 12.5 and 14 with the distances 0, 300 and 600, so the three
    // queued replies are used in the order they were queued, one per vertex.
    QTest::newRow("answers each vertex") << true << QList<QPointF>({ { 0, 10 }, { 300, 12.5 }, { 600, 14 } });
    QTest::newRow("never answers") << false << QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } });
}

void TestCrossSectionViewer::profileFromTheStandIn()
{
    QFETCH(bool, answers);
    QFETCH(QList<QPointF>, expected);
    placeBaseline();
    // The stand-in answers in the National Map's XML; the silent one accepts
    // connections and never replies.
    RecordingHttpServer standIn;
    for (const char* elevation : { "10", "12.5", "14" }) {
        RecordingHttpServer::Answer answer;
        answer.contentType = "text/xml";
        answer.body = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><USGS_Elevation_Point_Query_Service>"
                                 "<Elevation_Query x=\"-119.1\" y=\"36.5\"><Elevation>")
            + elevation + "</Elevation><Units>Feet</Units></Elevation_Query></USGS_Elevation_Point_Query_Service>";
        standIn.enqueue(answer);
    }
    QTcpServer silent;
    // The server listens on an OS-chosen loopback port and never reads its pending connections, so
    // a request sent there gets no reply.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(answers ? standIn.port() : silent.serverPort());

    QTemporaryDir folder;
    QSettings configuration(folder.filePath(QStringLiteral("quorvel.ini")), QSettings::IniFormat);
    configuration.beginGroup(QStringLiteral("Elevation"));
    configuration.setValue(QStringLiteral("Scheme"), QStringLiteral("http"));
    // All three hosts point at the same address, so whichever service the client asks, the request
    // reaches the chosen local server.
    for (const char* key : { "NationalMapHost", "GoogleHost", "MapQuestHost" })
        configuration.setValue(QLatin1String(key), host);
    // The services' own time-outs are left long: the viewer's wait limit ends
    // a silent service's wait.
    for (const char* key : { "NationalMapVertexTimeout", "GoogleTimeout", "MapQuestTimeout" })
        configuration.setValue(QLatin1String(key), 600000);
    configuration.endGroup();

    auto dialog = viewer();
    dialog->m_Elevation.setSettings(ZMapQuestElevation::readSettings(configuration));
    ZMapQuestElevation::Environment online;
    online.isOnline = [] { return true; };
    dialog->m_Elevation.setEnvironment(online);
    // The limit is generous when replies come, and short when nothing will reply, so the silent
    // row ends quickly.
    dialog->m_ProfileWaitLimitMs = answers ? 120000 : 200;
    m_Fixture->options().m_GetGSElevation = true;

    dialog->requestGroundProfile(m_Fixture->baseline->m_id);
    QVERIFY(!dialog->m_WaitingForProfile);
    QVERIFY(!m_Fixture->baseline->m_ProfileOutdated);
    QCOMPARE(points(m_Fixture->baseline->m_GroundProfile), expected);
    if (answers) {
        const QList<RecordingHttpServer::Request> requests = standIn.requests();
        // One request per vertex, and each asks for a longitude of -119.x, matching the three
        // vertices that placeBaseline set.
        QCOMPARE(requests.size(), 3);
        for (const RecordingHttpServer::Request& request : requests)
            QVERIFY2(request.path.startsWith("/epqs/pqs.php?x=-119."), request.path.constData());
    }
}

void TestCrossSectionViewer::saveImage_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << "PNG Files (*.png)" << QByteArray("png");
    QTest::newRow("JPEG") << "JPEG Files (*.jpg)" << QByteArray("jpeg");
    QTest::newRow("TIFF") << "TIFF Files (*.tif)" << QByteArray("tiff");
    QTest::newRow("SVG") << "SVG Files (*.svg)" << QByteArray("svg");
}

void TestCrossSectionViewer::saveImage()
{
    QFETCH(QString, filter);
    QFETCH(QByteArray, format);
    // m_Resolution 0 is the setting under which the saved image has the 1056 × 816 size checked
    // below, which is 11 × 96 by 8.5 × 96.
    m_Fixture->options().m_Resolution = 0;
    auto dialog = viewer();
    QTemporaryDir folder;
    // The file name has no suffix, so the format has to come from the chosen filter; the check
    // then reads the format from the file's content.
    const QString fileName = folder.filePath(QStringLiteral("section"));
    // The recorder answers the file and filter prompts from its queues and records each prompt and
    // message so the test can inspect them.
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(fileName);
    prompts.filterAnswers.enqueue(filter);
    dialog->Save_Clicked();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.at(0).caption, QStringLiteral("Save Image"));
    // SVG comes first in the filter list offered to the user.
    QCOMPARE(prompts.fileRequests.at(0).filter,
        QStringLiteral("SVG Files (*.svg);;PNG Files (*.png);;JPEG Files (*.jpg);;TIFF Files (*.tif)"));
    QVERIFY(prompts.messages.isEmpty());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (format == "svg") {
        QVERIFY(file.readAll().contains("<svg"));
    } else {
        QImageReader reader(&file);
        QCOMPARE(reader.format(), format);
        // Letter, landscape, at 96 dots per inch and scale 1.
        QCOMPARE(reader.size(), QSize(1056, 816));
    }
}

void TestCrossSectionViewer::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("PNG") << "PNG Files (*.png)";
    QTest::newRow("SVG") << "SVG Files (*.svg)";
}

void TestCrossSectionViewer::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, filter);
    m_Fixture->options().m_Resolution = 0;
    auto dialog = viewer();
    QTemporaryDir folder;
    // The suffix .old matches none of the offered filters.
    const QString fileName = folder.filePath(QStringLiteral("section.old"));
    {
        QFile old(fileName);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the older picture");
    }
    ReadOnlyFile readOnly(fileName);
    // If the file is still writable here, the save could succeed and the test would prove nothing,
    // so it is skipped.
    if (!readOnly.isReadOnly())
        QSKIP("the file cannot be made read-only here");
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(fileName);
    prompts.filterAnswers.enqueue(filter);
    dialog->Save_Clicked();
    QCOMPARE(prompts.texts(), QStringList({ "Failed to save the image." }));
    // The single failure message carries the application's name as its title.
    QCOMPARE(prompts.messages.at(0).title, m_App->m_ApplicationName);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old bytes are unchanged, so the failed save did not truncate or replace the file.
    QCOMPARE(file.readAll(), QByteArray("the older picture"));

    // A cancelled dialog writes nothing and says nothing.
    dialog->Save_Clicked();
    // The first save used up both queued answers, so this prompt is the cancelled one, and the
    // message count stays at 1.
    QCOMPARE(prompts.messages.size(), 1);
}

void TestCrossSectionViewer::geometryRestoredBetweenOpenings()
{
    // With no stored settings, the first opening uses the default 800 × 600 size centred on the
    // primary screen.
    QFile::remove(XDialogSettings::fileName());
    QRect placed;
    QList<int> sizes;
    {
        auto dialog = viewer();
        QCOMPARE(dialog->size(), QSize(800, 600));
        QCOMPARE(dialog->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->setGeometry(40, 50, 620, 480);
        // The window system applies the new geometry asynchronously, so QTRY_COMPARE polls until
        // it takes effect.
        QTRY_COMPARE(dialog->geometry(), QRect(40, 50, 620, 480));
        // Pending layout requests are flushed first so that setSizes works on the splitter's real
        // size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialog->m_Splitter->setSizes({ 280, 120 });
        placed = QRect(dialog->pos(), dialog->size());
        sizes = dialog->m_Splitter->sizes();
        // After layout scales 280 : 120 to the actual height, the first pane is still more than
        // twice the second, so the proportion is what gets checked.
        QVERIFY(sizes.at(0) > 2 * sizes.at(1));
        m_App->m_Modified = false;
        dialog->reject();
        // Closing stores the window's placement and marks the application data as modified.
        QVERIFY(m_App->m_Modified);
    }
    auto reopened = viewer();
    // The stored position and size are applied before the window is shown.
    QCOMPARE(QRect(reopened->pos(), reopened->size()), placed);
    reopened->show();
    QVERIFY(QTest::qWaitForWindowExposed(reopened.get()));
    // The splitter sizes are restored only once the window is laid out after show, so QTRY_COMPARE
    // waits for them.
    QTRY_COMPARE(reopened->m_Splitter->sizes(), sizes);
}

void TestCrossSectionViewer::closingFromItsOwnHandlingDeletesLater()
{
    XStationItem& item = m_Fixture->item;
    // Opening the view creates and shows the dialog and keeps it in m_CrossSectionDialog.
    item.DisplayCrossSection();
    // A QPointer becomes null when the dialog is deleted, which shows exactly when the deletion
    // happens.
    QPointer<XSectionViewerDialog> dialog = item.m_CrossSectionDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Cross Sections [") + m_Fixture->data->m_Name + "]");
    dialog->reject();
    QVERIFY(!item.m_CrossSectionDialog);
    // After reject the item no longer refers to the dialog, but the dialog object still exists
    // until the deferred delete runs.
    QVERIFY(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void TestCrossSectionViewer::addBaselines()
{
    // The new baselines are appended after "Section A" in the order C, B, so the unsorted table
    // order differs from both sorted orders.
    for (const char* name : { "Section C", "Section B" }) {
        auto* baseline = new CrossSectionBaseline;
        baseline->m_Owner = m_Fixture->data;
        baseline->m_Name = QString::fromLatin1(name);
        baseline->m_DataOutdated = false;
        baseline->m_ProfileOutdated = false;
        m_Fixture->data->m_Baselines.append(baseline);
    }
}

QStringList TestCrossSectionViewer::names(const XSectionViewerDialog& dialog)
{
    QStringList result;
    for (int row = 0; row < dialog.m_ControlTable->rowCount(); ++row)
        result << dialog.m_ControlTable->item(row, XSectionViewerDialog::NameColumn)->text();
    return result;
}

void TestCrossSectionViewer::nameHeaderSortsAndKeepsTheRow()
{
    addBaselines();
    auto dialog = viewer();
    QCOMPARE(names(*dialog), QStringList({ "Section A", "Section C", "Section B" }));
    // Index 2 is "Section B", which is the third row before sorting.
    const QString id = m_Fixture->data->m_Baselines.at(2)->m_id;
    dialog->SetCurrentRowOnControlTable(id);
    QHeaderView* header = dialog->m_ControlTable->horizontalHeader();
    const QStringList descending({ "Section C", "Section B", "Section A" });
    const QStringList ascending({ "Section A", "Section B", "Section C" });
    // The first header click sorts descending and the second sorts ascending; after each one the
    // selection must stay on the same baseline.
    for (const QStringList& expected : { descending, ascending }) {
        emit header->sectionClicked(XSectionViewerDialog::NameColumn);
        QCOMPARE(names(*dialog), expected);
        const QList<QTableWidgetItem*> selected = dialog->m_ControlTable->selectedItems();
        QVERIFY(!selected.isEmpty());
        QCOMPARE(dialog->baselineIdOfRow(selected.first()->row()), id);
    }
}

void TestCrossSectionViewer::lineColorHeaderRecoloursAll()
{
    addBaselines();
    PromptRecorder prompts;
    auto dialog = viewer();
    // Only one colour answer is queued, so the second header click gets no answer and acts as a
    // cancel.
    prompts.colorAnswers.enqueue(QColor(10, 200, 30));
    emit dialog->m_ControlTable->horizontalHeader()->sectionClicked(XSectionViewerDialog::ColorColumn);
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.at(0).initial, QColor(Qt::white));
    for (const CrossSectionBaseline* baseline : qAsConst(m_Fixture->data->m_Baselines))
        QCOMPARE(baseline->m_Color, QColor(10, 200, 30));
    // A cancelled colour dialog changes nothing.
    emit dialog->m_ControlTable->horizontalHeader()->sectionClicked(XSectionViewerDialog::ColorColumn);
    for (const CrossSectionBaseline* baseline : qAsConst(m_Fixture->data->m_Baselines))
        QCOMPARE(baseline->m_Color, QColor(10, 200, 30));
}

void TestCrossSectionViewer::fastRowMovesRedrawOnce()
{
    addBaselines();
    auto dialog = viewer();
    QSignalSpy refreshes(dialog->m_UpdateTimer, &QTimer::timeout);
    // Five row changes in a row, ending on row 2; the single timeout expected below shows that
    // each change restarts the 300 ms timer instead of adding another refresh.
    for (int row : { 1, 2, 0, 1, 2 })
        dialog->m_ControlTable->setCurrentCell(row, 0);
    QVERIFY(dialog->m_UpdateTimer->isActive());
    QCOMPARE(dialog->m_UpdateTimer->interval(), 300);
    QCOMPARE(refreshes.count(), 0);
    QTRY_COMPARE(refreshes.count(), 1);
    // The table is unsorted, so row 2 is list index 2, "Section B", the last row chosen.
    QCOMPARE(m_Fixture->item.m_CurrentBaseline, m_Fixture->data->m_Baselines.at(2));
    QVERIFY(!dialog->m_UpdateTimer->isActive());
}

void TestCrossSectionViewer::tableEditsReachTheBaseline()
{
    auto dialog = viewer();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    m_App->m_Modified = false;
    // Editing a cell's text is enough to rename the baseline and mark the data as modified; no
    // other call is needed.
    dialog->m_ControlTable->item(0, XSectionViewerDialog::NameColumn)->setText(QStringLiteral("North"));
    QCOMPARE(baseline->m_Name, QStringLiteral("North"));
    QVERIFY(m_App->m_Modified);
    dialog->m_ControlTable->item(0, XSectionViewerDialog::CommentsColumn)->setText(QStringLiteral("to the river"));
    QCOMPARE(baseline->m_Comments, QStringLiteral("to the river"));
    // The check state drives m_Visible in both directions.
    dialog->m_ControlTable->item(0, XSectionViewerDialog::OnOffColumn)->setCheckState(Qt::Unchecked);
    QVERIFY(!baseline->m_Visible);
    dialog->m_ControlTable->item(0, XSectionViewerDialog::OnOffColumn)->setCheckState(Qt::Checked);
    QVERIFY(baseline->m_Visible);
}

// Creates the application object that the dialogs need and runs every private slot in the order
// they are declared.
QTEST_MAIN(TestCrossSectionViewer)
#include "tst_crosssectionviewer.moc"
