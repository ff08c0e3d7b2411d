/*
 * Drives three small dialogs the way a user would. For XGetItemDialog it checks how item lists are
 * replaced and how accept and cancel end the dialog. For XRangeDialog it checks how numbers are
 * formatted, when the log-scale switch is enabled, how OK validates the range and how defaults are
 * restored. For XMeessageDialog it checks the "do not show again" box. Range tests set m_Min and
 * m_Max, call setup(), then edit the fields and click buttons. One GAppData lives for the whole
 * test case, and a warning's title is expected to be its application name. A PromptRecorder
 * collects the messages a dialog raises.
 */
#include "app/GAppData.h"
#include "charts/XGetItemDialog.h"
#include "charts/XMeessageDialog.h"
#include "charts/XRangeDialog.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QTest>

#include <memory>

class TestSmallDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void getItemDialogLists();
    void getItemDialogEmptyListGivesMinusOne();
    void getItemDialogCancel();

    void rangeNumbersAreGeneralSixDigits();
    void logScaleSwitch_data();
    void logScaleSwitch();
    void disabledSwitchKeepsItsCheck();
    void rangeAccept_data();
    void rangeAccept();
    void defaultThenCancelKeepsNumbers();
    void rangeLanguageChange();

    void messageDialog();

private:
    // Created once in initTestCase. rangeAccept compares warning titles with its
    // m_ApplicationName.
    std::unique_ptr<GAppData> m_AppData;
};

void TestSmallDialogs::initTestCase()
{
    m_AppData = std::make_unique<GAppData>();
}

void TestSmallDialogs::cleanupTestCase()
{
    // Releases the application data after the last test.
    m_AppData.reset();
}

void TestSmallDialogs::getItemDialogLists()
{
    XGetItemDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Item"));
    QCOMPARE(dialog.label->text(), QStringLiteral("View:"));
    QVERIFY(dialog.buttonOk->isDefault());

    dialog.setItems({"North", "South"});
    // The second list replaces the first, so three items remain, not five.
    dialog.setItems({"Wells A", "Wells B", "Stations"});
    QCOMPARE(dialog.comboBox->count(), 3);
    QCOMPARE(dialog.comboBox->itemText(2), QStringLiteral("Stations"));
    dialog.comboBox->setCurrentIndex(1);
    dialog.show();
    dialog.buttonOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The choice is read back from the combo box after the dialog closes.
    QCOMPARE(dialog.comboBox->currentIndex(), 1);
}

void TestSmallDialogs::getItemDialogEmptyListGivesMinusOne()
{
    XGetItemDialog dialog;
    dialog.setItems({});
    dialog.show();
    dialog.buttonOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // An empty list is still accepted, with index -1, so a caller must be ready for -1.
    QCOMPARE(dialog.comboBox->currentIndex(), -1);
}

void TestSmallDialogs::getItemDialogCancel()
{
    XGetItemDialog dialog;
    dialog.setItems({"One"});
    dialog.show();
    dialog.buttonCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel both rejects the dialog and hides it.
    QVERIFY(!dialog.isVisible());
}

void TestSmallDialogs::rangeNumbersAreGeneralSixDigits()
{
    XRangeDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Range"));
    QVERIFY(dialog.isSizeGripEnabled());
    dialog.m_Min = 12.5;
    dialog.m_Max = 1234567;
    // setup writes the numbers in general format with six significant digits: 12.5 stays "12.5",
    // and 1234567 becomes "1.23457e+06".
    dialog.setup();
    QCOMPARE(dialog.leMin->text(), QStringLiteral("12.5"));
    QCOMPARE(dialog.leMax->text(), QStringLiteral("1.23457e+06"));
}

void TestSmallDialogs::logScaleSwitch_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("enabledAfterSetup");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabledAfterEdit");

    // After setup the switch is enabled only when both bounds are positive. After an edit, only
    // the edited text decides: a positive number enables the switch, while zero, a negative number
    // or text that is not a number disables it.
    QTest::newRow("min 0 disables, typing 1 enables") << 0.0 << 100.0 << false << "min" << "1" << true;
    // Only the changed edit is tested: the minimum stays negative.
    QTest::newRow("max edit enables beside negative min") << -5.0 << 10.0 << false << "max" << "20" << true;
    QTest::newRow("positive range, max becomes 0") << 1.0 << 10.0 << true << "max" << "0" << false;
    QTest::newRow("not a number disables") << 1.0 << 10.0 << true << "min" << "abc" << false;
    // The maximum starts at -1, so the switch is already disabled and stays so.
    QTest::newRow("negative max") << 1.0 << -1.0 << false << "min" << "-3" << false;
}

void TestSmallDialogs::logScaleSwitch()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, enabledAfterSetup);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, enabledAfterEdit);

    XRangeDialog dialog;
    dialog.m_Min = minimum;
    dialog.m_Max = maximum;
    dialog.setup();
    QCOMPARE(dialog.useLogScale->isEnabled(), enabledAfterSetup);
    (edit == QLatin1String("min") ? dialog.leMin : dialog.leMax)->setText(text);
    QCOMPARE(dialog.useLogScale->isEnabled(), enabledAfterEdit);
}

// When setup disables the switch, it keeps the tick it had, and the tick is still set after OK.
void TestSmallDialogs::disabledSwitchKeepsItsCheck()
{
    XRangeDialog dialog;
    dialog.useLogScale->setChecked(true);
    dialog.m_Min = 0;
    dialog.m_Max = 10;
    dialog.setup();
    QVERIFY(!dialog.useLogScale->isEnabled());
    dialog.show();
    dialog.buttonOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.useLogScale->isChecked());
}

void TestSmallDialogs::rangeAccept_data()
{
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");

    // The dialog starts at 1 and 9, and a rejected case keeps those numbers. "low" reads as 0:
    // beside -1 it fails 0 <= -1, and beside 5 it passes. Equal bounds are allowed.
    QTest::newRow("min above max") << "10" << "2" << false << 1.0 << 9.0;
    QTest::newRow("text min counts as 0, max -1") << "low" << "-1" << false << 1.0 << 9.0;
    QTest::newRow("text min counts as 0, max 5") << "low" << "5" << true << 0.0 << 5.0;
    QTest::newRow("equal values") << "3.5" << "3.5" << true << 3.5 << 3.5;
    QTest::newRow("both empty") << "" << "" << true << 0.0 << 0.0;
}

void TestSmallDialogs::rangeAccept()
{
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(bool, accepted);
    QFETCH(double, minimum);
    QFETCH(double, maximum);

    PromptRecorder prompts;
    XRangeDialog dialog;
    dialog.m_Min = 1;
    dialog.m_Max = 9;
    dialog.setup();
    dialog.show();
    dialog.leMin->setText(minText);
    dialog.leMax->setText(maxText);
    // OK checks min <= max. On failure it raises one Ok-only warning, and the dialog stays open
    // with m_Min and m_Max unchanged.
    dialog.buttonOk->click();

    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(dialog.m_Min, minimum);
    QCOMPARE(dialog.m_Max, maximum);
    if (accepted) {
        QVERIFY(prompts.messages.isEmpty());
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, m_AppData->m_ApplicationName);
        QCOMPARE(prompts.messages.first().text, QStringLiteral("Min must be <= Max.\n\n"));
        QCOMPARE(prompts.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The user's texts stay for correction.
        QCOMPARE(dialog.leMin->text(), minText);
        QCOMPARE(dialog.leMax->text(), maxText);
    }
}

void TestSmallDialogs::defaultThenCancelKeepsNumbers()
{
    XRangeDialog dialog;
    dialog.m_Min = 2;
    dialog.m_Max = 8;
    dialog.m_DefaultMin = 0;
    dialog.m_DefaultMax = 250000000;
    dialog.setup();
    dialog.show();
    dialog.leMin->setText(QStringLiteral("4"));
    // Default writes m_DefaultMin and m_DefaultMax into the edits in the six-digit format, so
    // 250000000 shows as "2.5e+08".
    dialog.pb_Default->click();
    QCOMPARE(dialog.leMin->text(), QStringLiteral("0"));
    QCOMPARE(dialog.leMax->text(), QStringLiteral("2.5e+08"));
    // The maximum is written last, and only the changed edit is tested.
    QVERIFY(dialog.useLogScale->isEnabled());
    // The members change only on accept, so Default leaves m_Min at 2, and cancel keeps 2 and 8.
    QCOMPARE(dialog.m_Min, 2.0);
    dialog.buttonCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.m_Min, 2.0);
    QCOMPARE(dialog.m_Max, 8.0);
}

void TestSmallDialogs::rangeLanguageChange()
{
    XRangeDialog dialog;
    dialog.useLogScale->setText(QStringLiteral("changed"));
    // languageChange writes the dialog's texts again, replacing the changed label.
    dialog.languageChange();
    QCOMPARE(dialog.useLogScale->text(), QStringLiteral("Use Logarithmic Scale Between Min and Max Values"));
}

void TestSmallDialogs::messageDialog()
{
    // A caller keeps a show-again flag, the negation of the box.
    bool showAgain = true;
    // Stands in for a caller. Once showAgain is false, no dialog is built and false is returned.
    auto showNotice = [&showAgain](bool tickBox) {
        if (!showAgain)
            return false;
        XMeessageDialog dialog;
        dialog.message->setText(QStringLiteral("Some wells have no levels."));
        dialog.show();
        if (tickBox)
            dialog.cbDoNotShowAgain->click();
        dialog.buttonOk->click();
        showAgain = !dialog.cbDoNotShowAgain->isChecked();
        return dialog.result() == QDialog::Accepted;
    };

    XMeessageDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Message"));
    QCOMPARE(dialog.cbDoNotShowAgain->text(), QStringLiteral("Do not show this message again."));
    QVERIFY(!dialog.cbDoNotShowAgain->isChecked());
    QVERIFY(dialog.isModal());

    // The first call leaves the box clear, so the notice will show again. The second call ticks
    // it, so the third call shows nothing.
    QVERIFY(showNotice(false));
    QVERIFY(showAgain);
    QVERIFY(showNotice(true));
    QVERIFY(!showAgain);
    QVERIFY(!showNotice(false));
}

QTEST_MAIN(TestSmallDialogs)
#include "tst_smalldialogs.moc"
