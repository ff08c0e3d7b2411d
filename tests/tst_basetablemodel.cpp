/*
 * Checks XBaseTableModel through CellModel, a subclass that fills the model's protected lists
 * directly and overrides refresh, validation and row editability. The flat m_Cells list holds each
 * row as one state cell followed by one cell per column. The tests cover row counting, cell
 * addressing, per-kind display, edit and flag behaviour, writes and the row marks they leave,
 * check texts, vertical-header state icons, horizontal headers, and the clear and submit steps.
 * Most tests read m_Cells and the icon members right after a call to see exactly what the model
 * stored.
 */
#include "framework/XBaseTableModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A model over hand-made cells; it refuses values the test names.
class CellModel : public XBaseTableModel
{
public:
    // Header texts start equal to the column names, and horizontalHeader overwrites them to show
    // that headers are read from m_HeaderTexts. An empty kinds list is accepted here;
    // clearAndSubmit fills it later with setDefaultColumnKinds.
    CellModel(const QStringList& columns, const QList<int>& kinds, const QList<QVariant>& cells)
    {
        m_ColumnNames = columns;
        m_HeaderTexts = columns;
        m_ColumnKinds = kinds;
        m_Cells = cells;
    }
    bool refresh() override { return true; }
    // Refuses exactly the value held in refused, so each test picks which write fails. checkTexts
    // sets it to the value a check write carries, to show that check writes never reach this call.
    bool validate(const QModelIndex&, const QVariant& value) override { return value != refused; }
    // Rows listed in lockedRows report as not editable; stateIcons uses this to get the warning
    // icon.
    bool isRowEditable(int row) const override { return !lockedRows.contains(row); }

    QVariant refused = QStringLiteral("refused");
    QList<int> lockedRows;
};

// Reduces a decoration to its QIcon cache key so that icons compare by identity. An invalid
// variant, meaning no icon, gives 0, which matches the empty entry of the map in stateIcons.
qint64 iconKey(const QVariant& value)
{
    return value.isValid() ? qvariant_cast<QIcon>(value).cacheKey() : 0;
}
} // namespace

class TestBaseTableModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsFromCellsAndColumns_data();
    void rowsFromCellsAndColumns();
    void cellAddressing();
    void kinds_data();
    void kinds();
    void editMarksRowAndModel();
    void unchangedWriteChangesNothing();
    void refusedAndInvalidWrites();
    void checkTexts_data();
    void checkTexts();
    void stateIcons_data();
    void stateIcons();
    void horizontalHeader();
    void clearAndSubmit();
};

void TestBaseTableModel::rowsFromCellsAndColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("rows");
    // Each row takes columns + 1 cells, and a partial trailing row is dropped: 8 cells over 3
    // columns give 8 / 4 = 2 rows, 7 cells give 7 / 4 = 1, and 9 cells over 2 columns give 9 / 3 =
    // 3.
    QTest::newRow("3 columns, 8 cells") << 3 << 8 << 2;
    QTest::newRow("3 columns, 7 cells") << 3 << 7 << 1;
    QTest::newRow("2 columns, 9 cells") << 2 << 9 << 3;
    QTest::newRow("no cells") << 4 << 0 << 0;
}

void TestBaseTableModel::rowsFromCellsAndColumns()
{
    QFETCH(int, columns);
    QFETCH(int, cells);
    QFETCH(int, rows);
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QStringLiteral("c%1").arg(i);
    // Builds cells copies of the integer 0; the kinds list stays empty because row counting does
    // not read it.
    CellModel model(names, {}, QList<QVariant>(QVector<QVariant>(cells, 0).toList()));
    QCOMPARE(model.columnCount(), columns);
    QCOMPARE(model.rowCount(), rows);
    // A table has no children below its cells.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

void TestBaseTableModel::cellAddressing()
{
    // Each row is led by its state cell.
    CellModel model({ "a", "b" }, { 5, 5 }, { 0, "r0a", "r0b", 4, "r1a", "r1b" });
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("r0b"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("r1a"));
    // Row 1 starts at 1 * (2 + 1) = 3, which is what stateIndex(1) returns; column 1 then skips
    // the state cell, giving 3 + 1 + 1 = 5.
    QCOMPARE(model.cellIndex(1, 1), 5);
    QCOMPARE(model.stateIndex(1), 3);
    QVERIFY(!model.data(QModelIndex()).isValid());
    // 129 is Qt::AlignLeft (1) | Qt::AlignVCenter (128), the alignment the cell reports.
    QCOMPARE(model.data(model.index(1, 1), Qt::TextAlignmentRole).toInt(), 129);
    QVERIFY(!model.data(model.index(1, 1), Qt::ToolTipRole).isValid());
}

void TestBaseTableModel::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("edit");
    QTest::addColumn<bool>("hasCheck");
    QTest::addColumn<int>("extraFlags");

    const int editable = int(Qt::ItemIsEditable);
    // Kind 0 shows a blank for a set check and an empty text for a clear one, edits the raw cell,
    // and is user-checkable instead of editable.
    QTest::newRow("0 set") << 0 << QVariant(1) << QVariant(" ") << QVariant(1) << true << int(Qt::ItemIsUserCheckable);
    QTest::newRow("0 clear") << 0 << QVariant("0") << QVariant("") << QVariant("0") << true
                             << int(Qt::ItemIsUserCheckable);
    QTest::newRow("1") << 1 << QVariant(2.5) << QVariant(2.5) << QVariant(2.5) << false << editable;
    // Kinds 2, 3 and 4 leave the display raw but convert the cell for editing, to text, double and
    // int in turn.
    QTest::newRow("2 text") << 2 << QVariant(42) << QVariant(42) << QVariant("42") << false << editable;
    QTest::newRow("3 double") << 3 << QVariant("2.5") << QVariant("2.5") << QVariant(2.5) << false << editable;
    QTest::newRow("4 int") << 4 << QVariant("17") << QVariant("17") << QVariant(17) << false << editable;
    // Kinds 5 and 6 are read-only: they are only selectable and enabled.
    QTest::newRow("5") << 5 << QVariant("W-1") << QVariant("W-1") << QVariant("W-1") << false << 0;
    QTest::newRow("6") << 6 << QVariant("W-1") << QVariant("W-1") << QVariant("W-1") << false << 0;
    // Kinds 7 and 8 hide the display; 7 stays editable, while 8 reports a check state yet gets no
    // flag beyond the base ones. Kind 12, which is none of the listed kinds, is hidden and
    // read-only.
    QTest::newRow("7 hidden text") << 7 << QVariant("x") << QVariant() << QVariant("x") << false << editable;
    QTest::newRow("8 hidden text") << 8 << QVariant("1") << QVariant() << QVariant("1") << true << 0;
    QTest::newRow("other") << 12 << QVariant("x") << QVariant() << QVariant("x") << false << 0;
}

void TestBaseTableModel::kinds()
{
    QFETCH(int, kind);
    QFETCH(QVariant, cell);
    QFETCH(QVariant, display);
    QFETCH(QVariant, edit);
    QFETCH(bool, hasCheck);
    QFETCH(int, extraFlags);

    // One row of one column: cell 0 is the state and cell 1 holds the value under test.
    CellModel model({ "a" }, { kind }, { 0, cell });
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(model.data(index, Qt::DisplayRole), display);
    QCOMPARE(model.data(index, Qt::EditRole), edit);
    QCOMPARE(model.data(index, Qt::CheckStateRole).isValid(), hasCheck);
    QCOMPARE(int(model.flags(index)), int(Qt::ItemIsSelectable | Qt::ItemIsEnabled) | extraFlags);
}

void TestBaseTableModel::editMarksRowAndModel()
{
    // QSignalSpy needs Qt::Orientation registered before it can record that argument of
    // headerDataChanged.
    qRegisterMetaType<Qt::Orientation>();
    CellModel model({ "a", "b" }, { 1, 1 }, { 0, "x", "y", 0, "u", "v" });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    // Row 1, column 0 maps to cell 1 * 3 + 1 = 4, and its state cell is 3; the state of row 0, at
    // cell 0, must stay unmarked.
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("new")));
    QCOMPARE(model.m_Cells.at(4).toString(), QStringLiteral("new"));
    QCOMPARE(model.m_Cells.at(3).toInt(), int(XBaseTableModel::RowEdited));
    QCOMPARE(model.m_Cells.at(0).toInt(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(header.count(), 1);
    // The vertical header is announced from section 0 to 1, which covers both rows of this model;
    // that header shows the row state icons.
    QCOMPARE(header.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(header.at(0).at(1).toInt(), 0);
    QCOMPARE(header.at(0).at(2).toInt(), 1);
    QVERIFY(model.isModified());
}

void TestBaseTableModel::unchangedWriteChangesNothing()
{
    CellModel model({ "a" }, { 1 }, { 0, "same" });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Writing the value already stored still returns true, but it marks nothing, emits nothing and
    // leaves the model unmodified.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("same")));
    QCOMPARE(model.m_Cells.at(0).toInt(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.isModified());
}

void TestBaseTableModel::refusedAndInvalidWrites()
{
    CellModel model({ "a" }, { 1 }, { 0, "keep" });
    // Each of these writes fails for its own reason: the validation refuses the value, the index
    // is invalid, or the role is ToolTipRole. None of them touches the cells.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("refused")));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::ToolTipRole));
    QCOMPARE(model.m_Cells, (QList<QVariant> { 0, "keep" }));
    QVERIFY(!model.isModified());
}

void TestBaseTableModel::checkTexts_data()
{
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<int>("state");
    // Only the integer 1, the text "1" and the exact text "True" read as checked: the comparison
    // is case-sensitive, and 2 does not count as true.
    QTest::newRow("int 1") << QVariant(1) << int(Qt::Checked);
    QTest::newRow("text 1") << QVariant("1") << int(Qt::Checked);
    QTest::newRow("True") << QVariant("True") << int(Qt::Checked);
    QTest::newRow("true in lower case") << QVariant("true") << int(Qt::Unchecked);
    QTest::newRow("2") << QVariant(2) << int(Qt::Unchecked);
    QTest::newRow("0") << QVariant("0") << int(Qt::Unchecked);
}

void TestBaseTableModel::checkTexts()
{
    QFETCH(QVariant, cell);
    QFETCH(int, state);
    // Column 0 has kind 0 and column 1 has kind 8, and both hold the same value, so both kinds
    // must agree on the check state.
    CellModel model({ "check", "locked" }, { 0, 8 }, { 0, cell, cell });
    QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), state);
    QCOMPARE(model.data(model.index(0, 1), Qt::CheckStateRole).toInt(), state);

    // A check is stored as the text "1" or "0" and marks the row, without
    // asking the validation.
    model.refused = QVariant(int(Qt::Unchecked));
    QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(model.m_Cells.at(1), QVariant(QStringLiteral("0")));
    QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model.m_Cells.at(1), QVariant(QStringLiteral("1")));
    // The state cell of row 0 is marked edited even though the write came through CheckStateRole.
    QCOMPARE(model.m_Cells.at(0).toInt(), int(XBaseTableModel::RowEdited));
}

void TestBaseTableModel::stateIcons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("icon");
    // The state cell of row 1 takes the value under test. New outranks edited (6), deleted
    // outranks edited (3), and a row that is not editable shows the warning icon in place of new.
    QTest::newRow("plain") << 0 << false << "";
    QTest::newRow("edited") << 2 << false << "edited";
    QTest::newRow("new") << 4 << false << "new";
    QTest::newRow("new and edited") << 6 << false << "new";
    QTest::newRow("deleted") << 1 << false << "deleted";
    QTest::newRow("deleted and edited") << 3 << false << "deleted";
    QTest::newRow("not editable") << 4 << true << "warning";
}

void TestBaseTableModel::stateIcons()
{
    QFETCH(int, state);
    QFETCH(bool, locked);
    QFETCH(QString, icon);
    // Two single-column rows; the state of row 1 sits at cell 2.
    CellModel model({ "a" }, { 5 }, { 0, "x", state, "y" });
    if (locked)
        model.lockedRows << 1;
    const QMap<QString, qint64> icons {
        { "", 0 },
        { "new", model.m_NewIcon.cacheKey() },
        { "edited", model.m_EditedIcon.cacheKey() },
        { "deleted", model.m_DeletedIcon.cacheKey() },
        { "warning", model.m_WarningIcon.cacheKey() },
    };
    QCOMPARE(iconKey(model.headerData(1, Qt::Vertical, Qt::DecorationRole)), icons.value(icon));
    // The vertical header carries only the icon and no text.
    QVERIFY(!model.headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());
    // The pictures come from the program's resources.
    QVERIFY(!model.m_NewIcon.isNull());
    QVERIFY(!model.m_EditedIcon.isNull());
    QVERIFY(!model.m_DeletedIcon.isNull());
    // m_LockIcon must load even though no row here expects it in the header.
    QVERIFY(!model.m_LockIcon.isNull());
    QVERIFY(!model.m_WarningIcon.isNull());
}

void TestBaseTableModel::horizontalHeader()
{
    CellModel model({ "a", "b" }, { 5, 5 }, {});
    model.m_HeaderTexts = QStringList { "Name", "Depth" };
    // The tooltip list may be shorter than the column list; column 1 then has no tooltip.
    model.m_HeaderToolTips = QStringList { "Well name" };
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Depth"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Well name"));
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    // Sections below 0, or at columnCount and beyond, give no data.
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
}

void TestBaseTableModel::clearAndSubmit()
{
    // The four cells make one row of three columns: state 0, then 1, 2 and 3.
    // setDefaultColumnKinds gives each column kind 5.
    CellModel model({ "a", "b", "c" }, {}, { 0, 1, 2, 3 });
    model.setDefaultColumnKinds();
    QCOMPARE(model.m_ColumnKinds, (QList<int> { 5, 5, 5 }));

    // Cell 1 changes from 1 to 9, so the write marks row 0 and the model.
    QVERIFY(model.setData(model.index(0, 0), 9));
    QVERIFY(model.submitChanges());
    QVERIFY(!model.isModified());
    // Submitting keeps the row marks.
    QCOMPARE(model.m_Cells.at(0).toInt(), int(XBaseTableModel::RowEdited));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // clear drops every row with a single model reset but keeps the columns; inserting rows
    // afterwards reports success yet adds none.
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 3);
    QVERIFY(model.insertRows(0, 2));
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestBaseTableModel)
#include "tst_basetablemodel.moc"
