// The three docks of the main window and the layer tables they show: the
// default table, delayed map redraws on resize, the row operations and the
// cell editors that report through the table's cellChanged.

#include "app/GAppData.h"
#include "app/XUpdateTimer.h"
#include "framework/XComboBox.h"
#include "framework/XObjectDockWindow.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/XPushButton.h"
#include "framework/XSettingDockWindow.h"
#include "layers/LayerFamilies.h"
#include "support/FakeHostInfo.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
class FeatureTable : public XPropertyTableWidget
{
public:
    using XPropertyTableWidget::XPropertyTableWidget;
    void showFeature(const QString& featureId) override { shown << featureId; }
    QStringList shown;
};

QList<int> cellOf(const QList<QVariant>& arguments)
{
    return { arguments.at(0).toInt(), arguments.at(1).toInt() };
}
}

class TestDockTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tableDocksShowTheDefaultTable_data();
    void tableDocksShowTheDefaultTable();
    void tablesAreNeverDeletedByADock();
    void objectDockHoldsTheTree();
    void resizingADockDelaysTheRedraw_data();
    void resizingADockDelaysTheRedraw();
    void rowItems();
    void comboChangeArrivesAsCellChanged();
    void buttonReleaseArrivesAsCellChanged();
    void rowHeightsAfterHeaderResize();
    void refreshFeatureShowsTheCurrentFeature();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
};

void TestDockTables::initTestCase()
{
    registerLayerFamilies();
}

void TestDockTables::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
}

void TestDockTables::cleanup()
{
    m_App.reset();
    m_Host.reset();
}

void TestDockTables::tableDocksShowTheDefaultTable_data()
{
    QTest::addColumn<bool>("settings");
    QTest::newRow("Settings") << true;
    QTest::newRow("Properties") << false;
}

void TestDockTables::tableDocksShowTheDefaultTable()
{
    QFETCH(bool, settings);
    QWidget window;
    std::unique_ptr<XTableDockWindow> dock;
    if (settings) {
        // Constructing a dock registers it in the application object, as the comparison right
        // after shows, without the dock being added to any layout.
        dock = std::make_unique<XSettingDockWindow>(QStringLiteral("Settings"), &window);
        QCOMPARE(m_App->m_SettingDockWindow, dock.get());
    } else {
        dock = std::make_unique<XPropertyDockWindow>(QStringLiteral("Properties"), &window);
        // m_PropertyDockWindow is compared through the XTableDockWindow base so both sides of
        // QCOMPARE have the same pointer type.
        QCOMPARE(static_cast<XTableDockWindow*>(m_App->m_PropertyDockWindow), dock.get());
    }
    QCOMPARE(dock->features(),
        QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    QTableWidget layerTable;
    // Showing a layer table and then passing nullptr makes the dock fall back to its own default
    // table and hide the layer table shown before.
    dock->setTable(&layerTable);
    dock->setTable(nullptr);
    QTableWidget* table = dock->m_DefaultTable;
    QCOMPARE(dock->widget(), static_cast<QWidget*>(table));
    QCOMPARE(dock->m_CurrentTable, static_cast<QWidget*>(table));
    QVERIFY(!table->isHidden());
    QVERIFY(layerTable.isHidden());
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    // The first column is 130 pixels wide and the last stretches, so the Value column takes
    // whatever width the dock has left.
    QCOMPARE(table->columnWidth(0), 130);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);

    // Destroying the dock clears both registrations in the application object.
    dock.reset();
    QVERIFY(!m_App->m_SettingDockWindow);
    QVERIFY(!m_App->m_PropertyDockWindow);
}

void TestDockTables::tablesAreNeverDeletedByADock()
{
    // Parentless tables watched through QPointer: if the dock or the window deleted either one,
    // its pointer would become null.
    QPointer<XPropertyTableWidget> first = new XPropertyTableWidget(nullptr);
    QPointer<XPropertyTableWidget> second = new XPropertyTableWidget(nullptr);
    {
        QMainWindow window;
        auto* dock = new XSettingDockWindow(QStringLiteral("Settings"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.show();
        dock->setTable(first);
        // Replacing first with second hides first and makes second the dock widget, without
        // deleting first.
        dock->setTable(second);
        QVERIFY(first->isHidden());
        QCOMPARE(dock->widget(), static_cast<QWidget*>(second.data()));
    }
    // Both tables outlived the window and its child dock, so the dock never took ownership and the
    // test deletes them itself.
    QVERIFY(first);
    QVERIFY(second);
    delete first;
    delete second;
}

void TestDockTables::objectDockHoldsTheTree()
{
    QMainWindow window;
    // Building the object dock creates an XObjectList as its widget and registers both the dock
    // and the list in the application object.
    auto* dock = new XObjectDockWindow(QStringLiteral("Table of Contents"), &window);
    QCOMPARE(m_App->m_ObjectDockWindow, dock);
    QVERIFY(qobject_cast<XObjectList*>(dock->widget()));
    QCOMPARE(static_cast<QWidget*>(m_App->m_ObjectList), dock->widget());
    // The object dock reports fixed size hints: 100 by 200, and a minimum of 0 by 30.
    QCOMPARE(dock->sizeHint(), QSize(100, 200));
    QCOMPARE(dock->minimumSizeHint(), QSize(0, 30));
}

void TestDockTables::resizingADockDelaysTheRedraw_data()
{
    // The three dock kinds are numbered 0 to 2 for the branches below.
    QTest::addColumn<int>("which");
    QTest::newRow("object dock") << 0;
    QTest::newRow("setting dock") << 1;
    QTest::newRow("property dock") << 2;
}

void TestDockTables::resizingADockDelaysTheRedraw()
{
    QFETCH(int, which);
    QMainWindow window;
    QDockWidget* dock = nullptr;
    if (which == 0)
        dock = new XObjectDockWindow(QStringLiteral("Table of Contents"), &window);
    else if (which == 1)
        dock = new XSettingDockWindow(QStringLiteral("Settings"), &window);
    else
        dock = new XPropertyDockWindow(QStringLiteral("Properties"), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(800, 600);
    window.show();
    // The window is shown and exposed so that the dock's resize calls below arrive as resize
    // events.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    XUpdateTimer* timer = m_App->m_UpdateTimer;
    // Until the main window has finished its set-up, resizes leave the timer alone.
    bool ready = false;
    // The predicate captures the local ready by reference, which is why the target is cleared at
    // the end; the empty callback keeps the timer from doing any real redraw.
    timer->setTarget([&ready]() { return ready; }, &window, []() {});
    timer->stop();
    // While the predicate is false, a resize leaves the stopped timer stopped.
    dock->resize(dock->width() + 20, dock->height() + 20);
    QVERIFY(!timer->isActive());

    ready = true;
    timer->setSingleShot(false);
    // A repeating 50 ms timer is running before the resize, so the checks can tell the resize
    // replaced it: afterwards it is single-shot at 1000 ms, and more than 900 ms remaining shows
    // it was just restarted.
    timer->start(50);
    dock->resize(dock->width() + 40, dock->height() + 40);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->remainingTime() > 900);
    timer->stop();
    // Clears the target so the timer, held by the application object, keeps no reference to ready
    // or window after they go out of scope.
    timer->setTarget({}, nullptr, {});
}

void TestDockTables::rowItems()
{
    XPropertyTableWidget table(nullptr);
    table.setColumnCount(2);
    table.setRowCount(3);
    QPixmap icon(8, 8);
    icon.fill(Qt::green);
    // The fourth argument says whether the row is shown; the optional last one is the icon drawn
    // in the cell.
    table.setReadOnlyItem(0, 0, QStringLiteral("Name"), true, &icon);
    table.setEditableItem(0, 1, QStringLiteral("Wells #1"), true);
    table.setReadOnlyItem(1, 0, QStringLiteral("Hidden"), false);

    QTableWidgetItem* label = table.item(0, 0);
    // A read-only cell carries only ItemIsEnabled, so it can be neither selected nor edited; an
    // editable cell adds ItemIsEditable.
    QCOMPARE(label->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(label->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // Equal cache keys show the cell holds this very pixmap rather than a new image.
    QCOMPARE(label->data(Qt::DecorationRole).value<QPixmap>().cacheKey(), icon.cacheKey());
    QCOMPARE(table.item(0, 1)->flags(), Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QVERIFY(!table.isRowHidden(0));

    // A row added hidden exists; showing it later needs no new item.
    QTableWidgetItem* hidden = table.item(1, 0);
    QVERIFY(hidden);
    QVERIFY(table.isRowHidden(1));
    table.setRowHidden(1, false);
    QCOMPARE(table.item(1, 0), hidden);
    QCOMPARE(hidden->text(), QStringLiteral("Hidden"));

    // A new table is not yet initialised and has counted no header resizes.
    QVERIFY(!table.m_Initialised);
    QCOMPARE(table.m_ResizeCount, 0);
    // The style sheet sets a font size, and that size is never -1px.
    QVERIFY(table.styleSheet().startsWith(QStringLiteral("QTableView {font-size: ")));
    QVERIFY(!table.styleSheet().contains(QStringLiteral("-1px")));
}

void TestDockTables::comboChangeArrivesAsCellChanged()
{
    XPropertyTableWidget table(nullptr);
    table.setColumnCount(2);
    table.setRowCount(5);
    // The combo is given its own cell, row 3 and column 1, and reports a change of its current
    // index through the table's cellChanged with those numbers.
    auto* combo = new XComboBox(&table, 3, 1);
    combo->addItems({ QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year") });
    table.setCellWidget(3, 1, combo);
    // The spy starts after addItems, so any report made while the items were added is not counted.
    QSignalSpy spy(&table, &QTableWidget::cellChanged);
    combo->setCurrentIndex(2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(cellOf(spy.first()), QList<int>({ 3, 1 }));
    combo->setCurrentIndex(2); // no change, no report
    QCOMPARE(spy.size(), 1);
}

void TestDockTables::buttonReleaseArrivesAsCellChanged()
{
    XPropertyTableWidget table(nullptr);
    table.setColumnCount(2);
    table.setRowCount(8);
    // The button is given its cell, row 7 and column 1, and its label.
    auto* button = new XPushButton(&table, 7, 1, QStringLiteral("Edit..."));
    table.setCellWidget(7, 1, button);
    QCOMPARE(button->text(), QStringLiteral("Edit..."));
    QSignalSpy spy(&table, &QTableWidget::cellChanged);
    // The table is shown and exposed so mouseClick reaches a visible button; the click is then
    // reported as cellChanged(7, 1).
    table.resize(400, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(cellOf(spy.first()), QList<int>({ 7, 1 }));
}

void TestDockTables::rowHeightsAfterHeaderResize()
{
    XPropertyTableWidget table(nullptr);
    table.setColumnCount(2);
    // Forty rows of two-line text need more height than a 200-pixel-high view has, so the vertical
    // scroll bar appears.
    table.setRowCount(40);
    for (int row = 0; row < 40; ++row)
        table.setReadOnlyItem(row, 0, QStringLiteral("line one\nline two"), true);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(table.verticalScrollBar()->isVisible());

    // With a scroll bar the rows are measured once per appearance of it.
    const int measured = table.rowHeight(0);
    // The measured height stays below 90, so a later return to measured cannot be mistaken for the
    // hand-set 90.
    QVERIFY(measured < 90);
    // Trace: the first call counts 0 to 1; after row 0 is set to 90 by hand, the second call keeps
    // 90 and counts to 2, so nothing was re-measured.
    table.SectionResized();
    QCOMPARE(table.m_ResizeCount, 1);
    table.setRowHeight(0, 90);
    table.SectionResized();
    QCOMPARE(table.rowHeight(0), 90);
    QCOMPARE(table.m_ResizeCount, 2);

    // Without one, every header resize re-measures and the count restarts.
    table.setRowCount(1);
    table.setRowHeight(0, 90);
    // With one row the scroll bar hides; QTRY_VERIFY waits because the view updates its scroll
    // bars after layout rather than at once.
    QTRY_VERIFY(!table.verticalScrollBar()->isVisible());
    // Now the header resize re-measures row 0 from 90 back to measured and sets the count back to
    // 0.
    table.SectionResized();
    QCOMPARE(table.rowHeight(0), measured);
    QCOMPARE(table.m_ResizeCount, 0);
}

void TestDockTables::refreshFeatureShowsTheCurrentFeature()
{
    FeatureTable table(nullptr);
    table.m_FeatureId = QStringLiteral("W-12");
    // refreshFeature hands the stored m_FeatureId to showFeature once, which the subclass
    // recorded.
    table.refreshFeature();
    QCOMPARE(table.shown, QStringList({ "W-12" }));
}

// QTEST_MAIN provides main and the application object; the moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestDockTables)
#include "tst_docktables.moc"
