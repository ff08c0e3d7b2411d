/*
 * Checks SiteRowTimer, a single-shot QTimer of 300 ms that rowChanged starts only when the viewer
 * follows the table and the current row differs from the previous one, so a run of row moves fires
 * just once. It also checks followTable, which links a table's cell edits and current-cell moves
 * to a viewer's two slots exactly once and unlinks them when passed false.
 */
#include "charts/SiteRowTimer.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// Stands for a viewer: counts what its control table's slots receive.
class RowTimerViewer : public QObject
{
    Q_OBJECT
public:
    int edits = 0;
    int moves = 0;

public slots:
    void ControlTableValueChanged(int, int) { ++edits; }
    void ControlTableCurrentChanged(int, int, int, int) { ++moves; }
};

class TestSiteRowTimer : public QObject
{
    Q_OBJECT
private slots:
    void rowChanged_data();
    void rowChanged();
    void movesInARowActOnce();
    void followTable();
};

void TestSiteRowTimer::rowChanged_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("previousRow");
    QTest::addColumn<bool>("started");

    // A row counts as changed when the two rows differ, also when either is -1; a move within the
    // same row, or a viewer not following, leaves the timer stopped.
    QTest::newRow("another row") << true << 2 << 1 << true;
    QTest::newRow("first row made current") << true << 0 << -1 << true;
    QTest::newRow("table emptied") << true << -1 << 0 << true;
    QTest::newRow("only the column moved") << true << 1 << 1 << false;
    QTest::newRow("viewer not following") << false << 2 << 1 << false;
}

void TestSiteRowTimer::rowChanged()
{
    QFETCH(bool, live);
    QFETCH(int, currentRow);
    QFETCH(int, previousRow);
    QFETCH(bool, started);

    SiteRowTimer timer;
    QVERIFY(timer.isSingleShot());
    QCOMPARE(timer.interval(), 300);
    timer.rowChanged(live, currentRow, previousRow);
    QCOMPARE(timer.isActive(), started);
}

void TestSiteRowTimer::movesInARowActOnce()
{
    SiteRowTimer timer;
    QSignalSpy fired(&timer, &QTimer::timeout);
    // All three moves come well inside 300 ms, each restarting the single-shot timer.
    timer.rowChanged(true, 1, 0);
    timer.rowChanged(true, 2, 1);
    timer.rowChanged(true, 3, 2);
    QVERIFY(fired.wait(2000));
    // Waiting past another interval shows that no second timeout follows the first.
    QTest::qWait(500);
    QCOMPARE(fired.count(), 1);
}

void TestSiteRowTimer::followTable()
{
    QTableWidget table(3, 2);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
    RowTimerViewer viewer;

    // Connecting twice delivers each signal once.
    SiteRowTimer::followTable(&table, &viewer, true);
    SiteRowTimer::followTable(&table, &viewer, true);
    // Editing the item's text reaches ControlTableValueChanged and making a cell current reaches
    // ControlTableCurrentChanged; a count of 1 after two followTable calls shows no duplicate
    // connection.
    table.item(0, 0)->setText(QStringLiteral("b"));
    table.setCurrentCell(1, 0);
    QCOMPARE(viewer.edits, 1);
    QCOMPARE(viewer.moves, 1);

    SiteRowTimer::followTable(&table, &viewer, false);
    // After unlinking, neither an edit nor a move reaches the viewer, so both counts stay at 1.
    table.item(0, 0)->setText(QStringLiteral("c"));
    table.setCurrentCell(2, 0);
    QCOMPARE(viewer.edits, 1);
    QCOMPARE(viewer.moves, 1);

    // No table: nothing to connect.
    SiteRowTimer::followTable<RowTimerViewer>(nullptr, &viewer, true);
}

QTEST_MAIN(TestSiteRowTimer)
#include "tst_siterowtimer.moc"
