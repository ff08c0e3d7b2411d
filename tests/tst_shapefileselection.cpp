// The selection of the project's shapefiles against a devservice process:
// the files grouped by the types the service names, groups that collapse and
// are remembered, the search with its highlights and steps, and OK or Cancel
// on the records' shown flags.
#include "support/PromptRecorder.h"
#include "support/SelectionDialogBed.h"
#include "support/TableLookup.h"

#include "app/GAppData.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "layers/shapefiles/XShapefileSelectionDialog.h"
#include "service/DBShapefileTable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

const QColor SelectionHitColor(177, 210, 243);

// Returns the row whose column 2 holds exactly this text, as TableLookup finds it; column 2
// carries the file names the tests look for.
int rowNamed(const XShapefileSelectionDialog& d, const QString& name)
{
    return TableLookup::rowWithText(d.m_Table, 2, name);
}

// The settings the dialog left: its group states and its search text.
QMap<int, int> storedTypeStates()
{
    // Opens the INI file the dialog writes and enters the versioned group named after the dialog's
    // geometry key; the ShapefileTypeSetting bytes decode to type id mapped to state, where 0 is a
    // collapsed group and 1 an opened one.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("ShapefileSelectionDialogGeometry")));
    return XDialogSettings::groupStatesFromBytes(settings.value(QStringLiteral("ShapefileTypeSetting")).toByteArray());
}

// Reads the search text the dialog stored under "find", in the same versioned group as the group
// states.
QString storedSearch()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("ShapefileSelectionDialogGeometry")));
    return settings.value(QStringLiteral("find")).toString();
}

// Column 0 of each group header row holds the group's name; the returned index serves both
// m_GroupHeaderRow and m_GroupExpanded, and -1 means no group of that name.
int groupNamed(const XShapefileSelectionDialog& d, const QString& name)
{
    for (int group = 0; group < d.m_GroupHeaderRow.size(); ++group) {
        if (d.m_Table->item(d.m_GroupHeaderRow.at(group), 0)->text() == name)
            return group;
    }
    return -1;
}

// The InUse flag of every file in list order, which is what OK writes the check boxes back to.
QList<bool> shownFlags(const DBShapefileTable& files)
{
    QList<bool> flags;
    for (const ShapefileData* file : files.m_Shapefiles)
        flags << file->InUse;
    return flags;
}

} // namespace

class TestShapefileSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void groupsInNameOrderFilesInListOrder();
    void collapsedGroupStaysCollapsed();
    void restoredSearch_data();
    void restoredSearch();
    void capitalsFindLowerCaseAndExpand();
    void nextWrapsPreviousLandsOnLast();
    void termWithoutHitIsReported();
    void okOrCancelOnShownFlags_data();
    void okOrCancelOnShownFlags();
    void closingKeepsTheSettings();
    void noTypesNoRows();

private:
    // Made as the shapefile folder makes it.
    std::unique_ptr<XShapefileSelectionDialog> openSelection();

    // Started once for the whole case; its service records the operations received and takes the
    // faults that noTypesNoRows injects.
    SelectionDialogBed m_Bed;
    // Rebuilt before each test, so InUse flags set by one test never reach the next.
    std::unique_ptr<DBShapefileTable> m_Files;
};

void TestShapefileSelection::initTestCase()
{
    m_Bed.start();
}

void TestShapefileSelection::init()
{
    // Loads the project's shapefiles from the service; the test goes on only when the status is 5.
    m_Files = std::make_unique<DBShapefileTable>();
    m_Files->run();
    QCOMPARE(m_Files->m_Status, 5);
}

void TestShapefileSelection::cleanup()
{
    // Removing the settings file gives each test default geometry, no stored group states and no
    // stored search.
    QFile::remove(XDialogSettings::fileName());
    m_Files.reset();
}

void TestShapefileSelection::cleanupTestCase()
{
    m_Bed.stop();
}

// Builds the dialog in a fixed order: settings are restored before populate builds the rows, and
// the tests see the stored group states, search and geometry applied once it returns.
std::unique_ptr<XShapefileSelectionDialog> TestShapefileSelection::openSelection()
{
    auto dialog = std::make_unique<XShapefileSelectionDialog>(
        nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->restoreSettings();
    dialog->setWindowTitle(QStringLiteral("Shapefiles"));
    dialog->populate(m_Files.get());
    return dialog;
}

void TestShapefileSelection::groupsInNameOrderFilesInListOrder()
{
    // File 2 is Monitoring sites, so it is the only row expected checked.
    m_Files->m_Shapefiles.at(2)->InUse = true;
    auto dialog = openSelection();
    // List order: subbasins, canals, sites, aqueduct; the aqueduct shares the
    // canals' type.
    QCOMPARE(SelectionDialogBed::shownRows(*dialog),
             (QStringList{"+Boundaries", "[ ] Subbasin boundaries", "+Monitoring", "[x] Monitoring sites",
                          "+Water conveyance", "[ ] Canals", "[ ] Aqueduct"}));
    // Groups come in name order: Boundaries (type 5), Monitoring (1), Water conveyance (3), with
    // headers at rows 0, 2 and 4.
    QCOMPARE(dialog->m_GroupTypeIds, (QStringList{"5", "1", "3"}));
    QCOMPARE(dialog->m_HeaderRows, (QList<int>{0, 2, 4}));
    QCOMPARE(dialog->m_Table->rowCount(), 7);
    // Hidden column 3 holds the file's index in the list, not its type: Aqueduct is file 3 and
    // Canals file 1, though both have type 3.
    QCOMPARE(dialog->m_Table->item(6, 3)->text(), QStringLiteral("3"));
    QCOMPARE(dialog->m_Table->item(5, 3)->text(), QStringLiteral("1"));
    QVERIFY(dialog->m_Table->isColumnHidden(3));
    // A header spans three columns, its cell shaded grey.
    QCOMPARE(dialog->m_Table->columnSpan(0, 0), 3);
    QCOMPARE(dialog->m_Table->item(0, 0)->background().color(), QColor(240, 240, 240));
    QCOMPARE(dialog->m_Table->rowHeight(1), 26);
    QVERIFY(dialog->m_Table->item(1, 1)->flags() & Qt::ItemIsUserCheckable);
    // Next stays disabled while the search text is empty.
    QVERIFY(!dialog->m_NextButton->isEnabled());
    // With no stored settings the dialog opens at 600 by 400.
    QCOMPARE(dialog->size(), QSize(600, 400));
    // The groups as the service answered the type query.
    QCOMPARE(m_Bed.service.operationsReceiving(
                 QStringLiteral("select distinct ft.ShapefileTypeID, ft.Name from ShapefileType ft,"
                                " ProjectShapefile ps, Shapefile s where s.ShapefileID = ps.ShapefileID and"
                                " ft.ShapefileTypeID = s.FileTypeId and ps.ProjectID = 1 order by ft.Name")),
             QStringList{"GetMappedList2GZip"});
}

void TestShapefileSelection::collapsedGroupStaysCollapsed()
{
    {
        auto dialog = openSelection();
        const int monitoring = groupNamed(*dialog, QStringLiteral("Monitoring"));
        // A click on any other column of a header does nothing; the group stays open.
        dialog->CellClicked(dialog->m_GroupHeaderRow.at(monitoring), 2);  // only column 0 counts
        QVERIFY(dialog->m_GroupExpanded.at(monitoring));
        // Column 0 toggles the group; "-" marks a collapsed header in shownRows, and the sites row
        // disappears.
        dialog->CellClicked(dialog->m_GroupHeaderRow.at(monitoring), 0);
        QCOMPARE(SelectionDialogBed::shownRows(*dialog),
                 (QStringList{"+Boundaries", "[ ] Subbasin boundaries", "-Monitoring", "+Water conveyance",
                              "[ ] Canals", "[ ] Aqueduct"}));
        // Collapsing the last group hides every row after its header down to the table's end.
        dialog->CellClicked(dialog->m_GroupHeaderRow.at(2), 0);  // the last group, up to the table's end
        QCOMPARE(SelectionDialogBed::shownRows(*dialog).mid(3), QStringList{"-Water conveyance"});
        // Opening it again makes its stored state 1 rather than 0.
        dialog->CellClicked(dialog->m_GroupHeaderRow.at(2), 0);
        dialog->move(70, 80);
        dialog->resize(500, 350);
        // Reject still stores the group states, position and size.
        dialog->reject();
    }
    // Only toggled types are stored: Monitoring (1) collapsed as 0, Water conveyance (3) reopened
    // as 1; Boundaries (5) was never clicked.
    QCOMPARE(storedTypeStates(), (QMap<int, int>{{1, 0}, {3, 1}}));

    // Next time the group is collapsed, the others open, the place kept.
    auto again = openSelection();
    QCOMPARE(SelectionDialogBed::shownRows(*again),
             (QStringList{"+Boundaries", "[ ] Subbasin boundaries", "-Monitoring", "+Water conveyance", "[ ] Canals",
                          "[ ] Aqueduct"}));
    QCOMPARE(again->pos(), QPoint(70, 80));
    QCOMPARE(again->size(), QSize(500, 350));
    again->expandAll();
    QCOMPARE(SelectionDialogBed::shownRows(*again).size(), 7);
    again->collapseAll();
    QCOMPARE(SelectionDialogBed::shownRows(*again), (QStringList{"-Boundaries", "-Monitoring", "-Water conveyance"}));
    // collapseAll sets every type to 0, including Boundaries, which had no entry before.
    QCOMPARE(again->m_TypeExpanded, (QMap<int, int>{{1, 0}, {3, 0}, {5, 0}}));
}

void TestShapefileSelection::restoredSearch_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("hit");

    // The restored term is simplified, so "  CAN " comes back as "CAN" and, with case ignored,
    // hits Canals.
    QTest::newRow("a hit") << "  CAN " << "Canals";
    QTest::newRow("no hit") << "nowhere" << "";
}

void TestShapefileSelection::restoredSearch()
{
    QFETCH(QString, term);
    QFETCH(QString, hit);
    {
        auto dialog = openSelection();
        // All groups are collapsed before closing, so the restored search must open the hit's
        // group itself.
        dialog->collapseAll();
        dialog->m_SearchEdit->setText(term);
        dialog->reject();
    }
    PromptRecorder prompts;
    auto dialog = openSelection();
    // The search text is simplified when it is stored or restored.
    QCOMPARE(dialog->m_SearchEdit->text(), term.simplified());
    QVERIFY(dialog->m_NextButton->isEnabled());
    // Restoring a search that has no hit shows no warning.
    QVERIFY(prompts.messages.isEmpty());
    if (hit.isEmpty()) {
        QVERIFY(dialog->m_Hits.isEmpty());
        QCOMPARE(TableLookup::selectedRow(dialog->m_Table), -1);
        return;
    }
    const int row = rowNamed(*dialog, hit);
    QCOMPARE(dialog->m_Hits, QList<int>{row});
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), row);
    QVERIFY(!dialog->m_Table->isRowHidden(row));
    // Both the name cell and the hidden column 3 cell of a hit take the highlight.
    QCOMPARE(dialog->m_Table->item(row, 2)->background().color(), SelectionHitColor);
    QCOMPARE(dialog->m_Table->item(row, 3)->background().color(), SelectionHitColor);
    // Only the group of the hit is opened; the others stay collapsed.
    QCOMPARE(dialog->m_GroupExpanded.count(true), 1);
}

void TestShapefileSelection::capitalsFindLowerCaseAndExpand()
{
    auto dialog = openSelection();
    dialog->collapseAll();
    // The term in capitals still hits "Monitoring sites".
    dialog->m_SearchEdit->setText(QStringLiteral("SITES"));
    dialog->m_NextButton->click();
    const int sites = rowNamed(*dialog, QStringLiteral("Monitoring sites"));
    QCOMPARE(dialog->m_Hits, QList<int>{sites});
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), sites);
    QCOMPARE(SelectionDialogBed::shownRows(*dialog), (QStringList{"-Boundaries", "+Monitoring", "[ ] Monitoring sites",
                                              "-Water conveyance"}));

    // A new term takes the highlight and the mark away at once.
    dialog->m_SearchEdit->setText(QStringLiteral("site"));
    // Changing the text alone clears the hits, resets the hit index to -1, drops the selection and
    // gives the cell the palette's base colour again.
    QVERIFY(dialog->m_Hits.isEmpty());
    QCOMPARE(dialog->m_HitIndex, -1);
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), -1);
    QCOMPARE(dialog->m_Table->item(sites, 2)->background().color(), dialog->m_Table->palette().base().color());
}

void TestShapefileSelection::nextWrapsPreviousLandsOnLast()
{
    auto dialog = openSelection();
    // "a" hits Subbasin boundaries, Canals and Aqueduct but not Monitoring sites; headers are
    // never hits, and hits follow table row order.
    dialog->m_SearchEdit->setText(QStringLiteral("a"));
    // Previous after a fresh search: the last hit.
    dialog->m_PreviousButton->click();
    const QList<int> hits {rowNamed(*dialog, QStringLiteral("Subbasin boundaries")),
                           rowNamed(*dialog, QStringLiteral("Canals")),
                           rowNamed(*dialog, QStringLiteral("Aqueduct"))};
    QCOMPARE(dialog->m_Hits, hits);
    // Previous with no current hit lands on the last one, index 2.
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), hits.at(2));
    // Next on the last hit: the first again.
    dialog->m_NextButton->click();
    // Next past the last hit wraps to index 0.
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), hits.at(0));
    dialog->m_NextButton->click();
    dialog->m_NextButton->click();
    // Two steps from index 0 land on index 2.
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), hits.at(2));
    // A step into a collapsed group opens it.
    dialog->collapseAll();
    // From the last hit, Next wraps to the first, whose collapsed Boundaries group is opened
    // again.
    dialog->m_NextButton->click();
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), hits.at(0));
    // Between steps the table returns to NoSelection, so a click cannot select rows.
    QCOMPARE(SelectionDialogBed::shownRows(*dialog).first(), QStringLiteral("+Boundaries"));
    // The selection mode is back to none between steps.
    QCOMPARE(dialog->m_Table->selectionMode(), QAbstractItemView::NoSelection);
}

void TestShapefileSelection::termWithoutHitIsReported()
{
    // Created before the dialog, so it records every message box the dialog shows.
    PromptRecorder prompts;
    auto dialog = openSelection();
    // The term is shown simplified in the warning, and Previous warns just as Next does.
    dialog->m_SearchEdit->setText(QStringLiteral("  lake   shore "));
    dialog->m_PreviousButton->click();
    QCOMPARE(prompts.texts(), QStringList{"Could not find any item containing the search term:\nlake shore"});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(TableLookup::selectedRow(dialog->m_Table), -1);
    // An empty term neither searches nor warns.
    dialog->m_SearchEdit->clear();
    // Clearing the text disables Next.
    QVERIFY(!dialog->m_NextButton->isEnabled());
    dialog->FindNext();
    dialog->FindPrevious();
    // Calling the slots directly with an empty term adds no message; the count stays at the one
    // warning.
    QCOMPARE(prompts.messages.size(), 1);
}

void TestShapefileSelection::okOrCancelOnShownFlags_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<bool>>("flags");

    // Files 0 and 2 start in use; the test unchecks Subbasin boundaries (0) and checks Aqueduct
    // (3), so OK gives false, false, true, true and Cancel keeps true, false, true, false;
    // Monitoring sites (2) keeps its check while its group is collapsed.
    QTest::newRow("OK") << true << QList<bool>{false, false, true, true};
    QTest::newRow("Cancel") << false << QList<bool>{true, false, true, false};
}

void TestShapefileSelection::okOrCancelOnShownFlags()
{
    QFETCH(bool, ok);
    QFETCH(QList<bool>, flags);

    m_Files->m_Shapefiles.at(0)->InUse = true;
    m_Files->m_Shapefiles.at(2)->InUse = true;
    auto dialog = openSelection();
    const int monitoring = groupNamed(*dialog, QStringLiteral("Monitoring"));
    // Monitoring is collapsed, so its checked row is hidden when OK or Cancel runs.
    dialog->CellClicked(dialog->m_GroupHeaderRow.at(monitoring), 0);
    dialog->m_SearchEdit->setText(QStringLiteral("aque"));
    dialog->m_Table->item(rowNamed(*dialog, QStringLiteral("Subbasin boundaries")), 1)->setCheckState(Qt::Unchecked);
    dialog->m_Table->item(rowNamed(*dialog, QStringLiteral("Aqueduct")), 1)->setCheckState(Qt::Checked);
    // The dialog is shown before it is accepted or rejected.
    dialog->show();
    (ok ? dialog->accept() : dialog->reject());
    QCOMPARE(dialog->result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(shownFlags(*m_Files), flags);

    // Either way the collapsed group and the search text are kept.
    QCOMPARE(storedSearch(), QStringLiteral("aque"));
    // Only the collapsed Monitoring type (1) is stored, with state 0.
    QCOMPARE(storedTypeStates(), (QMap<int, int>{{1, 0}}));
}

void TestShapefileSelection::closingKeepsTheSettings()
{
    // Canals starts in use and is unchecked, yet closing the window leaves its flag set, as Cancel
    // does.
    m_Files->m_Shapefiles.at(1)->InUse = true;
    auto dialog = openSelection();
    dialog->m_Table->item(rowNamed(*dialog, QStringLiteral("Canals")), 1)->setCheckState(Qt::Unchecked);
    dialog->m_SearchEdit->setText(QStringLiteral("basin"));
    dialog->show();
    dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(shownFlags(*m_Files), (QList<bool>{false, true, false, false}));
    // Closing still stores the search text and all four geometry keys.
    QCOMPARE(storedSearch(), QStringLiteral("basin"));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("ShapefileSelectionDialogGeometry")));
    for (const char* key : {"x", "y", "width", "height"})
        QVERIFY(settings.contains(QLatin1String(key)));
}

void TestShapefileSelection::noTypesNoRows()
{
    // The fault makes the type query fail, so populate gets no groups; it is cleared once the
    // dialog is built, before any other test.
    QVERIFY(m_Bed.service.injectFault(QStringLiteral("GetMappedList2GZip fail 3")));
    m_Files->m_Shapefiles.at(3)->InUse = true;
    auto dialog = openSelection();
    QVERIFY(m_Bed.service.injectFault(QStringLiteral("clear")));
    QCOMPARE(dialog->m_Table->rowCount(), 0);
    QVERIFY(dialog->m_GroupTypeIds.isEmpty());
    // With no rows, OK changes nothing: file 3 keeps the flag set before opening.
    dialog->accept();
    QCOMPARE(shownFlags(*m_Files), (QList<bool>{false, false, false, true}));
}

QTEST_MAIN(TestShapefileSelection)
#include "tst_shapefileselection.moc"
