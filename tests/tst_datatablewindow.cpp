/*
 * Tests the table-view dialog and its combo-box delegate against the INI settings file, which init
 * deletes before each test. The dialog tests build a TableViewDialog for a kind name and give it a
 * three-column model through SetModel. Some then close it and read back what it wrote under its
 * versioned group. Others first seed that group with storeValues and check what the constructor
 * and RestoreHeaderState take from it. initTestCase fixes the application version, because every
 * group path begins with it. The delegate tests fill m_Items with text and value pairs, call
 * displayText directly, and drive the combo editor through a real QTableView in EditFixture.
 */
#include "charts/ComboBoxDelegate.h"
#include "charts/TableViewDialog.h"
#include "framework/XDialogSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {
// The group the ctGWQ dialog reads and writes while the version set in initTestCase is current:
// the version, then the dialog's settings group of the form checked in builtWindow.
const QString GroupGWQ = QStringLiteral("4.1.12/Dialogs/TableViewDialog/ctGWQ");

// Two empty rows under three headed columns; the parent owns the model, so a dialog passed as
// parent deletes it with itself.
QStandardItemModel* threeColumnModel(QObject* parent)
{
    auto* model = new QStandardItemModel(2, 3, parent);
    model->setHorizontalHeaderLabels({"Date", "Value", "Method"});
    return model;
}

// Reads straight from the file the dialogs use, so a test sees only what was really written; an
// absent key gives an invalid QVariant, which toInt turns into 0.
QVariant storedValue(const QString& group, const QString& key)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.value(key);
}

// The QSettings object is destroyed at return, which writes the values to the file before a dialog
// constructed next reads them.
void storeValues(const QString& group, const QVariantMap& values)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

// A header state in which column 2 was moved to the front.
QByteArray movedHeaderState(int version)
{
    // Whatever this dialog writes itself goes to its own scratch group, so the only write to
    // GroupGWQ here is the explicit one below.
    TableViewDialog dialog(nullptr, QStringLiteral("scratch"));
    QStandardItemModel* model = threeColumnModel(&dialog);
    dialog.SetModel(model);
    // After the move, logical column 2 sits at visual index 0, which headerStateNeedsVersionFour
    // looks for after a restore.
    dialog.tableView->horizontalHeader()->moveSection(2, 0);
    const QByteArray state = dialog.tableView->horizontalHeader()->saveState();
    // The version is stored beside the state, so a test can offer the same layout under an
    // accepted or a rejected version.
    storeValues(GroupGWQ, {{"HeaderStateVersion", version}, {"DataTableHorizontalHeaderState", state}});
    return state;
}

ComboBoxDelegate* symbolDelegate(QObject* parent)
{
    // m_Items pairs the text shown in the combo with the value stored in the model; here each
    // value is the item's position, 0 to 2.
    auto* delegate = new ComboBoxDelegate(parent);
    const QStringList texts{"None", "Circle", "Square"};
    for (int i = 0; i < texts.size(); ++i)
        delegate->m_Items.append(qMakePair(QVariant(texts.at(i)), QVariant(i)));
    return delegate;
}
} // namespace

class TestDataTableWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void builtWindow();
    void closingSavesSettings_data();
    void closingSavesSettings();
    void placeRestoredOnlyWithAllFourKeys_data();
    void placeRestoredOnlyWithAllFourKeys();
    void headerStateNeedsVersionFour_data();
    void headerStateNeedsVersionFour();
    void kindsKeepTheirOwnWindows();

    void delegateDisplayText_data();
    void delegateDisplayText();
    void delegateEditorEntries();
    void pickCommitsAndCloses();
    void openingEditorDoesNotCommit();
    void valueOutsideListIsKeptWithoutPick();
};

void TestDataTableWindow::initTestCase()
{
    // Part of every versioned group name, so GroupGWQ matches the dialog's group only while this
    // version is set.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
}

void TestDataTableWindow::init()
{
    // With the file gone, no stored place, size or header state survives from an earlier test or
    // data row.
    QFile::remove(XDialogSettings::fileName());
}

void TestDataTableWindow::builtWindow()
{
    TableViewDialog dialog(nullptr, QStringLiteral("ctGWL"));
    // The kind is appended to a fixed prefix to form the settings group, so each kind has its own
    // stored layout.
    QCOMPARE(dialog.m_SettingsGroup, QStringLiteral("Dialogs/TableViewDialog/ctGWL"));
    QVERIFY(qobject_cast<XDialog*>(&dialog));
    // The size used when no place is stored; later tests compare against it to tell that nothing
    // was restored.
    QCOMPARE(dialog.size(), QSize(670, 386));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.label->text(), QStringLiteral("label"));
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&Close"));
    QVERIFY(dialog.buttonOk->isDefault());

    XTableView* view = dialog.tableView;
    // Cells cannot be edited in this dialog, so the delegate tests use a plain QTableView of their
    // own.
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(view->alternatingRowColors());
    QVERIFY(view->isSortingEnabled());
    QVERIFY(view->verticalHeader()->isHidden());
    QVERIFY(view->horizontalHeader()->stretchLastSection());
    QVERIFY(view->horizontalHeader()->sectionsMovable());

    // SetModel also sets the sort indicator to the first column, ascending.
    dialog.SetModel(threeColumnModel(&dialog));
    QCOMPARE(view->model()->columnCount(), 3);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestDataTableWindow::closingSavesSettings_data()
{
    // 0 clicks the Close button, 1 presses Escape and 2 closes the window directly; each path must
    // save.
    QTest::addColumn<int>("how");
    QTest::newRow("close button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("window close box") << 2;
}

void TestDataTableWindow::closingSavesSettings()
{
    QFETCH(int, how);
    TableViewDialog dialog(nullptr, QStringLiteral("ctGWQ"));
    dialog.SetModel(threeColumnModel(&dialog));
    // A moved column makes the saved header state differ from the default one.
    dialog.tableView->horizontalHeader()->moveSection(1, 0);
    dialog.show();
    dialog.resize(500, 300);
    // Waits until the window is on screen, so each close path acts on a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (how == 0)
        dialog.buttonOk->click();
    else if (how == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());

    // Each close writes header version 4, the size, the place and header bytes equal to what the
    // header saves now, moved column included.
    QCOMPARE(storedValue(GroupGWQ, "HeaderStateVersion").toInt(), 4);
    QCOMPARE(storedValue(GroupGWQ, "width").toInt(), 500);
    QCOMPARE(storedValue(GroupGWQ, "height").toInt(), 300);
    QCOMPARE(storedValue(GroupGWQ, "x").toInt(), dialog.x());
    QCOMPARE(storedValue(GroupGWQ, "y").toInt(), dialog.y());
    QCOMPARE(storedValue(GroupGWQ, "DataTableHorizontalHeaderState").toByteArray(),
        dialog.tableView->horizontalHeader()->saveState());
}

void TestDataTableWindow::placeRestoredOnlyWithAllFourKeys_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    // With all four keys present, the stored size and place are applied.
    QTest::newRow("all four") << QVariantMap{{"x", 40}, {"y", 50}, {"width", 400}, {"height", 250}}
                              << QPoint(40, 50) << QSize(400, 250);
    // With height missing, nothing is applied: the default size, and the origin as the place of a
    // window never shown.
    QTest::newRow("height missing") << QVariantMap{{"x", 40}, {"y", 50}, {"width", 400}} << QPoint(0, 0)
                                    << QSize(670, 386);
}

void TestDataTableWindow::placeRestoredOnlyWithAllFourKeys()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    // Stored before construction, because the constructor is what reads the place.
    storeValues(GroupGWQ, stored);
    TableViewDialog dialog(nullptr, QStringLiteral("ctGWQ"));
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.pos(), position);
}

void TestDataTableWindow::headerStateNeedsVersionFour_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("restored");
    // A state stored under version 4 is applied; one stored under version 3 is ignored, and the
    // header keeps its own order.
    QTest::newRow("version 4") << 4 << true;
    QTest::newRow("version 3") << 3 << false;
}

void TestDataTableWindow::headerStateNeedsVersionFour()
{
    QFETCH(int, version);
    QFETCH(bool, restored);
    movedHeaderState(version);

    TableViewDialog dialog(nullptr, QStringLiteral("ctGWQ"));
    dialog.SetModel(threeColumnModel(&dialog));
    // Called after SetModel, so the header has the three sections the stored state was saved with.
    dialog.RestoreHeaderState();
    // When restored, logical column 2 is shown first (visual index 0); when ignored, it stays at
    // visual index 2.
    QCOMPARE(dialog.tableView->horizontalHeader()->visualIndex(2), restored ? 0 : 2);

    // The next close writes the current layout as version 4.
    dialog.show();
    // Even after an ignored version 3 state, this close overwrites both keys, so the next opening
    // accepts the layout.
    dialog.buttonOk->click();
    QCOMPARE(storedValue(GroupGWQ, "HeaderStateVersion").toInt(), 4);
    QCOMPARE(storedValue(GroupGWQ, "DataTableHorizontalHeaderState").toByteArray(),
        dialog.tableView->horizontalHeader()->saveState());
}

void TestDataTableWindow::kindsKeepTheirOwnWindows()
{
    {
        // The inner block destroys this dialog before the two below are built, so they read only
        // what its close wrote.
        TableViewDialog gwq(nullptr, QStringLiteral("ctGWQ"));
        gwq.show();
        // 420 by 260 differs from the default size, so a restore shows.
        gwq.resize(420, 260);
        gwq.buttonOk->click();
    }
    TableViewDialog sameKind(nullptr, QStringLiteral("ctGWQ"));
    // Another kind uses another group, so it opens at the default size although ctGWQ has a stored
    // one.
    TableViewDialog otherKind(nullptr, QStringLiteral("ctSWQ"));
    QCOMPARE(sameKind.size(), QSize(420, 260));
    QCOMPARE(otherKind.size(), QSize(670, 386));
}

void TestDataTableWindow::delegateDisplayText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // displayText takes the value as a position in m_Items and returns that item's text.
    QTest::newRow("first") << QVariant(0) << "None";
    QTest::newRow("last") << QVariant(2) << "Square";
    // A string that converts to an integer is used as that position.
    QTest::newRow("text holding a position") << QVariant("1") << "Circle";
    // Positions 3 and -1 fall outside the three items and give an empty text, as does a string
    // that is no number.
    QTest::newRow("one past the end") << QVariant(3) << "";
    QTest::newRow("negative") << QVariant(-1) << "";
    QTest::newRow("not a number") << QVariant("abc") << "";
}

void TestDataTableWindow::delegateDisplayText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    ComboBoxDelegate* delegate = symbolDelegate(this);
    QCOMPARE(delegate->displayText(value, QLocale::c()), text);
    // The delegate is parented to the test object, so it is deleted here rather than kept until
    // the test object goes.
    delete delegate;
}

void TestDataTableWindow::delegateEditorEntries()
{
    ComboBoxDelegate delegate;
    delegate.m_Items = {qMakePair(QVariant("Solid"), QVariant(0)), qMakePair(QVariant("Dash"), QVariant(1))};
    QWidget parent;
    // No editor is tracked until createEditor runs.
    QVERIFY(!delegate.m_Editor);
    // The editor is built even for a default option and an invalid index; its entries come from
    // m_Items.
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex());
    auto* combo = qobject_cast<QComboBox*>(editor);
    QVERIFY(combo);
    // The delegate keeps a pointer to the editor it made.
    QCOMPARE(delegate.m_Editor.data(), combo);
    QCOMPARE(combo->count(), 2);
    // Each entry shows the pair's first member as text and keeps the second under Qt::UserRole.
    QCOMPARE(combo->itemText(1), QStringLiteral("Dash"));
    QCOMPARE(combo->itemData(1, Qt::UserRole), QVariant(1));
    // Entries report a size hint of 100 by 20, and the combo is held at a fixed height of 24.
    QCOMPARE(combo->model()->index(1, 0).data(Qt::SizeHintRole).toSize(), QSize(100, 20));
    QCOMPARE(combo->minimumHeight(), 24);
    QCOMPARE(combo->maximumHeight(), 24);
}

namespace {
// One editable cell in a shown QTableView whose first column uses the delegate with None, Circle
// and Square for 0 to 2.
struct EditFixture
{
    EditFixture(int value)
    {
        // setItem creates row 0 and column 0; without it the model has no cell to write the value
        // into.
        model.setItem(0, 0, new QStandardItem());
        model.setData(model.index(0, 0), value, Qt::EditRole);
        view.setModel(&model);
        // The view is the delegate's parent and so deletes it, since setItemDelegateForColumn does
        // not take ownership.
        view.setItemDelegateForColumn(0, symbolDelegate(&view));
        view.show();
    }
    ComboBoxDelegate* delegate() { return static_cast<ComboBoxDelegate*>(view.itemDelegateForColumn(0)); }
    QComboBox* openEditor()
    {
        // Opens the delegate's editor as a child of the view, where findChild can reach it.
        view.edit(model.index(0, 0));
        return view.findChild<QComboBox*>();
    }
    // The view hides an editor when it closes it and deletes it later.
    bool editing()
    {
        const auto* combo = view.findChild<QComboBox*>();
        return combo && combo->isVisible();
    }
    QStandardItemModel model;
    QTableView view;
};
} // namespace

void TestDataTableWindow::pickCommitsAndCloses()
{
    EditFixture fixture(0);
    QComboBox* combo = fixture.openEditor();
    QVERIFY(combo);
    QVERIFY(fixture.editing());
    // Picking an entry writes its value at once and closes the editor, without leaving the cell.
    combo->setCurrentIndex(2);
    QCOMPARE(fixture.model.data(fixture.model.index(0, 0), Qt::EditRole), QVariant(2));
    QVERIFY(!fixture.editing());
    // Value 2 maps back to the text of the entry that was picked.
    QCOMPARE(fixture.delegate()->displayText(2, QLocale::c()), QStringLiteral("Square"));
}

void TestDataTableWindow::openingEditorDoesNotCommit()
{
    EditFixture fixture(2);
    QComboBox* combo = fixture.openEditor();
    QVERIFY(combo);
    // The editor opens on the entry whose value the cell holds, 2 here.
    QCOMPARE(combo->currentIndex(), 2);
    // Setting the combo's first entry while opening must not commit and close, or editing would
    // end at once.
    QVERIFY(fixture.editing());
    // A real change from 2 to 1 then commits 1.
    combo->setCurrentIndex(1);
    QCOMPARE(fixture.model.data(fixture.model.index(0, 0), Qt::EditRole), QVariant(1));
    QVERIFY(!fixture.editing());
}

void TestDataTableWindow::valueOutsideListIsKeptWithoutPick()
{
    // 7 matches no entry among the values 0 to 2.
    EditFixture fixture(7);
    QCOMPARE(fixture.view.model()->index(0, 0).data().toInt(), 7);
    QComboBox* combo = fixture.openEditor();
    QVERIFY(combo);
    // No entry is chosen, and the combo shows no text.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    // Leaving the editor without a pick commits nothing.
    fixture.delegate()->setModelData(combo, &fixture.model, fixture.model.index(0, 0));
    QCOMPARE(fixture.model.data(fixture.model.index(0, 0), Qt::EditRole), QVariant(7));
    // A pick from the blank state still commits its value, 0 here.
    combo->setCurrentIndex(0);
    QCOMPARE(fixture.model.data(fixture.model.index(0, 0), Qt::EditRole), QVariant(0));
}

QTEST_MAIN(TestDataTableWindow)
#include "tst_datatablewindow.moc"
