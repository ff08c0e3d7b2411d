/*
 * Exercises QtColorPicker as a widget: the standard seventeen-colour list, inserting that skips
 * duplicate and invalid colours, setCurrentColor with its colorChanged signal, and the popup whose
 * swatches and "More..." button choose a colour. Each test builds its own picker, and a QSignalSpy
 * counts colorChanged only from the moment it is created. The popup tests show the picker before
 * openPopup clicks it, then find the menu as the application's active popup widget. The
 * colour-dialog test hands the dialog to a PromptRecorder, which returns queued answers and
 * records each request with its initial colour.
 */
#include "platform/QtColorPicker.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Reads the list back in index order, so comparisons against a QList check both which colours are
// listed and their order.
QList<QColor> listed(const QtColorPicker& picker)
{
    QList<QColor> colors;
    for (int i = 0; i < picker.colorCount(); ++i)
        colors << picker.color(i);
    return colors;
}

// Clicking the picker opens its menu. The result is null when the active popup is not a QMenu,
// which every caller checks with QVERIFY before using it.
QMenu* openPopup(QtColorPicker& picker)
{
    picker.click();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
} // namespace

class TestColorPickerWidgets : public QObject
{
    Q_OBJECT
private slots:
    void standardColors();
    void insertColorWithoutDuplicates();
    void setCurrentColor_data();
    void setCurrentColor();
    void popupChoosesListedColor();
    void freeChoiceThroughColorDialog_data();
    void freeChoiceThroughColorDialog();
    void noFreeChoiceWhenDisabled();
};

void TestColorPickerWidgets::standardColors()
{
    QtColorPicker picker;
    // A new picker has no current colour. After setStandardColors the first listed colour, black,
    // becomes current.
    QVERIFY(!picker.currentColor().isValid());
    picker.setStandardColors();
    const QList<QColor> expected{Qt::black, Qt::white, Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::blue,
        Qt::darkBlue, Qt::cyan, Qt::darkCyan, Qt::magenta, Qt::darkMagenta, Qt::yellow, Qt::darkYellow, Qt::gray,
        Qt::darkGray, Qt::lightGray};
    QCOMPARE(listed(picker), expected);
    QCOMPARE(picker.currentColor(), QColor(Qt::black));
    QVERIFY(picker.colorDialogEnabled());
    // The colour-dialog switch is also readable as the "colorDialog" property, the same property
    // that noFreeChoiceWhenDisabled sets.
    QVERIFY(picker.property("colorDialog").toBool());
    // Calling it a second time does not append a second set: the count stays at 17.
    picker.setStandardColors();
    QCOMPARE(picker.colorCount(), 17);
}

void TestColorPickerWidgets::insertColorWithoutDuplicates()
{
    QtColorPicker picker;
    QSignalSpy changed(&picker, &QtColorPicker::colorChanged);
    picker.insertColor(Qt::red, QStringLiteral("Red"));
    picker.insertColor(Qt::blue, QStringLiteral("Blue"));
    // QColor(255, 0, 0) compares equal to Qt::red, so this insert is dropped as a duplicate. The
    // invalid QColor on the next line is dropped as well, and green inserted at index 1 lands
    // between red and blue.
    picker.insertColor(QColor(255, 0, 0), QStringLiteral("Red again"));
    picker.insertColor(QColor());
    picker.insertColor(Qt::green, QStringLiteral("Green"), 1);
    QCOMPARE(listed(picker), (QList<QColor>{Qt::red, Qt::green, Qt::blue}));
    // Inserting never emits colorChanged, yet the first inserted colour becomes current and its
    // name becomes the picker's tool tip.
    QCOMPARE(picker.currentColor(), QColor(Qt::red));
    QCOMPARE(picker.toolTip(), QStringLiteral("Red"));
    QCOMPARE(changed.size(), 0);
}

void TestColorPickerWidgets::setCurrentColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QColor>("current");

    // Rows: an invalid colour and the already-current black change nothing. A listed colour
    // becomes current and emits once. An unknown colour is appended as well, taking the count from
    // 17 to 18.
    QTest::newRow("invalid is ignored") << QColor() << false << 17 << QColor(Qt::black);
    QTest::newRow("current is ignored") << QColor(0, 0, 0) << false << 17 << QColor(Qt::black);
    QTest::newRow("listed colour") << QColor(Qt::darkCyan) << true << 17 << QColor(Qt::darkCyan);
    QTest::newRow("unknown colour is added") << QColor(12, 34, 56) << true << 18 << QColor(12, 34, 56);
}

void TestColorPickerWidgets::setCurrentColor()
{
    QFETCH(QColor, color);
    QFETCH(bool, emits);
    QFETCH(int, count);
    QFETCH(QColor, current);

    QtColorPicker picker;
    picker.setStandardColors();
    // The spy is created after setStandardColors, so it counts only what setCurrentColor emits.
    QSignalSpy changed(&picker, &QtColorPicker::colorChanged);
    picker.setCurrentColor(color);
    QCOMPARE(changed.size(), emits ? 1 : 0);
    if (emits)
        QCOMPARE(changed.first().first().value<QColor>(), current);
    QCOMPARE(picker.colorCount(), count);
    QCOMPARE(picker.currentColor(), current);
    // Whatever becomes current must also be listed, which is why the unknown-colour row expects 18
    // entries.
    QVERIFY(listed(picker).contains(current));
}

void TestColorPickerWidgets::popupChoosesListedColor()
{
    QtColorPicker picker;
    picker.setStandardColors();
    picker.show();
    QSignalSpy changed(&picker, &QtColorPicker::colorChanged);

    QMenu* popup = openPopup(picker);
    QVERIFY(popup);
    // Each listed colour is one QToolButton swatch whose tool tip is the colour's name. The Red
    // swatch is found by that tool tip.
    const QList<QToolButton*> swatches = popup->findChildren<QToolButton*>();
    QCOMPARE(swatches.size(), 17);
    QToolButton* red = nullptr;
    for (QToolButton* swatch : swatches) {
        if (swatch->toolTip() == QLatin1String("Red"))
            red = swatch;
    }
    QVERIFY(red);
    red->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(picker.currentColor(), QColor(Qt::red));
    // Choosing a swatch closes the popup as well as setting the colour.
    QVERIFY(!popup->isVisible());
}

void TestColorPickerWidgets::freeChoiceThroughColorDialog_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<int>("count");

    // The "cancelled" row queues no answer, so the dialog returns an invalid colour and the picker
    // stays at blue without emitting.
    QTest::newRow("new colour") << QColor(12, 34, 56) << QColor(12, 34, 56) << 18;
    QTest::newRow("listed colour") << QColor(Qt::yellow) << QColor(Qt::yellow) << 17;
    QTest::newRow("cancelled") << QColor() << QColor(Qt::blue) << 17;
}

void TestColorPickerWidgets::freeChoiceThroughColorDialog()
{
    QFETCH(QColor, answer);
    QFETCH(QColor, current);
    QFETCH(int, count);

    PromptRecorder prompts;
    if (answer.isValid())
        prompts.colorAnswers.enqueue(answer);
    QtColorPicker picker;
    picker.setStandardColors();
    // Blue is made current before the spy starts, so the dialog request's initial colour can be
    // checked against it.
    picker.setCurrentColor(Qt::blue);
    picker.show();
    QSignalSpy changed(&picker, &QtColorPicker::colorChanged);

    QMenu* popup = openPopup(picker);
    QVERIFY(popup);
    // The popup's only QPushButton is "More..."; the swatches are QToolButtons.
    QPushButton* more = popup->findChild<QPushButton*>();
    QVERIFY(more);
    QCOMPARE(more->text(), QStringLiteral("More..."));
    more->click();

    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.first().initial, QColor(Qt::blue));
    QCOMPARE(picker.currentColor(), current);
    QCOMPARE(picker.colorCount(), count);
    QCOMPARE(changed.size(), answer.isValid() ? 1 : 0);
}

void TestColorPickerWidgets::noFreeChoiceWhenDisabled()
{
    // The third constructor argument turns the colour dialog off, so the popup has no QPushButton
    // until the "colorDialog" property is set to true.
    QtColorPicker picker(nullptr, 4, false);
    picker.setStandardColors();
    picker.show();
    QMenu* popup = openPopup(picker);
    QVERIFY(popup);
    QVERIFY(!popup->findChild<QPushButton*>());
    // The popup is closed before the next click so that openPopup finds the new menu as the active
    // popup.
    popup->close();

    picker.setProperty("colorDialog", true);
    popup = openPopup(picker);
    QVERIFY(popup);
    QVERIFY(popup->findChild<QPushButton*>());
    popup->close();
}

QTEST_MAIN(TestColorPickerWidgets)
#include "tst_colorpickerwidgets.moc"
