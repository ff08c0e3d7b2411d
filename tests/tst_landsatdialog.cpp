// The Landsat scene dialog through the local data service: the scene query of the filters (pattern,
// path and row, span), its delay, the two lists with the reference image, the regions of the area
// choice, the transfer to and from the data object, and the dialog's first placement.
#include "support/PromptRecorder.h"
#include "support/VegIndexFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "framework/XDialogSettings.h"
#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/ZNDVI.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace {

// The scene query the dialog sends for its filters.
QString sceneQuery(int path, int row, int type, const QString& condition, const QString& from, const QString& to)
{
    // The condition is spliced in right after the image type with no separator, so a non-empty one
    // must carry its own leading " AND" and trailing blank; an empty one leaves "ImageTypeID = 1
    // AND (". The multi-string arg fills %4 to %6 in one pass, so a % inside the condition, as in
    // 'LC8%', is never read as a placeholder. The two blanks before FROM and the closing blank
    // belong to the expected text.
    return QStringLiteral("SELECT DISTINCT CAST(AcquisitionDateTime AS DATE) as d, SceneID  FROM Image WHERE Path = %1 "
                          "AND Row = %2 AND ImageTypeID = %3%4 AND (AcquisitionDateTime >= '%5') AND "
                          "(AcquisitionDateTime <= '%6') order by d ")
        .arg(path)
        .arg(row)
        .arg(type)
        .arg(condition, from, to);
}

// Returns one text per row, so the list length always equals rowCount; a row without a cell in
// that column gives an empty string.
QStringList column(QTableWidget* table, int index)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, index) ? table->item(row, index)->text() : QString());
    return texts;
}

// Clears first so only the given rows end up selected, then selects each as a whole row through
// the selection model. The dialog's add and remove buttons are expected to follow this selection.
void selectRows(QTableWidget* table, const QList<int>& rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Drives LandsatDialog through its widgets and public slots against the fixture's data service,
// then checks the queries received, the two tables, the prompts and the values copied into a ZNDVI
// layer.
class TestLandsatDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sceneQueryOfTheFilters_data();
    void sceneQueryOfTheFilters();
    void quickChangesSendOneQuery();
    void reversedSpanIsRefused();
    void addingNeverDuplicates();
    void removingTheReferencePassesItOn();
    void acceptNeedsRowsAndReference();
    void areasThatCannotBeDetermined_data();
    void areasThatCannotBeDetermined();
    void choicesReachTheDataObject();
    void firstUseIsCentred();

private:
    // A dialog initialised over path 44, row 33 and the scenes' years.
    std::unique_ptr<LandsatDialog> demoDialog();

    // Started once in initTestCase and stopped in cleanupTestCase; its service records every
    // operation the dialog sends, and its app holds the user data that accept() reads.
    VegIndexFixture m_Fixture;
};

void TestLandsatDialog::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QString error;
    // If the fixture cannot start, initTestCase fails and QTest runs none of the test functions;
    // the error text is shown with the failure.
    QVERIFY2(m_Fixture.start(&error), qPrintable(error));
}

void TestLandsatDialog::init()
{
    // Each test starts without saved dialog settings, so the 800 x 600 first-use size is not
    // overridden by what an earlier test wrote.
    QFile::remove(XDialogSettings::fileName());
}

void TestLandsatDialog::cleanup()
{
    // Removing the file again keeps the 900 x 640 geometry that firstUseIsCentred saves from
    // reaching later runs.
    QFile::remove(XDialogSettings::fileName());
}

void TestLandsatDialog::cleanupTestCase()
{
    m_Fixture.stop();
}

// applyFilters is called directly, so the query for path 44, row 33 and the whole years 2014 and
// 2015 is sent at once instead of after the filter delay. With the fixture's data it fills
// table_Available with seven scenes, and its end date gives the bound 2016-01-01 seen in
// quickChangesSendOneQuery.
std::unique_ptr<LandsatDialog> TestLandsatDialog::demoDialog()
{
    auto dialog = std::make_unique<LandsatDialog>(nullptr, Qt::Dialog);
    dialog->initialize();
    dialog->sbPath->setValue(44);
    dialog->sbRow->setValue(33);
    dialog->deStartDate->setDate(QDate(2014, 1, 1));
    dialog->deEndDate->setDate(QDate(2015, 12, 31));
    dialog->applyFilters();
    return dialog;
}

void TestLandsatDialog::sceneQueryOfTheFilters_data()
{
    QTest::addColumn<bool>("match");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("scenes");
    // Every scene the fixture holds for path 44, row 33 between 2014-01-01 and 2015-03-31, in
    // sorted order.
    const QStringList all{ "LC80440332014068LGN00", "LC80440332014164LGN00", "LC80440332015071LGN00",
                           "LC80440332015071LGN01", "LE70440332014252EDC00" };
    // The asterisk becomes the like wildcard %, and the condition comes with a blank on each side;
    // only the scene that does not start with LC8 drops out.
    QTest::newRow("LC8*") << true << "LC8*" << " AND SceneID like 'LC8%' "
                          << QStringList{ "LC80440332014068LGN00", "LC80440332014164LGN00", "LC80440332015071LGN00",
                                          "LC80440332015071LGN01" };
    // A pattern of blanks alone adds no condition, even with matching switched on.
    QTest::newRow("blanks: no condition") << true << "   " << QString() << all;
    // With the match box off, even a pattern that would filter is left out of the query.
    QTest::newRow("switched off: pattern ignored") << false << "LE7*" << QString() << all;
    // The apostrophe is doubled, so the whole pattern stays inside one quoted like literal; it
    // matches no scene, which also skips the date check at the end.
    QTest::newRow("an apostrophe doubled") << true << "LC8' or 1=1 --" << " AND SceneID like 'LC8'' or 1=1 --' "
                                           << QStringList();
}

void TestLandsatDialog::sceneQueryOfTheFilters()
{
    QFETCH(bool, match);
    QFETCH(QString, pattern);
    QFETCH(QString, condition);
    QFETCH(QStringList, scenes);
    auto dialog = demoDialog();
    dialog->cbSceneID->setChecked(match);
    dialog->leSceneIDPattern->setText(pattern);
    // The end date counts whole: the bound is the next day.
    dialog->deStartDate->setDate(QDate(2014, 1, 1));
    dialog->deEndDate->setDate(QDate(2015, 3, 31));
    dialog->applyFilters();
    // End date 2015-03-31 gives the bound 2015-04-01, and image type 1 is the dialog's default
    // choice.
    const QString sql = sceneQuery(44, 33, 1, condition, "2014-01-01", "2015-04-01");
    // Passes if at least one received operation carries exactly this text; the expected query is
    // printed on failure.
    QVERIFY2(!m_Fixture.service.operationsReceiving(sql).isEmpty(), qPrintable(sql));
    // The listed order follows the acquisition date, so the IDs are sorted before being compared
    // with the sorted rows of the data.
    QStringList listed = column(dialog->table_Available, 1);
    listed.sort();
    QCOMPARE(listed, scenes);
    // The dates as the service delivers them.
    if (!scenes.isEmpty())
        QVERIFY(column(dialog->table_Available, 0).contains(QStringLiteral("3/12/2015 12:00:00 AM")));
}

// Three filter changes in a row must merge into one query after the delay. With matching on and an
// empty pattern no condition is added, and the end date kept from demoDialog gives the bound
// 2016-01-01.
void TestLandsatDialog::quickChangesSendOneQuery()
{
    auto dialog = demoDialog();
    const QString sql = sceneQuery(45, 34, 1, QString(), "2014-01-01", "2016-01-01");
    dialog->sbPath->setValue(45);
    dialog->sbRow->setValue(34);
    dialog->cbSceneID->setChecked(true);
    // The changes started the filter timer but sent nothing yet.
    QVERIFY(dialog->m_filterTimer.isActive());
    QVERIFY(m_Fixture.service.operationsReceiving(sql).isEmpty());
    // QTRY_VERIFY runs the event loop until the timer has fired, up to QTest's default timeout.
    QTRY_VERIFY(!dialog->m_filterTimer.isActive());
    // Exactly one operation for the new filters: the changes share one pending timer instead of
    // each sending a query.
    QCOMPARE(m_Fixture.service.operationsReceiving(sql).size(), 1);
}

// A start of 2016-01-01 after demoDialog's end of 2015-12-31 must be refused with a prompt.
void TestLandsatDialog::reversedSpanIsRefused()
{
    PromptRecorder prompts;
    auto dialog = demoDialog();
    dialog->deStartDate->setDate(QDate(2016, 1, 1));
    // The slot is called directly, as a widget change would call it.
    dialog->filterChanged();
    QCOMPARE(prompts.texts(), QStringList{ "Start Date must be earlier than End Date." });
    // The refused span does not start the timer, so no query is scheduled for it.
    QVERIFY(!dialog->m_filterTimer.isActive());
}

void TestLandsatDialog::addingNeverDuplicates()
{
    auto dialog = demoDialog();
    QTableWidget* available = dialog->table_Available;
    // Seven scenes for path 44, row 33 over 2014 and 2015.
    QCOMPARE(available->rowCount(), 7);
    selectRows(available, { 1, 3 });
    QVERIFY(dialog->pbAdd->isEnabled());
    // Adding the two selected rows must enable Remove All and set a reference image.
    dialog->addClicked();
    QCOMPARE(dialog->table_Use->rowCount(), 2);
    QVERIFY(dialog->pbRemoveAll->isEnabled());
    // The reference is the first row after sorting.
    QCOMPARE(dialog->m_referenceSceneID, dialog->table_Use->item(0, 1)->text());
    QCOMPARE(dialog->m_referenceDate, dialog->table_Use->item(0, 0)->text());
    const QString reference = dialog->m_referenceSceneID;
    selectRows(available, { 1 });
    // Row 1 is already in the selected table, so adding it again leaves two rows.
    dialog->addClicked();
    QCOMPARE(dialog->table_Use->rowCount(), 2);
    // Add All brings in only the five scenes not yet used: 2 + 5 = 7; a second call adds nothing.
    dialog->addAllClicked();
    QCOMPARE(dialog->table_Use->rowCount(), 7);
    dialog->addAllClicked();
    QCOMPARE(dialog->table_Use->rowCount(), 7);
    QStringList used = column(dialog->table_Use, 1);
    used.removeDuplicates();
    QCOMPARE(used.size(), 7);
    // Later additions never move the reference away from the scene chosen first.
    QCOMPARE(dialog->m_referenceSceneID, reference);
}

void TestLandsatDialog::removingTheReferencePassesItOn()
{
    auto dialog = demoDialog();
    // After Add All the reference is the first row of table_Use.
    dialog->addAllClicked();
    QTableWidget* use = dialog->table_Use;
    const QString reference = dialog->m_referenceSceneID;
    QCOMPARE(use->item(0, 1)->text(), reference);
    selectRows(use, { 0 });
    QVERIFY(dialog->pbRemove->isEnabled());
    // Removing the reference's row hands the reference on to the new first row.
    dialog->removeClicked();
    QCOMPARE(use->rowCount(), 6);
    QVERIFY(!column(use, 1).contains(reference));
    QCOMPARE(dialog->m_referenceSceneID, use->item(0, 1)->text());
    // The removed row took the selection with it, so Remove is disabled again.
    QVERIFY(!dialog->pbRemove->isEnabled());
    dialog->removeAllClicked();
    QCOMPARE(use->rowCount(), 0);
    // Remove All empties the table and clears both the reference scene and its date.
    QVERIFY(dialog->m_referenceSceneID.isEmpty() && dialog->m_referenceDate.isEmpty());
    QVERIFY(!dialog->pbRemoveAll->isEnabled());
}

void TestLandsatDialog::acceptNeedsRowsAndReference()
{
    PromptRecorder prompts;
    auto dialog = demoDialog();
    // With no selected images, accept shows the first prompt and leaves the dialog open.
    dialog->accept();
    dialog->addAllClicked();
    // Rows are present now, but the cleared reference gives the second prompt.
    dialog->m_referenceSceneID.clear();
    dialog->accept();
    QCOMPARE(prompts.texts(), (QStringList{ "The 'Selected Images' table must have at least one record.",
                                            "The reference image is not set." }));
    // Neither refused accept changed the result to Accepted.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestLandsatDialog::areasThatCannotBeDetermined_data()
{
    QTest::addColumn<int>("projectID");
    QTest::addColumn<bool>("deletedView");
    // Project 1 with an area entry whose saved view no longer exists.
    QTest::newRow("a saved view deleted meanwhile") << 1 << true;
    // Area 1 under a project id that has no record in the user data.
    QTest::newRow("a project without its record") << 99 << false;
}

void TestLandsatDialog::areasThatCannotBeDetermined()
{
    QFETCH(int, projectID);
    QFETCH(bool, deletedView);
    PromptRecorder prompts;
    auto dialog = demoDialog();
    dialog->addAllClicked();
    if (deletedView) {
        // The combo text and m_areaKeys are kept index for index; after the two standard entries
        // the added view lands at index 2 with the key "{gone}".
        dialog->cbArea->addItem(QStringLiteral("River reach"));
        dialog->m_areaKeys.append(QStringLiteral("{gone}"));
        dialog->cbArea->setCurrentIndex(2);
    } else {
        dialog->cbArea->setCurrentIndex(1);
    }
    // The project id is saved and put back after accept, so later tests see the fixture's own
    // project.
    const int project = m_Fixture.app->m_UserData->m_ProjectID;
    m_Fixture.app->m_UserData->m_ProjectID = projectID;
    dialog->accept();
    m_Fixture.app->m_UserData->m_ProjectID = project;
    QCOMPARE(prompts.texts(), QStringList{ "Failed to determine the extent of the selected view." });
    // The failure is reported as a critical message, not a plain notice.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // A failed area lookup leaves no polygon behind, and the dialog stays open.
    QVERIFY(dialog->m_areaPolygon.m_Points.isEmpty());
}

void TestLandsatDialog::choicesReachTheDataObject()
{
    auto dialog = demoDialog();
    dialog->cbSceneID->setChecked(true);
    dialog->leSceneIDPattern->setText(QStringLiteral("LC8*"));
    dialog->applyFilters();
    // LC8 scenes over 2014 and 2015: five, against the four of the shorter span in
    // sceneQueryOfTheFilters.
    dialog->addAllClicked();
    dialog->cbArea->setCurrentIndex(1);
    // Area 1 under the fixture's project resolves to an extent, so accept succeeds.
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->m_sceneIDs.size(), 5);
    // Sorted by the date text.
    QStringList dates = dialog->m_sceneDates;
    std::sort(dates.begin(), dates.end());
    QCOMPARE(dialog->m_sceneDates, dates);
    // The area arrives as a four-point polygon with bounds that are not empty in either direction.
    QCOMPARE(dialog->m_areaPolygon.m_Points.size(), 4);
    QVERIFY(dialog->m_minLongitude < dialog->m_maxLongitude && dialog->m_minLatitude < dialog->m_maxLatitude);

    ZNDVI layer;
    // getParameters copies the dialog's choices into the layer.
    dialog->getParameters(&layer);
    QCOMPARE(layer.m_SceneIDs, dialog->m_sceneIDs);
    QCOMPARE(layer.m_ReferenceSceneID, dialog->m_referenceSceneID);
    QCOMPARE(layer.m_Path, 44);
    QCOMPARE(layer.m_Row, 33);
    QCOMPARE(layer.m_AreaIndex, 1);
    QVERIFY(layer.m_MatchSceneID);
    QCOMPARE(layer.m_SceneIDPattern, QStringLiteral("LC8*"));
    // The span covers whole days: midnight of the start date to 23:59:59.999 of the end date.
    QCOMPARE(layer.m_SpanStart, QDateTime(QDate(2014, 1, 1), QTime(0, 0)));
    QCOMPARE(layer.m_SpanEnd, QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59, 999)));

    // Loading the layer's path and row into a new dialog starts no query of its own.
    LandsatDialog second(nullptr, Qt::Dialog);
    second.initialize();
    // Changing the image type and the match flag in the layer shows that setParameters takes both
    // from the layer.
    layer.m_ImageTypeID = 2;
    layer.m_MatchSceneID = false;
    second.setParameters(&layer);
    // Loading path and row from the layer must not schedule the filter query.
    QVERIFY(!second.m_filterTimer.isActive());
    // The image type is found by the combo's item data, not by its position.
    QCOMPARE(second.cbImageType->currentData().toInt(), 2);
    QCOMPARE(second.sbPath->value(), 44);
    // The five used scenes come back from the layer's scene list.
    QCOMPARE(column(second.table_Use, 1).size(), 5);
    // The pattern text is restored even though matching is now off.
    QCOMPARE(second.leSceneIDPattern->text(), QStringLiteral("LC8*"));
    QCOMPARE(second.deEndDate->date(), QDate(2015, 12, 31));
}

void TestLandsatDialog::firstUseIsCentred()
{
    {
        LandsatDialog dialog(nullptr, Qt::Dialog);
        dialog.initialize();
        // With no settings file, the dialog opens at its default size.
        QCOMPARE(dialog.size(), QSize(800, 600));
        QCOMPARE(dialog.cbArea->count(), 2);
        QCOMPARE(dialog.cbImageType->count(), 2);
        // The second image type's item carries the id 2 that setParameters looks up.
        QCOMPARE(dialog.cbImageType->itemText(1), QStringLiteral("Enhanced Vegetation Index (EVI)"));
        QCOMPARE(dialog.cbImageType->itemData(1).toInt(), 2);
        // Without a current time period: the last 365 days.
        QCOMPARE(dialog.deEndDate->date(), QDate::currentDate());
        QCOMPARE(dialog.deStartDate->date(), QDate::currentDate().addDays(-365));
        // Path and row spin boxes stop at 233 and 248.
        QCOMPARE(dialog.sbPath->maximum(), 233);
        QCOMPARE(dialog.sbRow->maximum(), 248);
        // A changed size must be saved once the dialog is closed and gone.
        dialog.resize(900, 640);
        dialog.reject();
    }
    // The saved geometry lives in the version group named after LandsatDialogGeometry in the ini
    // file.
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("LandsatDialogGeometry")));
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 900);
    QCOMPARE(settings.value(QStringLiteral("TableStateVersion")).toInt(), 1);
    // A different table state version must not discard the saved size; sync writes it before the
    // next dialog reads the file.
    settings.setValue(QStringLiteral("TableStateVersion"), 2);
    settings.sync();
    LandsatDialog again(nullptr, Qt::Dialog);
    again.initialize();
    // The second dialog opens at the saved 900 x 640 instead of the default.
    QCOMPARE(again.size(), QSize(900, 640));
}

QTEST_MAIN(TestLandsatDialog)
#include "tst_landsatdialog.moc"
