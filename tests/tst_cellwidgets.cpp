/*
 * Tests the widgets placed in QTableWidget cells. These are the XColorPicker colour cell, the
 * ColorCellDelegate swatch that must draw and edit like it, the XSliderControl slider with its LCD
 * read-out, and the colour-ramp buttons XColorPushButton and XColorPushButton2. ColorTable and
 * SwatchTable build the two kinds of colour table, layOut sizes them alike, and shownCell grabs a
 * cell's pixels so the two can be compared. Most checks watch the table's cellChanged and
 * cellClicked signals through QSignalSpy and turn them into row and column pairs with cells. A
 * PromptRecorder answers the colour dialog where a test opens it.
 */
#include "charts/ColorCellDelegate.h"
#include "charts/XColorPicker.h"
#include "charts/XColorPushButton.h"
#include "charts/XColorPushButton2.h"
#include "charts/XSlider.h"
#include "charts/XSliderControl.h"
#include "platform/QtColorPicker.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QFrame>
#include <QLCDNumber>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

namespace {
using Cell = QPair<int, int>;

// Turns each recorded emission's first two arguments, row then column, into a pair, in emission
// order, so a whole spy can be compared with one list.
QList<Cell> cells(const QSignalSpy& spy)
{
    QList<Cell> result;
    for (const QList<QVariant>& args : spy)
        result << Cell(args.at(0).toInt(), args.at(1).toInt());
    return result;
}

// A table of wells: names in column 0, colour cells in column 1.
struct ColorTable {
    // Starts with three rows, but the constructor sets the row count to the number of names.
    QTableWidget table{3, 2};
    // Kept in construction order, so an index still finds a well's picker after the table's rows
    // move.
    QList<XColorPicker*> pickers;

    explicit ColorTable(const QStringList& names)
    {
        table.setRowCount(names.size());
        for (int r = 0; r < names.size(); ++r) {
            table.setItem(r, 0, new QTableWidgetItem(names.at(r)));
            // Each picker is told its row and column 1, the cell it reports changes and clicks
            // for, and is then handed to the table as that cell's widget.
            auto* picker = new XColorPicker(&table, r, 1);
            table.setCellWidget(r, 1, picker);
            pickers << picker;
        }
    }
};

// The same table with colour items in column 1, drawn and edited through the colour-cell delegate.
struct SwatchTable {
    QTableWidget table{0, 2};

    explicit SwatchTable(const QList<QColor>& colors)
    {
        // The delegate is parented to the table and draws column 1 only; the colour lives in the
        // item under ColorRole.
        table.setItemDelegateForColumn(1, new ColorCellDelegate(&table));
        table.setRowCount(colors.size());
        for (int r = 0; r < colors.size(); ++r) {
            table.setItem(r, 0, new QTableWidgetItem(QStringLiteral("W-%1").arg(r)));
            auto* item = new QTableWidgetItem;
            item->setData(ColorCellDelegate::ColorRole, colors.at(r));
            table.setItem(r, 1, item);
        }
    }
    QModelIndex cell(int row) const { return table.model()->index(row, 1); }
    // Reads through the delegate's own accessor rather than the item directly.
    QColor color(int row) const { return ColorCellDelegate::color(cell(row)); }
};

// Both kinds of table laid out alike: the control tables' column width and row height, and their
// translucent selection when asked.
void layOut(QTableWidget& table, bool styled)
{
    // Gives both tables the same size, column width and row height, so the grabbed cells match in
    // size and can be compared pixel for pixel.
    table.resize(240, 140);
    table.setColumnWidth(1, 70);
    for (int r = 0; r < table.rowCount(); ++r)
        table.setRowHeight(r, 26);
    if (styled)
        table.setStyleSheet(QStringLiteral("selection-background-color: rgba(128, 128, 128, 40); selection-color: black; "));
}

// The pixels of the table's cell as shown on screen (the cell widget there included).
QImage shownCell(QTableWidget& table, int row, int column, bool selected)
{
    table.show();
    // A null image tells the caller the window never appeared; callers check for it.
    if (!QTest::qWaitForWindowExposed(&table))
        return QImage();
    if (selected)
        table.selectRow(row);
    const QImage image = table.viewport()->grab(table.visualRect(table.model()->index(row, column))).toImage();
    // Hidden again so that the next table shown is the one exposed.
    table.hide();
    return image;
}

QMenu* shownPopup()
{
    const auto popup = []() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    // Waits up to 2000 ms for a QMenu to become the active popup, and returns nullptr if none
    // shows.
    return QTest::qWaitFor([&]() { return popup() != nullptr; }, 2000) ? popup() : nullptr;
}

QToolButton* popupSwatch(QMenu* popup, const QString& name)
{
    for (QToolButton* swatch : popup->findChildren<QToolButton*>()) {
        // Popup swatches are found by their tool tip, the colour's name such as "Red".
        if (swatch->toolTip() == name)
            return swatch;
    }
    return nullptr;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    // The changing button is always the left one. buttons is what stays held after the event, so a
    // release passes Qt::NoButton. sendEvent delivers the event at once, without the event loop.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QImage rampImage(const QFrame* swatch)
{
    // The ramp is drawn as the background brush's texture; a brush without one gives a null image.
    return swatch->palette().brush(swatch->backgroundRole()).textureImage();
}
} // namespace

class TestCellWidgets : public QObject
{
    Q_OBJECT
private slots:
    void colorCellReportsChanges();
    void colorCellReportsClicks();
    void colorEditReachesRowAfterRowsMoved_data();
    void colorEditReachesRowAfterRowsMoved();
    void swatchCellLooksLikePickerCell_data();
    void swatchCellLooksLikePickerCell();
    void swatchCellClickOpensPicker_data();
    void swatchCellClickOpensPicker();
    void swatchCellFollowsItsItem();
    void swatchCellNamesItsColour_data();
    void swatchCellNamesItsColour();

    void sliderReadOutDigits_data();
    void sliderReadOutDigits();
    void sliderDragReportsOnRelease();
    void sliderKeyboardOnlyMoves();
    void sliderValueAndEnabling();

    void rampBands_data();
    void rampBands();
    void rampWithoutBands();
    void shapefileSwatch_data();
    void shapefileSwatch();
    void rampButtonsAskForColours();
};

void TestCellWidgets::colorCellReportsChanges()
{
    ColorTable t({"a", "b", "c"});
    XColorPicker* picker = t.pickers.at(1);
    // Set before the spy exists, so this first colour is not counted.
    picker->setColor(Qt::blue);
    QSignalSpy changed(&t.table, &QTableWidget::cellChanged);

    // Setting the same colour again, or an invalid colour, must not be reported.
    picker->setColor(Qt::blue);
    picker->setColor(QColor());
    QCOMPARE(changed.size(), 0);

    picker->setColor(QColor(10, 20, 30));
    // A real change is reported as the picker's own cell, row 1 and column 1.
    QCOMPARE(cells(changed), QList<Cell>{Cell(1, 1)});
    QCOMPARE(picker->m_Picker->currentColor(), QColor(10, 20, 30));
}

void TestCellWidgets::colorCellReportsClicks()
{
    ColorTable t({"a", "b"});
    QSignalSpy clicked(&t.table, &QTableWidget::cellClicked);
    t.pickers.at(1)->m_Picker->click();
    QCOMPARE(cells(clicked), QList<Cell>{Cell(1, 1)});
    // Clicking the button opens the popup; it is closed here so it does not stay open into the
    // next test.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestCellWidgets::colorEditReachesRowAfterRowsMoved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("well");
    QTest::addColumn<int>("row");

    // Sort: W-3 is renamed W-0 and sorted to row 0. Remove: dropping W-9 moves W-2 from row 2 to
    // row 1. Insert: a new first row moves W-1 from row 1 to row 2.
    QTest::newRow("sorted ascending") << "sort" << "W-3" << 0;
    QTest::newRow("first row removed") << "remove" << "W-2" << 1;
    QTest::newRow("row inserted above") << "insert" << "W-1" << 2;
}

void TestCellWidgets::colorEditReachesRowAfterRowsMoved()
{
    QFETCH(QString, change);
    QFETCH(QString, well);
    QFETCH(int, row);

    ColorTable t({"W-9", "W-1", "W-2", "W-3"});
    t.pickers.first()->setColor(Qt::black);
    // Picked by its original name's index, since pickers keeps construction order.
    XColorPicker* picker = t.pickers.at(QStringList({"W-9", "W-1", "W-2", "W-3"}).indexOf(well));
    // Made black first so the switch to red is a real change and is reported.
    picker->setColor(Qt::black);
    if (change == QLatin1String("sort")) {
        t.table.item(3, 0)->setText(QStringLiteral("W-0"));
        t.table.sortItems(0, Qt::AscendingOrder);
    } else if (change == QLatin1String("remove")) {
        t.table.removeRow(0);
    } else {
        t.table.insertRow(0);
    }

    // The owner's handler reads the edited well from the row it is told.
    QString editedWell;
    // Fails if the reported cell does not hold this picker, that is, if the picker reports a stale
    // row.
    connect(&t.table, &QTableWidget::cellChanged, &t.table, [&](int r, int c) {
        QCOMPARE(t.table.cellWidget(r, c), picker);
        editedWell = t.table.item(r, 0)->text();
    });
    QSignalSpy changed(&t.table, &QTableWidget::cellChanged);
    picker->setColor(Qt::red);
    QCOMPARE(cells(changed), QList<Cell>{Cell(row, 1)});
    QCOMPARE(editedWell, t.table.item(row, 0)->text());
    // The picker's stored row is expected to follow the move too.
    QCOMPARE(picker->m_Row, row);
}

void TestCellWidgets::swatchCellLooksLikePickerCell_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("selected");

    QTest::newRow("listed colour") << QColor(Qt::blue) << false << false;
    QTest::newRow("own colour") << QColor(12, 34, 56) << false << false;
    QTest::newRow("control table's style") << QColor(Qt::darkYellow) << true << false;
    QTest::newRow("selected row") << QColor(Qt::red) << true << true;
}

void TestCellWidgets::swatchCellLooksLikePickerCell()
{
    QFETCH(QColor, color);
    QFETCH(bool, styled);
    QFETCH(bool, selected);

    ColorTable pickers({"W-0", "W-1"});
    if (color.isValid())
        pickers.pickers.at(1)->setColor(color);
    layOut(pickers.table, styled);
    // Row 1 of both tables holds the same colour; row 0 only fills the table.
    SwatchTable swatches({Qt::white, color});
    layOut(swatches.table, styled);

    const QImage expected = shownCell(pickers.table, 1, 1, selected);
    QVERIFY(!expected.isNull());
    // The swatch cell must match the picker cell pixel for pixel, with and without the style and
    // the selection.
    QCOMPARE(shownCell(swatches.table, 1, 1, selected), expected);
}

void TestCellWidgets::swatchCellClickOpensPicker_data()
{
    QTest::addColumn<QString>("choice");   // a swatch of the popup by name, "More..." or none (closed)
    QTest::addColumn<QColor>("answer");    // the colour dialog's answer; invalid: cancelled
    QTest::addColumn<QColor>("shown");

    QTest::newRow("listed colour") << "Red" << QColor() << QColor(Qt::red);
    QTest::newRow("the cell's colour") << "Blue" << QColor() << QColor(Qt::blue);
    QTest::newRow("free colour") << "More..." << QColor(12, 34, 56) << QColor(12, 34, 56);
    QTest::newRow("colour dialog cancelled") << "More..." << QColor() << QColor(Qt::blue);
    // Red changes the cell. Choosing Blue (the cell's own colour), cancelling the dialog or
    // closing the popup all leave the cell blue and report nothing.
    QTest::newRow("popup closed") << "" << QColor() << QColor(Qt::blue);
}

void TestCellWidgets::swatchCellClickOpensPicker()
{
    QFETCH(QString, choice);
    QFETCH(QColor, answer);
    QFETCH(QColor, shown);

    PromptRecorder prompts;
    if (answer.isValid())
        prompts.colorAnswers.enqueue(answer);
    SwatchTable t({Qt::black, Qt::blue, Qt::green});
    layOut(t.table, true);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    // The current cell is set elsewhere first, so the test can show the click does not move it.
    t.table.setCurrentCell(0, 0);
    QSignalSpy clicked(&t.table, &QTableWidget::cellClicked);
    QSignalSpy changed(&t.table, &QTableWidget::cellChanged);

    // As the picker's button: the click is reported as a click on the cell, and the press neither
    // selects the row nor moves the current cell.
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, Qt::NoModifier, t.table.visualRect(t.cell(1)).center());
    QCOMPARE(cells(clicked), QList<Cell>{Cell(1, 1)});
    QCOMPARE(t.table.currentRow(), 0);
    QMenu* popup = shownPopup();
    QVERIFY(popup);
    // The editor is expected to be a QtColorPicker opened over the clicked cell, with the cell's
    // geometry and colour.
    auto* editor = qobject_cast<QtColorPicker*>(t.table.indexWidget(t.cell(1)));
    QVERIFY(editor);
    QCOMPARE(editor->currentColor(), QColor(Qt::blue));
    QCOMPARE(editor->geometry(), t.table.visualRect(t.cell(1)));

    if (choice.isEmpty()) {
        popup->close();
    } else if (choice == QLatin1String("More...")) {
        // The first push button found in the popup is used as "More...".
        QPushButton* more = popup->findChild<QPushButton*>();
        QVERIFY(more);
        more->click();
        QCOMPARE(prompts.colorRequests.size(), 1);
        // The dialog is asked once, starting from the cell's colour.
        QCOMPARE(prompts.colorRequests.first().initial, QColor(Qt::blue));
    } else {
        QToolButton* swatch = popupSwatch(popup, choice);
        QVERIFY(swatch);
        swatch->click();
    }

    QCOMPARE(t.color(1), shown);
    // A change is reported only when the shown colour differs from the cell's first colour, blue.
    QCOMPARE(cells(changed), shown == QColor(Qt::blue) ? QList<Cell>() : QList<Cell>{Cell(1, 1)});
    // The neighbouring rows must keep their colours.
    QCOMPARE(t.color(0), QColor(Qt::black));
    QCOMPARE(t.color(2), QColor(Qt::green));
    // A chosen colour closes the editor; the cell is drawn again.
    if (!changed.isEmpty())
        QVERIFY(!t.table.indexWidget(t.cell(1)));
}

void TestCellWidgets::swatchCellFollowsItsItem()
{
    // An open picker shows a colour its owner sets on the item meanwhile, and leaving the cell then
    // does not write the picker's old colour back.
    SwatchTable t({Qt::black, Qt::blue});
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, Qt::NoModifier, t.table.visualRect(t.cell(1)).center());
    QMenu* popup = shownPopup();
    QVERIFY(popup);
    // Closing the popup leaves the editor open over the cell.
    popup->close();
    auto* editor = qobject_cast<QtColorPicker*>(t.table.indexWidget(t.cell(1)));
    QVERIFY(editor);

    QSignalSpy changed(&t.table, &QTableWidget::cellChanged);
    // Signals are blocked so the owner's own change is not counted as an edit.
    t.table.blockSignals(true);
    t.table.item(1, 1)->setData(ColorCellDelegate::ColorRole, QColor(Qt::magenta));
    t.table.blockSignals(false);
    QCOMPARE(editor->currentColor(), QColor(Qt::magenta));
    // Moving the current cell and the focus away closes the editor; QTRY_VERIFY waits for that.
    t.table.setCurrentCell(0, 0);
    t.table.setFocus();
    QTRY_VERIFY(!t.table.indexWidget(t.cell(1)));
    QCOMPARE(t.color(1), QColor(Qt::magenta));
    // Magenta stays and no edit is reported, so the picker's old blue was not written back.
    QCOMPARE(changed.size(), 0);
}

void TestCellWidgets::swatchCellNamesItsColour_data()
{
    QTest::addColumn<QColor>("color");
    QTest::newRow("listed colour") << QColor(Qt::darkCyan);
    QTest::newRow("own colour") << QColor(12, 34, 56);
}

void TestCellWidgets::swatchCellNamesItsColour()
{
    // The tool tip the picker widget gave its cell.
    QFETCH(QColor, color);
    ColorTable pickers({"W-0"});
    pickers.pickers.first()->setColor(color);
    SwatchTable t({color});
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    const QRect cell = t.table.visualRect(t.cell(0));
    // A tool tip request sent straight to the viewport at the cell's centre.
    QHelpEvent tip(QEvent::ToolTip, cell.center(), t.table.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(t.table.viewport(), &tip);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), pickers.pickers.first()->m_Picker->toolTip());
    // Hidden so the tool tip does not carry into the next test.
    QToolTip::hideText();
}

void TestCellWidgets::sliderReadOutDigits_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("digits");
    // Expected digits: the decimal length of the maximum, such as 3 for 255 and 2 for 10, and at
    // least 1 when the maximum is 0 or negative.
    QTest::newRow("100") << 100 << 3;
    QTest::newRow("255") << 255 << 3;
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("0 (undefined logarithm)") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
}

void TestCellWidgets::sliderReadOutDigits()
{
    QFETCH(int, maximum);
    QFETCH(int, digits);
    QTableWidget table(1, 2);
    // The arguments, as this file uses them, are table, row, column, minimum, maximum and value.
    // qMin keeps the minimum at or below a negative maximum.
    XSliderControl control(&table, 0, 1, qMin(0, maximum), maximum, maximum);
    QCOMPARE(control.m_LCD->digitCount(), digits);
    QCOMPARE(control.m_LCD->intValue(), maximum);
}

void TestCellWidgets::sliderDragReportsOnRelease()
{
    QTableWidget table(8, 2);
    auto* control = new XSliderControl(&table, 5, 1, 0, 100, 0);
    table.setCellWidget(5, 1, control);
    // A wide control gives the drag room to move the handle several steps.
    control->resize(300, control->sizeHint().height());
    table.resize(500, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QSignalSpy moved(control, &XSliderControl::sliderMoved);
    QSignalSpy valueChanged(control, &XSliderControl::valueChanged);
    QSignalSpy changed(&table, &QTableWidget::cellChanged);

    XSlider* slider = control->m_Slider;
    // The option is filled from the slider's own state, so the style returns the handle rectangle
    // the slider uses. The press then lands on the handle and starts a drag.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    QPoint pos = handle.center();
    sendMouse(slider, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    // Six moves, each a tenth of the slider's width.
    for (int i = 0; i < 6; ++i) {
        pos.rx() += slider->width() / 10;
        sendMouse(slider, QEvent::MouseMove, pos, Qt::LeftButton);
    }
    // During the drag the handle and the LCD follow, but the cell reports nothing.
    QVERIFY(moved.size() >= 3);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(moved.last().first().toInt(), slider->value());
    QCOMPARE(control->m_LCD->intValue(), slider->value());

    // Releasing with no buttons held ends the drag, giving one valueChanged and one cellChanged
    // for row 5, column 1.
    sendMouse(slider, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    QCOMPARE(valueChanged.size(), 1);
    QCOMPARE(valueChanged.first().first().toInt(), slider->value());
    QCOMPARE(cells(changed), QList<Cell>{Cell(5, 1)});
    QVERIFY(slider->value() > 0);
}

void TestCellWidgets::sliderKeyboardOnlyMoves()
{
    QTableWidget table(1, 2);
    XSliderControl control(&table, 0, 1, 0, 100, 50);
    QSignalSpy moved(&control, &XSliderControl::sliderMoved);
    QSignalSpy changed(&table, &QTableWidget::cellChanged);
    QTest::keyClick(control.m_Slider, Qt::Key_Right);
    QCOMPARE(moved.size(), 1);
    // One arrow press moves the value from 50 to 51 and reports only sliderMoved.
    QCOMPARE(moved.first().first().toInt(), 51);
    QCOMPARE(changed.size(), 0);
}

void TestCellWidgets::sliderValueAndEnabling()
{
    QTableWidget table(1, 2);
    XSliderControl control(&table, 0, 1, 0, 100, 50);
    // 37.9 is expected to truncate to 37, not round to 38.
    control.setValue(37.9f);
    QCOMPARE(control.m_Slider->value(), 37);
    QCOMPARE(control.value(), 37.0f);
    QCOMPARE(control.m_LCD->intValue(), 37);

    control.setEnabled(false);
    QVERIFY(!control.m_Slider->isEnabled());
    QVERIFY(!control.m_LCD->isEnabled());
    // Disabling reaches the slider and the LCD, while the control itself stays enabled.
    QVERIFY(control.isEnabled());
}

void TestCellWidgets::rampBands_data()
{
    QTest::addColumn<int>("breaks");
    QTest::newRow("3 breaks, 2 bands") << 3;
    QTest::newRow("5 breaks, 4 bands") << 5;
}

void TestCellWidgets::rampBands()
{
    QFETCH(int, breaks);
    const QList<QColor> colors{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    // QMap keeps its keys sorted, so inserting in reverse still yields the breaks 0, 10, 20 and so
    // on in order.
    QMap<double, QColor> ramp;
    // Inserted out of order: bands follow the break values.
    for (int i = breaks - 1; i >= 0; --i)
        ramp.insert(10.0 * i, colors.at(i));

    XColorPushButton button;
    button.m_Frame->resize(200, button.m_Frame->height());
    button.setColorRamp(ramp);
    const QImage image = rampImage(button.m_Frame);
    QCOMPARE(image.size(), QSize(200, button.m_Frame->height()));
    // n breaks give n − 1 bands across 200 pixels.
    const int bands = breaks - 1;
    const int y = image.height() / 2;
    for (int i = 0; i < bands; ++i) {
        // The middle of band i. With 3 breaks there are 2 bands, with centres at x = 50 (red) and
        // x = 150 (green).
        const int centre = (2 * i + 1) * 200 / (2 * bands);
        QCOMPARE(image.pixelColor(centre, y), colors.at(i));
    }
    // The colour of the highest break starts no band, so it must not appear anywhere on the row.
    for (int x = 0; x < image.width(); ++x)
        QVERIFY(image.pixelColor(x, y) != colors.at(breaks - 1));
}

void TestCellWidgets::rampWithoutBands()
{
    XColorPushButton button;
    const QBrush before = button.m_Frame->palette().brush(button.m_Frame->backgroundRole());
    // An empty ramp leaves the background brush as it was.
    button.setColorRamp({});
    QCOMPARE(button.m_Frame->palette().brush(button.m_Frame->backgroundRole()), before);

    // A single break makes no band; the brush becomes plain white without a texture.
    button.setColorRamp({{5.0, Qt::red}});
    const QBrush single = button.m_Frame->palette().brush(button.m_Frame->backgroundRole());
    QVERIFY(single.textureImage().isNull());
    QCOMPARE(single.color(), QColor(Qt::white));
}

void TestCellWidgets::shapefileSwatch_data()
{
    QTest::addColumn<int>("symbolType");
    QTest::addColumn<int>("bands");
    // Type 1 draws one band per value colour, type 2 one band per class colour, and type 0 a solid
    // fill of the single colour.
    QTest::newRow("per value") << 1 << 3;
    QTest::newRow("per class, 6 breaks") << 2 << 5;
    QTest::newRow("single colour") << 0 << 0;
}

void TestCellWidgets::shapefileSwatch()
{
    QFETCH(int, symbolType);
    QFETCH(int, bands);
    const QVector<QColor> valueColors{Qt::red, Qt::green, Qt::blue};
    const QVector<QColor> classColors{Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkBlue};
    const QColor single(200, 100, 50);

    XColorPushButton2 button;
    button.m_Frame->resize(150, button.m_Frame->height());
    button.setColorRamp(symbolType, single, valueColors, classColors);
    const QBrush brush = button.m_Frame->palette().brush(button.m_Frame->backgroundRole());
    if (bands == 0) {
        QVERIFY(brush.textureImage().isNull());
        QCOMPARE(brush.color(), single);
        return;
    }
    const QImage image = brush.textureImage();
    QCOMPARE(image.width(), 150);
    const QVector<QColor>& expected = symbolType == 1 ? valueColors : classColors;
    for (int i = 0; i < bands; ++i)
        QCOMPARE(image.pixelColor((2 * i + 1) * 150 / (2 * bands), image.height() / 2), expected.at(i));
}

void TestCellWidgets::rampButtonsAskForColours()
{
    XColorPushButton ramp;
    QSignalSpy rampAsked(&ramp, &XColorPushButton::changeColorClicked);
    QPushButton* rampButton = ramp.findChild<QPushButton*>();
    // The ramp button's "..." push button asks for colours on a full click.
    QCOMPARE(rampButton->text(), QStringLiteral("..."));
    rampButton->click();
    QCOMPARE(rampAsked.size(), 1);

    XColorPushButton2 shape;
    QSignalSpy shapeAsked(&shape, &XColorPushButton2::changeColorClicked);
    QPushButton* shapeButton = shape.findChild<QPushButton*>();
    // The shapefile button asks on release, not on press.
    QTest::mousePress(shapeButton, Qt::LeftButton);
    QCOMPARE(shapeAsked.size(), 0);
    QTest::mouseRelease(shapeButton, Qt::LeftButton);
    QCOMPARE(shapeAsked.size(), 1);
}

QTEST_MAIN(TestCellWidgets)
#include "tst_cellwidgets.moc"
