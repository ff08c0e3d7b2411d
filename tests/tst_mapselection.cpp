// The choice of the project's aerial photos and base maps against a
// devservice process, and the dialog of a custom base map: groups in the
// service's order, group states and search terms kept across openings,
// OK and Cancel on the records, the base-map variant's layout, and the
// custom map's refusals and kept geometry.
#include "support/PromptRecorder.h"
#include "support/SelectionDialogBed.h"
#include "support/Screenshot.h"
#include "support/TableLookup.h"

#include "app/GAppData.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/basemaps/AddBaseMapDialog.h"
#include "layers/basemaps/XMapSelectionDialog.h"
#include "layers/basemaps/XOSMSelectionDialog.h"
#include "service/AerialPhotoData.h"
#include "service/DBMapTable.h"
#include "service/DBOpenStreetMapTable.h"
#include "service/OSMData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// The type query of project 1's aerial photos; counting it shows the group types are fetched once
// per opening.
const QString AerialTypeQuery = QStringLiteral(
    "select distinct ft.AerialPhotoTypeID, ft.Name from AerialPhotoType ft, ProjectAerialPhoto ps, AerialPhoto s"
    " where s.AerialPhotoID = ps.AerialPhotoID and ft.AerialPhotoTypeID = s.FileTypeId and ps.ProjectID = 1");
// The same for base maps, with the OSM tables.
const QString BaseMapTypeQuery = QStringLiteral(
    "select distinct ft.OSMTypeID, ft.Name from OSMType ft, ProjectOSM ps, OpenStreetMap s where"
    " s.OpenStreetMapID = ps.OpenStreetMapID and ft.OSMTypeID = s.OSMTypeID and ps.ProjectID = 1");

// A fresh QSettings on the dialogs' INI file reads what a dialog wrote on closing; a missing key
// gives an invalid QVariant, whose byte array is empty.
QVariant storedSetting(const QString& group, const QString& key)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(group));
    return settings.value(key);
}

// Finds the row by its text in column 2 and sets the check state in column 1 directly, without a
// click; a missing name records a failure and returns from this helper only.
void tick(XGroupedSelectionDialog& d, const QString& name, bool checked)
{
    const int row = TableLookup::rowWithText(d.m_Table, 2, name);
    QVERIFY(row >= 0);
    d.m_Table->item(row, 1)->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

class TestMapSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aerialGroupsInTheAnswersOrder();
    void baseMapVariant();
    void closedGroupStaysClosed_data();
    void closedGroupStaysClosed();
    void restoredTermOpensItsGroups_data();
    void restoredTermOpensItsGroups();
    void searchIgnoresCase();
    void termWithoutMatchIsReported();
    void previousOnAFreshSearchEndsOnTheLastMatch();
    void okWritesTheRecords();
    void cancelKeepsTheRecordsButSavesTheSettings_data();
    void cancelKeepsTheRecordsButSavesTheSettings();

    void customMapRefusals_data();
    void customMapRefusals();
    void customMapDefaultsAndGeometry();

private:
    // Made as the folders make them.
    std::unique_ptr<XMapSelectionDialog> openAerial();
    std::unique_ptr<XOSMSelectionDialog> openBaseMaps();
    // Lets the data-driven tests run one body against both variants through their common base.
    std::unique_ptr<XGroupedSelectionDialog> open(bool aerial);

    // Started once; its service answers every query of every slot.
    SelectionDialogBed m_Bed;
    std::unique_ptr<DBMapTable> m_Photos;
    std::unique_ptr<DBOpenStreetMapTable> m_BaseMaps;
};

void TestMapSelection::initTestCase()
{
    m_Bed.start();
}

void TestMapSelection::init()
{
    // Fresh tables for each slot: two photos and three base maps come from the service.
    m_Photos = std::make_unique<DBMapTable>();
    m_Photos->run();
    QCOMPARE(m_Photos->m_AerialPhotos.size(), 2);
    m_BaseMaps = std::make_unique<DBOpenStreetMapTable>();
    m_BaseMaps->run();
    QCOMPARE(m_BaseMaps->m_BaseMaps.size(), 3);
}

void TestMapSelection::cleanup()
{
    // Each slot starts with no saved group states, search terms or geometry.
    QFile::remove(XDialogSettings::fileName());
    m_Photos.reset();
    m_BaseMaps.reset();
}

void TestMapSelection::cleanupTestCase()
{
    m_Bed.stop();
}

std::unique_ptr<XMapSelectionDialog> TestMapSelection::openAerial()
{
    auto dialog = std::make_unique<XMapSelectionDialog>(
        nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    // Settings are restored before Populate, so restored group states and search terms are in
    // place when the rows are built.
    dialog->restoreSettings();
    // Only the aerial dialog is titled here; baseMapVariant finds "Base Maps" without setting it.
    dialog->setWindowTitle(QStringLiteral("Aerial Photos"));
    dialog->Populate(m_Photos.get());
    return dialog;
}

std::unique_ptr<XOSMSelectionDialog> TestMapSelection::openBaseMaps()
{
    auto dialog = std::make_unique<XOSMSelectionDialog>(
        nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->restoreSettings();
    dialog->Populate(m_BaseMaps.get());
    return dialog;
}

std::unique_ptr<XGroupedSelectionDialog> TestMapSelection::open(bool aerial)
{
    if (aerial)
        return openAerial();
    return openBaseMaps();
}

void TestMapSelection::aerialGroupsInTheAnswersOrder()
{
    // Photo 0 selected shows as "[x]"; the groups follow the order of the service's answer, with
    // type ids "1" and "2".
    m_Photos->m_AerialPhotos.at(0)->Selected = true;
    auto dialog = openAerial();
    QCOMPARE(SelectionDialogBed::shownRows(*dialog), (QStringList{"+Regional mosaics", "[x] Valley mosaic 2019", "+Project strips",
                                              "[ ] Levee corridor 2022"}));
    QCOMPARE(dialog->m_GroupTypeIds, (QStringList{"1", "2"}));
    QCOMPARE(dialog->m_Table->columnCount(), 5);
    // Of columns 2 to 4 only the name column is shown; the header row spans all five columns.
    QVERIFY(!dialog->m_Table->isColumnHidden(2));
    QVERIFY(dialog->m_Table->isColumnHidden(3));
    QVERIFY(dialog->m_Table->isColumnHidden(4));
    QCOMPARE(dialog->m_Table->columnSpan(0, 0), 5);
    QCOMPARE(dialog->m_Table->item(1, 3)->text(), QStringLiteral("Half-metre colour mosaic"));
    QCOMPARE(dialog->m_Table->item(3, 4)->text(), QStringLiteral("1"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Aerial Photos"));
    // The type query went out once, as GetMappedList2GZip.
    QCOMPARE(m_Bed.service.operationsReceiving(AerialTypeQuery), QStringList{"GetMappedList2GZip"});
    saveScreenshot(dialog, QStringLiteral("aerial-photo-selection.png"));
}

void TestMapSelection::baseMapVariant()
{
    // Base-map records keep Selected as a number, 1 for ticked, where photos use a bool.
    m_BaseMaps->m_BaseMaps.at(2)->Selected = 1;
    auto dialog = openBaseMaps();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Base Maps"));
    QCOMPARE(SelectionDialogBed::shownRows(*dialog),
             (QStringList{"+Street and terrain", "[ ] Street map", "[ ] Terrain", "+Imagery", "[x] Imagery"}));
    // One column fewer than the aerial dialog, with only column 3 hidden.
    QCOMPARE(dialog->m_Table->columnCount(), 4);
    QVERIFY(!dialog->m_Table->isColumnHidden(2));
    QVERIFY(dialog->m_Table->isColumnHidden(3));
    QCOMPARE(dialog->m_Table->columnSpan(0, 0), 4);
    QCOMPARE(dialog->m_Table->item(2, 3)->text(), QStringLiteral("1"));
    QCOMPARE(dialog->m_Table->item(4, 3)->text(), QStringLiteral("2"));
    QCOMPARE(m_Bed.service.operationsReceiving(BaseMapTypeQuery), QStringList{"GetMappedList2GZip"});
    saveScreenshot(dialog, QStringLiteral("base-map-selection.png"));
}

void TestMapSelection::closedGroupStaysClosed_data()
{
    QTest::addColumn<bool>("aerial");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("rows");

    // Settings group and key of each variant; rows are what remains after closing the first group,
    // its header changing from "+" to "-" and its items hidden.
    QTest::newRow("aerial photos") << true << "MapSelectionDialogGeometry" << "MapTypeSetting"
                                   << QStringList{"-Regional mosaics", "+Project strips", "[ ] Levee corridor 2022"};
    QTest::newRow("base maps") << false << "OSMSelectionDialogGeometry" << "OSMapTypeSetting"
                               << QStringList{"-Street and terrain", "+Imagery", "[ ] Imagery"};
}

void TestMapSelection::closedGroupStaysClosed()
{
    QFETCH(bool, aerial);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QStringList, rows);
    {
        auto dialog = open(aerial);
        // Clicking the first header closes its group.
        dialog->CellClicked(0, 0);
        QCOMPARE(SelectionDialogBed::shownRows(*dialog), rows);
        // Closing by rejection still stores the group state checked below.
        dialog->reject();
    }
    // A count, then each type id and its state, as 32-bit integers: only
    // the group the user touched.
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << qint32(1) << qint32(1) << qint32(0);
    }
    QCOMPARE(storedSetting(group, key).toByteArray(), expected);

    // The project opened again: new lists, the group still closed.
    init();
    auto again = open(aerial);
    QCOMPARE(SelectionDialogBed::shownRows(*again), rows);
}

void TestMapSelection::restoredTermOpensItsGroups_data()
{
    QTest::addColumn<bool>("aerial");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("match");

    // "LEVEE " and " terr" differ from the names in case and blanks, so a match shows the stored
    // term is simplified and compared without case.
    QTest::newRow("aerial match") << true << "LEVEE " << "Levee corridor 2022";
    QTest::newRow("aerial none") << true << "harbour" << "";
    QTest::newRow("base-map match") << false << " terr" << "Terrain";
    QTest::newRow("base-map none") << false << "ocean" << "";
}

void TestMapSelection::restoredTermOpensItsGroups()
{
    QFETCH(bool, aerial);
    QFETCH(QString, term);
    QFETCH(QString, match);
    {
        auto dialog = open(aerial);
        // With every group closed first, a group open after reopening was opened by the restored
        // term.
        dialog->collapseAll();
        dialog->m_SearchEdit->setText(term);
        dialog->reject();
    }
    PromptRecorder prompts;
    auto dialog = open(aerial);
    // The stored term comes back simplified: "LEVEE " returns as "LEVEE".
    QCOMPARE(dialog->m_SearchEdit->text(), term.simplified());
    // Restoring a term reports nothing, even without a match, unlike a search started with Next.
    QVERIFY(prompts.messages.isEmpty());
    if (match.isEmpty()) {
        // Without a match no group opens and no row is selected.
        QCOMPARE(dialog->m_GroupExpanded.count(true), 0);
        QCOMPARE(TableLookup::selectedRow(dialog->m_Table), -1);
        return;
    }
    const int row = TableLookup::rowWithText(dialog->m_Table, 2, match);
    // One hit, selected and shown, and only its own group opened.
    QCOMPARE(dialog->m_Hits, QList<int>{row});
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), row);
    QVERIFY(!dialog->m_Table->isRowHidden(row));
    QCOMPARE(dialog->m_GroupExpanded.count(true), 1);
}

void TestMapSelection::searchIgnoresCase()
{
    auto* harbour = new AerialPhotoData;
    harbour->Name = QStringLiteral("Harbour 2015");
    // Type 2 puts the photo in "Project strips", the group with type id "2".
    harbour->FileTypeId = 2;
    m_Photos->m_AerialPhotos.append(harbour);
    auto dialog = openAerial();
    dialog->collapseAll();
    dialog->m_SearchEdit->setText(QStringLiteral("harbour"));
    dialog->m_NextButton->click();
    const int row = TableLookup::rowWithText(dialog->m_Table, 2, QStringLiteral("Harbour 2015"));
    QCOMPARE(dialog->m_Hits, QList<int>{row});
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), row);
    // The hit row carries this background in column 4.
    QCOMPARE(dialog->m_Table->item(row, 4)->background().color(), QColor(177, 210, 243));
    // Only the group holding the hit is opened.
    QCOMPARE(SelectionDialogBed::shownRows(*dialog),
             (QStringList{"-Regional mosaics", "+Project strips", "[ ] Levee corridor 2022", "[ ] Harbour 2015"}));
}

void TestMapSelection::termWithoutMatchIsReported()
{
    PromptRecorder prompts;
    auto dialog = openBaseMaps();
    // The double blank shows the message quoting the simplified term.
    dialog->m_SearchEdit->setText(QStringLiteral("sea  chart"));
    dialog->m_NextButton->click();
    QCOMPARE(prompts.texts(), QStringList{"Could not find any item containing the search term:\nsea chart"});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
}

void TestMapSelection::previousOnAFreshSearchEndsOnTheLastMatch()
{
    auto dialog = openBaseMaps();
    // "e" is in all three base-map names; group headers are not hits, so there are three.
    dialog->m_SearchEdit->setText(QStringLiteral("e"));
    // Previous on a search not yet run ends on the last hit, the Imagery row.
    dialog->m_PreviousButton->click();
    const int imagery = TableLookup::rowWithText(dialog->m_Table, 2, QStringLiteral("Imagery"));
    QCOMPARE(dialog->m_Hits.size(), 3);
    QCOMPARE(dialog->m_Hits.last(), imagery);
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), imagery);
}

void TestMapSelection::okWritesTheRecords()
{
    m_Photos->m_AerialPhotos.at(0)->Selected = true;
    // A record of a type the project does not list keeps its flag.
    auto* other = new AerialPhotoData;
    // Type 9 is not among the project's groups, so the dialog has no row for this record.
    other->FileTypeId = 9;
    other->Selected = true;
    m_Photos->m_AerialPhotos.append(other);
    auto aerial = openAerial();
    tick(*aerial, QStringLiteral("Valley mosaic 2019"), false);
    tick(*aerial, QStringLiteral("Levee corridor 2022"), true);
    aerial->accept();
    QCOMPARE(aerial->result(), int(QDialog::Accepted));
    QVERIFY(!m_Photos->m_AerialPhotos.at(0)->Selected);
    QVERIFY(m_Photos->m_AerialPhotos.at(1)->Selected);
    // Accepting writes only records that have rows; this one keeps its flag.
    QVERIFY(other->Selected);

    auto baseMaps = openBaseMaps();
    tick(*baseMaps, QStringLiteral("Terrain"), true);
    baseMaps->accept();
    // Ticking Terrain sets the second record to 1 and leaves the first at 0.
    QCOMPARE(m_BaseMaps->m_BaseMaps.at(0)->Selected, 0);
    QCOMPARE(m_BaseMaps->m_BaseMaps.at(1)->Selected, 1);
}

void TestMapSelection::cancelKeepsTheRecordsButSavesTheSettings_data()
{
    QTest::addColumn<bool>("aerial");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");

    QTest::newRow("aerial photos") << true << "MapSelectionDialogGeometry" << "MapTypeSetting";
    QTest::newRow("base maps") << false << "OSMSelectionDialogGeometry" << "OSMapTypeSetting";
}

void TestMapSelection::cancelKeepsTheRecordsButSavesTheSettings()
{
    QFETCH(bool, aerial);
    QFETCH(QString, group);
    QFETCH(QString, key);
    auto dialog = open(aerial);
    // Row 1 is the first item below the first header.
    const QString first = dialog->m_Table->item(1, 2)->text();
    tick(*dialog, first, true);
    // Closing the last group stores only its type id, 2, with state 0.
    dialog->CellClicked(dialog->m_GroupHeaderRow.last(), 0);
    dialog->m_SearchEdit->setText(QStringLiteral(" map  "));
    dialog->move(60, 70);
    dialog->resize(520, 330);
    // Rejection leaves every record unticked, though one row was ticked, while term, group state
    // and size are stored.
    dialog->reject();

    if (aerial) {
        for (const AerialPhotoData* photo : qAsConst(m_Photos->m_AerialPhotos))
            QVERIFY(!photo->Selected);
    } else {
        for (const OSMData* map : qAsConst(m_BaseMaps->m_BaseMaps))
            QCOMPARE(map->Selected, 0);
    }
    // The stored term is the simplified " map  ".
    QCOMPARE(storedSetting(group, QStringLiteral("find")).toString(), QStringLiteral("map"));
    QCOMPARE(XDialogSettings::groupStatesFromBytes(storedSetting(group, key).toByteArray()),
             (QMap<int, int>{{2, 0}}));
    QCOMPARE(storedSetting(group, QStringLiteral("width")).toInt(), 520);
    QCOMPARE(storedSetting(group, QStringLiteral("height")).toInt(), 330);
}

void TestMapSelection::customMapRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("minZoom");
    QTest::addColumn<int>("maxZoom");
    QTest::addColumn<QString>("refusal");

    // A server text with the {z}, {x} and {y} placeholders, so the non-refusing rows are accepted.
    const QString url = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    QTest::newRow("no name") << "" << url << 0 << 18 << "Name is not specified.";
    QTest::newRow("no server") << "Parcels" << "" << 0 << 18 << "Server is not specified.";
    QTest::newRow("zoom range upside down")
        << "Parcels" << url << 6 << 5 << "Max. Zoom Level must be greater or equal to the Min. Zoom Level.";
    // Equal zoom levels pass; only a maximum below the minimum is refused.
    QTest::newRow("equal zoom levels") << "Parcels" << url << 5 << 5 << "";
    // A name of one blank counts as given, and the server text is not checked for placeholders.
    QTest::newRow("a one-blank name") << " " << "no placeholders" << 0 << 18 << "";
}

void TestMapSelection::customMapRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, server);
    QFETCH(int, minZoom);
    QFETCH(int, maxZoom);
    QFETCH(QString, refusal);
    PromptRecorder prompts;
    AddBaseMapDialog dialog;
    dialog.leName->setText(name);
    dialog.leServer->setText(server);
    dialog.sbMinZoomLevel->setValue(minZoom);
    dialog.sbMaxZoomLevel->setValue(maxZoom);
    // Shown first, so visibility after OK tells an accepted dialog from a refused one.
    dialog.show();
    dialog.pbOK->click();
    if (refusal.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting closes the dialog with no message.
        QVERIFY(!dialog.isVisible());
        return;
    }
    // A refusal shows one Critical message with the application's title and keeps the dialog open.
    QCOMPARE(prompts.texts(), QStringList{refusal});
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(dialog.isVisible());
}

void TestMapSelection::customMapDefaultsAndGeometry()
{
    {
        AddBaseMapDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Custom Base Map"));
        QCOMPARE(dialog.sbMaxZoomLevel->value(), 18);
        QCOMPARE(dialog.sbMaxZoomLevel->maximum(), 25);
        QCOMPARE(dialog.sbMinZoomLevel->maximum(), 24);
        QCOMPARE(dialog.sbLayer->value(), 1200);
        QCOMPARE(dialog.sbLayer->singleStep(), 10);
        QCOMPARE(dialog.sbOpacity->value(), 100);
        // Making the dialog leaves no override cursor set.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        dialog.show();
        // Resized after showing, so the size stored on Cancel is this one.
        dialog.resize(450, 380);
        dialog.pbCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // Cancel still writes the geometry, under the "AddBaseMapDialog" group.
    QVERIFY(!storedSetting(QStringLiteral("AddBaseMapDialog"), QStringLiteral("geometry")).toByteArray().isEmpty());
    AddBaseMapDialog again;
    // A new dialog opens at the size the previous one stored.
    QCOMPARE(again.size(), QSize(450, 380));
}

QTEST_MAIN(TestMapSelection)
#include "tst_mapselection.moc"
