/*
 * Tests the attribute table: the model AttributeTableModel fills from a layer's data object, and
 * the AttributeTableDialog that shows it through a sorting proxy. It covers feature selection in
 * both directions between the layer item and the table rows, saving and restoring the layout in
 * the dialog settings file, and the scale used to zoom to a point. SiteData supplies five fixed
 * site records and counts how often it is asked to fill a model. init builds a fresh app, tree and
 * layer item, points the data at that item and clears the settings file, so no test starts with a
 * saved layout.
 */
#include "app/GAppData.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XAttributeTableProxyModel.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"

#include <QHeaderView>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>

#include <memory>

namespace {
// One record. Its fields fill table columns 0 to 3 in declaration order.
struct Site {
    QString id;
    QString name;
    double longitude;
    double latitude;
};

// A layer's data object with point records: id, name, longitude, latitude.
class SiteData : public ZObjectData
{
public:
    // The saved-layout group, Group below, joins the application version, this object type with
    // the sub-kind, and the dialog's class name.
    SiteData()
    {
        m_ObjectType = QStringLiteral("Site Map");
        m_SubKind = QStringLiteral("Wells");
    }

    // Counts each call, so tests can tell a fresh fill apart from reuse of a filled model. Hidden
    // columns and the id column come from fields that tests set beforehand.
    void FillAttributeTable(AttributeTableModel* model) override
    {
        ++fills;
        model->m_HeaderTexts = QStringList { "Site ID", "Name", "Longitude", "Latitude" };
        model->m_HeaderToolTips = model->m_HeaderTexts;
        model->m_ColumnKinds = QList<int> { 5, 5, 5, 5 };
        model->m_ColumnWidths = QList<int> { 70, 140, 70, 70 };
        model->m_HiddenColumns = hidden;
        model->m_NumericColumns = QList<int> { 2, 3 };
        model->m_LongitudeColumn = 2;
        model->m_LatitudeColumn = 3;
        model->m_IdColumn = idColumn;
        model->m_Cells.clear();
        // Each record is written as a leading 0 followed by its four values, in list order.
        for (const Site& site : qAsConst(sites))
            model->m_Cells << 0 << site.id << site.name << site.longitude << site.latitude;
    }

    // Sorted by name these read Alpha, Bravo, Charlie, Delta, Echo. A test that removes a site
    // puts it back before it ends, because init does not restore this list.
    QList<Site> sites {
        { "S1", "Delta", -121.5, 38.1 },
        { "S2", "Alpha", -121.2, 38.4 },
        { "S3", "Echo", -120.9, 37.9 },
        { "S4", "Charlie", -121.8, 38.0 },
        { "S5", "Bravo", -122.0, 38.6 },
    };
    QList<int> hidden;
    // Set to -1 to leave the table with no id column.
    int idColumn = 0;
    int fills = 0;
};

// Reads column 0 of the current row in proxy order, which is the order the view shows after
// sorting.
QString currentId(const AttributeTableDialog& dialog)
{
    const QModelIndex current = dialog.table->currentIndex();
    return dialog.m_Proxy->data(dialog.m_Proxy->index(current.row(), 0)).toString();
}

// Reads column 0 of each selected row through the proxy, in selection-model order.
QStringList selectedIds(const AttributeTableDialog& dialog)
{
    QStringList ids;
    for (const QModelIndex& index : dialog.table->selectionModel()->selectedRows(0))
        ids << dialog.m_Proxy->data(index).toString();
    return ids;
}

// The settings group where a closed dialog writes its layout.
const QString Group = QStringLiteral("4.1.12/Site MapWells_AttributeTableDialog");
} // namespace

class TestAttributeTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modelFromTheDataObject();
    void populationShowsTheRecords();
    void mapPickSelectsTheRowAfterSorting();
    void unknownIdClearsTheSelection();
    void fastMovesReportOnlyTheLastRow();
    void noIdColumnReportsNothing();
    void closeSavesTheLayout();
    void windowCloseKeepsTheSavedLayout();
    void escapeOnlyHides();
    void layerOpensAndClosesItsTable();
    void savedLayoutRestored_data();
    void savedLayoutRestored();
    void pointZoomScale_data();
    void pointZoomScale();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTreeWidget> m_Tree;
    XObjectItem* m_Item = nullptr;
    // Lives as long as the test object, so init resets its tunable fields before each test.
    SiteData m_Data;
};

void TestAttributeTable::initTestCase()
{
    // The version becomes the first part of the settings group name.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
}

void TestAttributeTable::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Tree = std::make_unique<QTreeWidget>();
    m_Item = new XObjectItem(m_Tree.get(), QStringLiteral("Sites"));
    // Another item is made current, so a test can see the current item move to the layer when a
    // row is reported.
    m_Tree->setCurrentItem(new XObjectItem(m_Tree.get(), QStringLiteral("Other layer")));
    m_Data.m_Item = m_Item;
    m_Data.idColumn = 0;
    m_Data.hidden.clear();
    m_Data.fills = 0;
    // Empties the settings file so each test starts with no saved layout.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
}

void TestAttributeTable::cleanup()
{
    // Torn down in the reverse of creation order. The tree goes first and deletes its items.
    m_Tree.reset();
    m_App.reset();
    m_Host.reset();
}

// Construction fills the model at once. Editing is refused, and the cell keeps its value.
void TestAttributeTable::modelFromTheDataObject()
{
    AttributeTableModel model(&m_Data);
    QVERIFY(model.m_Loaded);
    QVERIFY(model.m_Filled);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("Echo"));
    QCOMPARE(model.data(model.index(4, 3)).toDouble(), 38.6);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.m_IdColumn, 0);

    // Read-only.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("Zulu")));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Delta"));

    m_Data.sites.removeLast();
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // refresh fills again and resets the model once. That makes two fills in all: one from
    // construction and one from here.
    QVERIFY(model.refresh());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(m_Data.fills, 2);
    // Puts the removed record back for later tests.
    m_Data.sites.append({ "S5", "Bravo", -122.0, 38.6 });
}

// The dialog builds no model until populateTable runs. That call creates the model and proxy,
// applies the layer's widths and hidden columns, and writes the record count into the label.
void TestAttributeTable::populationShowsTheRecords()
{
    m_Data.hidden = { 3 };
    AttributeTableDialog dialog(nullptr, &m_Data);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Attributes"));
    QVERIFY(!dialog.m_Model);
    dialog.populateTable();
    QVERIFY(dialog.m_Populated);
    QCOMPARE(dialog.table->model(), dialog.m_Proxy);
    QCOMPARE(dialog.m_Proxy->sourceModel(), dialog.m_Model);
    QCOMPARE(dialog.label->text(), QStringLiteral("Number of records = 5"));
    QCOMPARE(dialog.table->columnWidth(1), 140);
    QVERIFY(dialog.table->isColumnHidden(3));
    QVERIFY(!dialog.table->isColumnHidden(2));
    QVERIFY(dialog.table->isSortingEnabled());
    QCOMPARE(dialog.table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(dialog.table->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Widths come from the layer on the first population only.
    dialog.table->setColumnWidth(1, 90);
    m_Data.sites.removeFirst();
    dialog.populateTable();
    QCOMPARE(dialog.label->text(), QStringLiteral("Number of records = 4"));
    // A second population does not bring back the layer's width of 140.
    QVERIFY(dialog.table->columnWidth(1) != 140);
    m_Data.sites.prepend({ "S1", "Delta", -121.5, 38.1 });
}

// The pick arrives as an id. The dialog has to find that id's row in sorted proxy order, not in
// source order.
void TestAttributeTable::mapPickSelectsTheRowAfterSorting()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    dialog.table->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(dialog.m_Proxy->data(dialog.m_Proxy->index(0, 1)).toString(), QStringLiteral("Echo"));

    // The layer's pick reaches the dialog through the item's signal.
    emit m_Item->PointPickedSignal(QStringLiteral("S4"));
    QCOMPARE(selectedIds(dialog), QStringList { QStringLiteral("S4") });
    QCOMPARE(dialog.table->currentIndex().row(), 2);   // Echo, Delta, Charlie, Bravo, Alpha
    QCOMPARE(currentId(dialog), QStringLiteral("S4"));
}

// An id that is not in the table clears the selection and does not start the update timer. No
// report follows, even after pending events run.
void TestAttributeTable::unknownIdClearsTheSelection()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    dialog.selectFeature(QStringLiteral("S2"));
    QCOMPARE(selectedIds(dialog), QStringList { QStringLiteral("S2") });
    QSignalSpy picked(&dialog, &AttributeTableDialog::FeaturePickedSignal);
    dialog.selectFeature(QStringLiteral("S9"));
    QVERIFY(selectedIds(dialog).isEmpty());
    QVERIFY(!dialog.m_UpdateTimer->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(picked.count(), 0);
}

// Row changes restart a single-shot 300 ms timer, so a burst of moves sends one report, for the
// row where the burst ended.
void TestAttributeTable::fastMovesReportOnlyTheLastRow()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    QCOMPARE(dialog.m_UpdateTimer->interval(), 300);
    QVERIFY(dialog.m_UpdateTimer->isSingleShot());
    dialog.table->sortByColumn(1, Qt::AscendingOrder);     // Alpha, Bravo, Charlie, Delta, Echo
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(0, 0));

    // Each move lets the view catch up (it processes events), so on a busy machine a short
    // wait could run out between two moves: the moves get a wait they cannot outlast, and the
    // pending report is then let go at once (a new interval restarts the running timer).
    dialog.m_UpdateTimer->setInterval(60 * 60 * 1000);
    QSignalSpy picked(&dialog, &AttributeTableDialog::FeaturePickedSignal);
    for (int row = 1; row <= 4; ++row)
        dialog.table->setCurrentIndex(dialog.m_Proxy->index(row, 1));
    // Ascending by name, proxy row 2 is Charlie, which is S4.
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(2, 1));
    QCOMPARE(picked.count(), 0);
    QVERIFY(dialog.m_UpdateTimer->isActive());
    dialog.m_UpdateTimer->setInterval(0);
    QVERIFY(dialog.m_UpdateTimer->isActive());

    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("S4"));
    // The report carries the id and -1.
    QCOMPARE(picked.at(0).at(1).toInt(), -1);
    QVERIFY(!dialog.m_UpdateTimer->isActive());
    // The report reaches the layer, which becomes the tree's current item.
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(m_Item));

    // A move within the row reports nothing.
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(2, 3));
    QVERIFY(!dialog.m_UpdateTimer->isActive());
}

// With no id column, selectFeature selects nothing. A row change still starts the timer, but the
// slot has no id to send and emits nothing.
void TestAttributeTable::noIdColumnReportsNothing()
{
    m_Data.idColumn = -1;
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(0, 0));
    dialog.selectFeature(QStringLiteral("S1"));
    QVERIFY(selectedIds(dialog).isEmpty());
    QSignalSpy picked(&dialog, &AttributeTableDialog::FeaturePickedSignal);
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(3, 0));
    QVERIFY(dialog.m_UpdateTimer->isActive());
    dialog.UpdateTimerSlot();
    QCOMPARE(picked.count(), 0);
}

// OK closes the dialog as accepted and emits dialogClosed once. It also releases the model, marks
// the project modified and writes six layout keys under Group.
void TestAttributeTable::closeSavesTheLayout()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    dialog.move(30, 40);
    dialog.resize(700, 500);
    dialog.table->horizontalHeader()->moveSection(1, 3);
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(1, 0));
    dialog.table->setCurrentIndex(dialog.m_Proxy->index(2, 0));
    QVERIFY(dialog.m_UpdateTimer->isActive());
    QSignalSpy closed(&dialog, &AttributeTableDialog::dialogClosed);
    QSignalSpy picked(&dialog, &AttributeTableDialog::FeaturePickedSignal);
    m_App->m_Modified = false;

    dialog.pbOK->click();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.m_Model);
    QVERIFY(m_App->m_Modified);
    // A report still pending after the close does nothing.
    dialog.UpdateTimerSlot();
    QCOMPARE(picked.count(), 0);

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(Group);
    QCOMPARE(settings.childKeys().size(), 6);
    QCOMPARE(settings.value(QStringLiteral("HeaderStateVersion")).toInt(), 4);
    QCOMPARE(settings.value(QStringLiteral("width")).toInt(), 700);
    QCOMPARE(settings.value(QStringLiteral("height")).toInt(), 500);
    QVERIFY(settings.contains(QStringLiteral("x")));
    QVERIFY(settings.contains(QStringLiteral("y")));
    QVERIFY(!settings.value(QStringLiteral("HeaderState")).toByteArray().isEmpty());
}

// Closing the window emits dialogClosed but saves nothing. It leaves the project unmodified and
// keeps the model.
void TestAttributeTable::windowCloseKeepsTheSavedLayout()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    QSignalSpy closed(&dialog, &AttributeTableDialog::dialogClosed);
    m_App->m_Modified = false;
    dialog.close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_App->m_Modified);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QVERIFY(!settings.contains(Group + QStringLiteral("/width")));
    QVERIFY(dialog.m_Model);
}

// Escape only hides the dialog. It emits no dialogClosed and keeps the model, so the dialog can be
// shown again as it was.
void TestAttributeTable::escapeOnlyHides()
{
    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    dialog.show();
    QSignalSpy closed(&dialog, &AttributeTableDialog::dialogClosed);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(closed.count(), 0);
    QVERIFY(dialog.m_Model);
}

// openAttributeTable creates one non-modal dialog per layer, shows it and selects the given id.
// Later calls reuse that dialog and select the new id without filling the data again.
void TestAttributeTable::layerOpensAndClosesItsTable()
{
    m_Item->m_Data = &m_Data;
    m_Item->openAttributeTable(QStringLiteral("XStationItem::OpenAttributeTable"), QStringLiteral("Well Attributes [Sites]"),
        QStringLiteral("S3"));
    QPointer<AttributeTableDialog> dialog = m_Item->m_AttributeTableDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Well Attributes [Sites]"));
    QCOMPARE(selectedIds(*dialog), QStringList { "S3" });

    // A second command shows the same table with the new feature's row.
    dialog->hide();
    m_Item->openAttributeTable(QStringLiteral("XStationItem::OpenAttributeTable"), QStringLiteral("ignored"),
        QStringLiteral("S5"));
    QCOMPARE(m_Item->m_AttributeTableDialog.data(), dialog.data());
    QVERIFY(dialog->isVisible());
    QCOMPARE(selectedIds(*dialog), QStringList { "S5" });
    QCOMPARE(m_Data.fills, 1);

    // Closing detaches the table at once and destroys it from the event loop.
    dialog->pbOK->click();
    QVERIFY(!m_Item->m_AttributeTableDialog);
    // QTRY waits for the event loop to delete the dialog that OK detached.
    QTRY_VERIFY(!dialog);

    // A layer that goes away takes its table with it.
    m_Item->openAttributeTable(QStringLiteral("XStationItem::OpenAttributeTable"), QStringLiteral("Sites"), QString());
    dialog = m_Item->m_AttributeTableDialog;
    delete m_Item;
    m_Item = nullptr;
    // Deleting the layer item destroys its table at once.
    QVERIFY(!dialog);
}

// The saved header state is applied only when its version is 4. The saved place is applied only
// when all four geometry keys are present.
void TestAttributeTable::savedLayoutRestored_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("geometryKeys");
    QTest::addColumn<bool>("headerRestored");
    QTest::addColumn<bool>("placeRestored");
    const QStringList all { "x", "y", "width", "height" };
    QTest::newRow("version 4, full place") << 4 << all << true << true;
    QTest::newRow("another version is ignored") << 3 << all << false << true;
    QTest::newRow("part of the place is ignored") << 4 << QStringList { "x", "width", "height" } << true << false;
}

void TestAttributeTable::savedLayoutRestored()
{
    QFETCH(int, version);
    QFETCH(QStringList, geometryKeys);
    QFETCH(bool, headerRestored);
    QFETCH(bool, placeRestored);

    // Header state captured from a dialog whose column 1 was widened to 222.
    QByteArray state;
    {
        AttributeTableDialog dialog(nullptr, &m_Data);
        dialog.populateTable();
        dialog.table->setColumnWidth(1, 222);
        state = dialog.table->horizontalHeader()->saveState();
    }
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(Group);
        settings.setValue(QStringLiteral("HeaderStateVersion"), version);
        settings.setValue(QStringLiteral("HeaderState"), state);
        const QMap<QString, int> place { { "x", 20 }, { "y", 30 }, { "width", 610 }, { "height", 470 } };
        for (const QString& key : geometryKeys)
            settings.setValue(key, place.value(key));
    }

    AttributeTableDialog dialog(nullptr, &m_Data);
    dialog.populateTable();
    // 222 shows the saved header was applied. 140 is the layer's own width for that column.
    QCOMPARE(dialog.table->columnWidth(1), headerRestored ? 222 : 140);
    QCOMPARE(dialog.size() == QSize(610, 470), placeRestored);
}

// Rows 1 and 2 give 550 whether the height is 2 or 4, so the smaller side sets the scale. A zero
// width with height 4 gives 275. A zero width with height 2000, or both sides zero, give 1.1.
void TestAttributeTable::pointZoomScale_data()
{
    QTest::addColumn<double>("widthPerScale");
    QTest::addColumn<double>("heightPerScale");
    QTest::addColumn<double>("scale");
    QTest::newRow("square view") << 2.0 << 2.0 << 550.0;
    QTest::newRow("the smaller side decides") << 2.0 << 4.0 << 550.0;
    QTest::newRow("zero width counts as 1") << 0.0 << 4.0 << 275.0;
    QTest::newRow("zero width, small height") << 0.0 << 2000.0 << 1.1;
    QTest::newRow("both zero") << 0.0 << 0.0 << 1.1;
}

void TestAttributeTable::pointZoomScale()
{
    QFETCH(double, widthPerScale);
    QFETCH(double, heightPerScale);
    QFETCH(double, scale);
    // The scale is derived only from these two view extents, set directly on the app.
    m_App->m_ViewWidthPerScale = widthPerScale;
    m_App->m_ViewHeightPerScale = heightPerScale;
    QCOMPARE(m_App->pointZoomScale(), scale);
}

QTEST_MAIN(TestAttributeTable)
#include "tst_attributetable.moc"
