/*
 * Tests the table helpers: how QInt32Item maps its roles, edits its check box and sorts;
 * XTableView's default row height, current-change signal and header-click sorting; XTableWidget's
 * icon placement; and how SingleRowBackgroundDelegate paints compared with a plain
 * QStyledItemDelegate. Two helpers feed these tests. numberModel builds a two-column model of
 * numbers and labels. renderCell paints one red cell in a styled table and crops the grab to that
 * cell. Every slot builds its own widgets locally, so no state carries from one test to the next.
 */
#include "charts/QInt32Item.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/XTableWidget.h"
#include "framework/XTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

namespace {
// Subclassed only to make the protected viewOptions callable, so the test can read the item style
// options XTableWidget sets up.
class ProbeTableWidget : public XTableWidget
{
public:
    using XTableWidget::viewOptions;
};

// Builds a values.size() by 2 model owned by parent. Column 0 holds each value as an int and
// column 1 the label "row N". For {3, 1, 2}, row 1 reads 1 and "row 1".
QStandardItemModel* numberModel(QObject* parent, const QList<int>& values)
{
    auto* model = new QStandardItemModel(values.size(), 2, parent);
    for (int r = 0; r < values.size(); ++r) {
        model->setData(model->index(r, 0), values.at(r));
        model->setData(model->index(r, 1), QStringLiteral("row %1").arg(r));
    }
    // The parent owns the model, so callers pass the view as parent and never delete the model
    // themselves.
    return model;
}

// The control tables' look: a translucent selection over the row colours.
QImage renderCell(QAbstractItemDelegate* delegate, bool selected)
{
    // A fresh table on each call, so the plain delegate and the tested one paint under the same
    // style sheet, sizes and items.
    QTableWidget table(2, 2);
    table.setStyleSheet(QStringLiteral(
        "selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
    table.setItemDelegate(delegate);
    // Only cell (0,1) gets a red background. The grab is cropped to this item, so pixel checks see
    // either the row colour or the selection drawn over it.
    auto* item = new QTableWidgetItem(QStringLiteral("W"));
    item->setBackground(QColor(255, 0, 0));
    table.setItem(0, 1, item);
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("plain")));
    // A fixed column width and table size give the crop the same size in both renders, so QCOMPARE
    // of whole images can match.
    table.setColumnWidth(1, 120);
    table.resize(300, 150);
    // In the default selection mode setCurrentCell also selects the cell. clearSelection leaves
    // nothing selected, so the unselected render shows only background painting.
    if (selected)
        table.setCurrentCell(0, 1);
    else
        table.clearSelection();
    table.show();
    QImage image = table.grab().toImage();
    // visualItemRect is in viewport coordinates while the grab covers the whole table, so the rect
    // is shifted by the viewport's offset inside the frame and headers before cropping.
    const QRect r = table.visualItemRect(item).translated(table.viewport()->pos());
    return image.copy(r);
}
} // namespace

class TestTableWidgets : public QObject
{
    Q_OBJECT
private slots:
    void int32ItemRoles_data();
    void int32ItemRoles();
    void int32ItemSetData();
    void int32ItemCheckBoxInTable();
    void int32ItemSortsUncheckedFirst();

    void tableViewRowHeight();
    void tableViewCurrentChange();
    void tableViewSortsOnHeaderClick();

    void tableWidgetCentresIcons();

    void backgroundDelegate();
};

void TestTableWidgets::int32ItemRoles_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("checkState");

    // A value above 0 counts as checked, so 0 and -3 both give Unchecked. With no text, a checked
    // item displays a single space and an unchecked one displays nothing. A non-empty text
    // replaces the display but leaves the check state alone.
    QTest::newRow("checked, no text") << 5 << "" << " " << int(Qt::Checked);
    QTest::newRow("unchecked, no text") << 0 << "" << "" << int(Qt::Unchecked);
    QTest::newRow("negative, no text") << -3 << "" << "" << int(Qt::Unchecked);
    QTest::newRow("text wins over value 0") << 0 << "Yes" << "Yes" << int(Qt::Unchecked);
    QTest::newRow("text wins over value 7") << 7 << "Yes" << "Yes" << int(Qt::Checked);
}

void TestTableWidgets::int32ItemRoles()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, display);
    QFETCH(int, checkState);

    // Whatever the text, the edit role carries the raw value, and the item reports the base
    // QTableWidgetItem type.
    QInt32Item item(value, text);
    QCOMPARE(item.data(Qt::DisplayRole).toString(), display);
    QCOMPARE(item.data(Qt::EditRole).toInt(), value);
    QCOMPARE(item.data(Qt::CheckStateRole).toInt(), checkState);
    QCOMPARE(item.type(), int(QTableWidgetItem::Type));
}

void TestTableWidgets::int32ItemSetData()
{
    QInt32Item item(5, QString());
    // Setting the check state rewrites the value: Unchecked stores 0 and Checked stores 1, not the
    // original 5. An edit with the string "12" reads back as the int 12.
    item.setData(Qt::CheckStateRole, Qt::Unchecked);
    QCOMPARE(item.data(Qt::EditRole).toInt(), 0);
    item.setData(Qt::CheckStateRole, Qt::Checked);
    QCOMPARE(item.data(Qt::EditRole).toInt(), 1);
    item.setData(Qt::EditRole, QStringLiteral("12"));
    QCOMPARE(item.data(Qt::EditRole).toInt(), 12);

    // Once a text is given, setText does not replace it: both the display and text() keep "Shown".
    QInt32Item named(1, QStringLiteral("Shown"));
    named.setText(QStringLiteral("Other"));
    QCOMPARE(named.data(Qt::DisplayRole).toString(), QStringLiteral("Shown"));
    QCOMPARE(named.text(), QStringLiteral("Shown"));

    // None of the styling setters leaves a value behind. Each of these roles, and DecorationRole
    // as well, reads back invalid, and the failure message prints the role number.
    named.setFont(QFont(QStringLiteral("Serif"), 20));
    named.setForeground(Qt::red);
    named.setBackground(Qt::blue);
    named.setTextAlignment(Qt::AlignRight);
    named.setToolTip(QStringLiteral("tip"));
    for (int role : {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::TextAlignmentRole, Qt::ToolTipRole,
             Qt::DecorationRole})
        QVERIFY2(!named.data(role).isValid(), qPrintable(QString::number(role)));
}

void TestTableWidgets::int32ItemCheckBoxInTable()
{
    QTableWidget table(1, 2);
    auto* item = new QInt32Item(5, QString());
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    table.setItem(0, 0, item);
    QSignalSpy changed(&table, &QTableWidget::cellChanged);
    int itemChanges = 0;
    connect(&table, &QTableWidget::itemChanged, this, [&itemChanges]() { ++itemChanges; });

    // What the view does when the check box is clicked.
    QVERIFY(table.model()->setData(table.model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    // A check-state write through the model lands in the item's value. It must raise cellChanged
    // for row 0 once and itemChanged once.
    QCOMPARE(item->data(Qt::EditRole).toInt(), 0);
    QCOMPARE(item->checkState(), Qt::Unchecked);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toInt(), 0);
    QCOMPARE(itemChanges, 1);
}

void TestTableWidgets::int32ItemSortsUncheckedFirst()
{
    QTableWidget table(4, 2);
    // Of 5, 0, 3, 0, the two zeros (unchecked) must sort first. The order of the two positive
    // values is not checked.
    const QList<int> values{5, 0, 3, 0};
    for (int r = 0; r < values.size(); ++r) {
        table.setItem(r, 0, new QInt32Item(values.at(r), QString()));
        table.setItem(r, 1, new QTableWidgetItem(QString::number(r)));
    }
    table.sortItems(0, Qt::AscendingOrder);
    QList<int> sorted;
    for (int r = 0; r < 4; ++r)
        sorted << table.item(r, 0)->data(Qt::EditRole).toInt();
    QCOMPARE(sorted.mid(0, 2), (QList<int>{0, 0}));
    QVERIFY(sorted.at(2) > 0 && sorted.at(3) > 0);
}

void TestTableWidgets::tableViewRowHeight()
{
    // Rows are 20 pixels high by default, and setRowHeight on one row leaves the other rows at 20.
    XTableView view;
    view.setModel(numberModel(&view, {1, 2, 3}));
    QCOMPARE(view.rowHeight(0), 20);
    view.setRowHeight(1, 33);
    QCOMPARE(view.rowHeight(1), 33);
    QCOMPARE(view.rowHeight(2), 20);
}

void TestTableWidgets::tableViewCurrentChange()
{
    XTableView view;
    QAbstractItemModel* model = numberModel(&view, {1, 2, 3});
    view.setModel(model);
    QSignalSpy spy(&view, &XTableView::currentChangedSignal);

    // Setting the first current index must raise no currentChangedSignal.
    view.setCurrentIndex(model->index(0, 0));
    QCOMPARE(spy.size(), 0);

    // The queued call is posted before the change and must already have run when the signal
    // arrives. The spy also holds the signal as soon as setCurrentIndex returns. So the view lets
    // pending events run before emitting, yet still emits within the call, passing (current,
    // previous).
    bool pendingRan = false;
    bool pendingRanBeforeSignal = false;
    connect(&view, &XTableView::currentChangedSignal, this, [&]() { pendingRanBeforeSignal = pendingRan; });
    QMetaObject::invokeMethod(this, [&]() { pendingRan = true; }, Qt::QueuedConnection);
    view.setCurrentIndex(model->index(2, 1));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex(), model->index(2, 1));
    QCOMPARE(spy.first().at(1).toModelIndex(), model->index(0, 0));
    QVERIFY(pendingRanBeforeSignal);
    QCOMPARE(view.currentIndex(), model->index(2, 1));
}

void TestTableWidgets::tableViewSortsOnHeaderClick()
{
    XTableView view;
    QStandardItemModel* model = numberModel(&view, {3, 1, 2});
    view.setModel(model);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QHeaderView* header = view.horizontalHeader();
    // A point 10 pixels into section 0, halfway down the header, in header viewport coordinates.
    const QPoint section(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // Each click sorts in the order the header's indicator shows after it.
    for (int click = 0; click < 2; ++click) {
        // The starting direction is not fixed. The expected order is taken from the indicator
        // after each click, so two clicks cover both directions whichever comes first.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section);
        QList<int> order;
        for (int r = 0; r < 3; ++r)
            order << model->index(r, 0).data().toInt();
        QCOMPARE(order,
            header->sortIndicatorOrder() == Qt::AscendingOrder ? (QList<int>{1, 2, 3}) : (QList<int>{3, 2, 1}));
    }
}

void TestTableWidgets::tableWidgetCentresIcons()
{
    // Icons must be centred both ways and placed above the text.
    ProbeTableWidget table;
    const QStyleOptionViewItem options = table.viewOptions();
    QCOMPARE(options.decorationAlignment, Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(options.decorationPosition, QStyleOptionViewItem::Top);
}

void TestTableWidgets::backgroundDelegate()
{
    // Not selected: painted exactly as by the plain delegate.
    QImage plain = renderCell(new QStyledItemDelegate, false);
    // Unselected, the tested delegate must give an image identical to QStyledItemDelegate's.
    QImage ours = renderCell(new SingleRowBackgroundDelegate, false);
    QCOMPARE(ours, plain);

    // Selected: the translucent selection replaces the plain delegate's
    // background; ours keeps the row colour under it.
    plain = renderCell(new QStyledItemDelegate, true);
    ours = renderCell(new SingleRowBackgroundDelegate, true);
    // Samples 3 pixels in from the cell's right edge at half height. The tested delegate must
    // still show strong red there, while the plain one shows high green, so the red row colour is
    // gone under its selection.
    const QColor plainPixel = plain.pixelColor(plain.width() - 3, plain.height() / 2);
    const QColor ourPixel = ours.pixelColor(ours.width() - 3, ours.height() / 2);
    QVERIFY2(ourPixel.red() > 200 && ourPixel.green() < 60 && ourPixel.blue() < 60,
        qPrintable(ourPixel.name()));
    QVERIFY2(plainPixel.green() > 150, qPrintable(plainPixel.name()));
}

// QTEST_MAIN creates the QApplication that widget tests need. The moc include is needed because
// the Q_OBJECT test class is declared in this .cpp.
QTEST_MAIN(TestTableWidgets)
#include "tst_tablewidgets.moc"
