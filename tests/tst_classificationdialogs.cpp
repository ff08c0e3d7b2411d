/*
 * Drives the classification dialog and the class-break editor through their widgets and public
 * members, then checks what they show and what they store. Each test builds a dialog and feeds it
 * ClassificationParameters. It then acts on the dialog by clicking buttons, setting text or
 * calling its slots, and compares m_Parameters and the table against the expected breaks. Modal
 * children, such as the value prompt or the nested classification dialog, are answered by a
 * zero-delay timer armed before the click that opens them, because that click blocks until the
 * modal closes. Message boxes, colour choosers and file choosers go through a PromptRecorder,
 * which records each request and returns answers queued in it beforehand.
 */
#include "app/GAppData.h"
#include "framework/ClassificationDialog.h"
#include "framework/DataMappingClassesDialog.h"
#include "framework/XDialogSettings.h"
#include "support/PromptRecorder.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QInputDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Breaks = QList<QPair<double, QColor>>;

// Lists the breaks in m_ClassColors iteration order, which the tests expect to be ascending by
// value. Breaks that share a value stay separate entries, so two breaks at 5 give two pairs.
Breaks breaksOf(const ClassificationParameters& parameters)
{
    Breaks result;
    for (auto it = parameters.m_ClassColors.constBegin(); it != parameters.m_ClassColors.constEnd(); ++it)
        result << qMakePair(it.key(), it.value());
    return result;
}

// What the table shows: value text and cell colour, row by row.
Breaks tableOf(const DataMappingClassesDialog& dialog)
{
    Breaks result;
    for (int row = 0; row < dialog.table->rowCount(); ++row)
        result << qMakePair(dialog.table->item(row, 1)->text().toDouble(),
                            dialog.table->item(row, 0)->background().color());
    return result;
}

// Inserts the breaks in the given order and takes the visibility flags as they are; nothing here
// checks that the flag count matches the break count.
ClassificationParameters withBreaks(const Breaks& breaks, const QList<bool>& flags)
{
    ClassificationParameters parameters;
    for (const auto& b : breaks)
        parameters.m_ClassColors.insert(b.first, b.second);
    parameters.m_ClassVisible = flags;
    return parameters;
}

// Runs the action on the next modal dialog that opens.
void onNextModal(std::function<void(QWidget*)> action)
{
    // A zero-delay timer fires only once control reaches an event loop. The caller's next click
    // provides that loop by opening the modal and running it, so the timer must be armed before
    // that click.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        // QVERIFY inside the lambda can only return from the lambda, so a failure skips the action
        // and QTest records the failure.
        QVERIFY(modal);
        action(modal);
    });
}

// Accepts the editor's number prompt with the given value, after checking that the modal is that
// prompt by its title and label.
void answerValue(double value)
{
    onNextModal([value](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        QVERIFY(input);
        QCOMPARE(input->windowTitle(), QStringLiteral("Add Value"));
        QCOMPARE(input->labelText(), QStringLiteral("Enter Value:"));
        input->setDoubleValue(value);
        input->accept();
    });
}

// Pure red, blue and green used as break colours; the expected colours for ramp 57 run from Red at
// the low end to Blue at the high end.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 255, 0);
} // namespace

// Each private slot is one test case, run by QTest in declaration order; a slot ending in _data
// supplies the rows for the slot of the same stem.
class TestClassificationDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void classifyShowsTheClassification();
    void classifyAccept_data();
    void classifyAccept();
    void classifyDefaults();
    void classifyKeepsAnUnlistedCount();

    void editorShowsTheBreaks();
    void addValue_data();
    void addValue();
    void addCancelled();
    void editValueMovesThatBreak();
    void chooseColourOfOneBreak();
    void deleteBreak();
    void recolourAlongTheRamp();
    void classifyRebuildsRampClasses();
    void classFilesRoundTrip();
    void classFileRefused_data();
    void classFileRefused();
    void classFileNotWritable();
    void windowPlace();
    void resizeRedrawsTheRamps();

private:
    // Lives for the whole run; the dialogs take their warning title from its m_ApplicationName, as
    // classifyAccept and classFileRefused check.
    std::unique_ptr<GAppData> m_AppData;
};

// The application version set here names the settings group that windowPlace reads and removes.
// The name set on m_AppData is the title expected on every warning.
void TestClassificationDialogs::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    m_AppData = std::make_unique<GAppData>();
    m_AppData->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

void TestClassificationDialogs::cleanupTestCase()
{
    // Destroys the application data while the QApplication created by QTEST_MAIN still exists.
    m_AppData.reset();
}

void TestClassificationDialogs::classifyShowsTheClassification()
{
    ClassificationParameters parameters;
    parameters.m_ClassCount = 6;
    parameters.m_MinValue = 0.5;
    parameters.m_MaxValue = 200.0;
    parameters.m_Logarithmic = true;
    {
        // The class combo lists 48 counts, 2 through 49, and selects the one matching
        // m_ClassCount. The log switch is enabled because the minimum 0.5 is above zero.
        ClassificationDialog dialog(parameters);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Classify"));
        QCOMPARE(dialog.cbClasses->count(), 48);
        QCOMPARE(dialog.cbClasses->itemText(0), QStringLiteral("2"));
        QCOMPARE(dialog.cbClasses->itemText(47), QStringLiteral("49"));
        QCOMPARE(dialog.cbClasses->currentText(), QStringLiteral("6"));
        QCOMPARE(dialog.leMinValue->text(), QStringLiteral("0.5"));
        QCOMPARE(dialog.leMaxValue->text(), QStringLiteral("200"));
        QVERIFY(dialog.cbUseLogScale->isEnabled());
        QVERIFY(dialog.cbUseLogScale->isChecked());
        QVERIFY(dialog.pbOK->isDefault());

        // The switch follows the edits once an edit is finished.
        dialog.leMinValue->setText(QStringLiteral("-1"));
        // setText alone does not re-evaluate the switch; emitting editingFinished does, and a
        // minimum of -1 turns it off.
        emit dialog.leMinValue->editingFinished();
        QVERIFY(!dialog.cbUseLogScale->isEnabled());
    }
    // A minimum of 0 also leaves the switch disabled, yet it keeps its checked state from
    // m_Logarithmic. Being enabled therefore needs a strictly positive minimum.
    parameters.m_MinValue = 0.0;
    parameters.m_MaxValue = 123456789.0;
    ClassificationDialog dialog(parameters);
    // Values print with six significant digits, so 123456789 shows as 1.23457e+08 and 200.0 as
    // 200.
    QCOMPARE(dialog.leMaxValue->text(), QStringLiteral("1.23457e+08"));
    QVERIFY(!dialog.cbUseLogScale->isEnabled());
    QVERIFY(dialog.cbUseLogScale->isChecked());
}

void TestClassificationDialogs::classifyAccept_data()
{
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<bool>("accepted");
    // Only a minimum above the maximum is refused; equal ends pass.
    QTest::newRow("minimum above maximum") << "10" << "5" << false;
    QTest::newRow("equal ends") << "5" << "5" << true;
    QTest::newRow("ordered") << "-2.5" << "40" << true;
}

void TestClassificationDialogs::classifyAccept()
{
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(bool, accepted);

    // Captures the warning instead of showing a box.
    PromptRecorder prompts;
    ClassificationParameters parameters;
    parameters.m_MinValue = 1.0;
    parameters.m_MaxValue = 9.0;
    ClassificationDialog dialog(parameters);
    dialog.show();
    dialog.leMinValue->setText(minText);
    dialog.leMaxValue->setText(maxText);
    // Selects 9 classes by text, because the combo starts at 2 and index and count differ by two.
    dialog.cbClasses->setCurrentIndex(dialog.cbClasses->findText(QStringLiteral("9")));
    dialog.cbUseLogScale->setChecked(false);
    // The dialog was shown first so that isVisible afterwards tells whether OK closed it.
    dialog.pbOK->click();

    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(dialog.m_Parameters.m_MinValue, minText.toDouble());
        QCOMPARE(dialog.m_Parameters.m_MaxValue, maxText.toDouble());
        QCOMPARE(dialog.m_Parameters.m_ClassCount, 9);
        QVERIFY(!dialog.m_Parameters.m_Logarithmic);
    } else {
        // On refusal the dialog stays open with one warning, and m_Parameters keeps the
        // constructor values, including the default class count of 6.
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
        QCOMPARE(prompts.messages.first().text, QStringLiteral("Max. Value must be greater than Min. Value!"));
        QCOMPARE(dialog.m_Parameters.m_MinValue, 1.0);
        QCOMPARE(dialog.m_Parameters.m_MaxValue, 9.0);
        QCOMPARE(dialog.m_Parameters.m_ClassCount, 6);
    }
}

void TestClassificationDialogs::classifyDefaults()
{
    ClassificationParameters parameters;
    parameters.m_ClassCount = 12;
    parameters.m_MinValue = 3.0;
    parameters.m_MaxValue = 50.0;
    parameters.m_Logarithmic = true;
    ClassificationDialog dialog(parameters);
    QVERIFY(dialog.cbUseLogScale->isEnabled());
    // pushButton restores the defaults: 6 classes, both ends 0 and the log scale off.
    dialog.pushButton->click();
    QCOMPARE(dialog.cbClasses->currentText(), QStringLiteral("6"));
    QCOMPARE(dialog.leMinValue->text(), QStringLiteral("0"));
    QCOMPARE(dialog.leMaxValue->text(), QStringLiteral("0"));
    QVERIFY(!dialog.cbUseLogScale->isChecked());
    // Not recomputed until an edit is finished.
    QVERIFY(dialog.cbUseLogScale->isEnabled());
}

void TestClassificationDialogs::classifyKeepsAnUnlistedCount()
{
    ClassificationParameters parameters;
    parameters.m_ClassCount = 60;
    parameters.m_MaxValue = 10.0;
    ClassificationDialog dialog(parameters);
    // A count missing from the 2-to-49 list leaves no entry selected.
    QCOMPARE(dialog.cbClasses->currentIndex(), -1);
    dialog.show();
    // Accepting with nothing selected keeps the incoming count of 60 rather than reading one from
    // the combo.
    dialog.pbOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_Parameters.m_ClassCount, 60);
}

void TestClassificationDialogs::editorShowsTheBreaks()
{
    // Before setParameters the editor is uninitialised and its ramp combo is empty.
    DataMappingClassesDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Classes"));
    QCOMPARE(dialog.table->horizontalHeaderItem(0)->text(), QStringLiteral("Color"));
    QCOMPARE(dialog.table->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QCOMPARE(dialog.ColorRampComboBox->count(), 0);
    QCOMPARE(dialog.pbImport->toolTip(), QStringLiteral("Import color-mapping table "));
    QVERIFY(!dialog.m_Initialised);

    ClassificationParameters parameters
        = withBreaks({ { 0.0, Red }, { 1234567.0, Blue }, { 0.125, Green } }, { true, false, true });
    parameters.m_ColorRamp = 22;
    // setParameters marks the dialog initialised, fills 58 icon-only ramp entries and selects
    // m_ColorRamp. It also lists the breaks sorted by value, so 0.125 lands on row 1, ahead of
    // 1234567 on row 2.
    dialog.setParameters(parameters);
    QVERIFY(dialog.m_Initialised);
    QCOMPARE(dialog.ColorRampComboBox->count(), 58);
    QCOMPARE(dialog.ColorRampComboBox->currentIndex(), 22);
    QVERIFY(dialog.ColorRampComboBox->itemText(5).isEmpty());
    QVERIFY(!dialog.ColorRampComboBox->itemIcon(5).isNull());
    QCOMPARE(dialog.table->rowCount(), 3);
    QCOMPARE(dialog.table->item(1, 1)->text(), QStringLiteral("0.125"));
    QCOMPARE(dialog.table->item(2, 1)->text(), QStringLiteral("1.23457e+06"));
    QCOMPARE(dialog.table->item(2, 0)->background().color(), Blue);
    QVERIFY(dialog.table->item(2, 0)->text().isEmpty());
    // The colour column is selectable but not editable, so colours change only through a
    // double-click; the value column is edited in place.
    QCOMPARE(int(dialog.table->item(2, 0)->flags()), int(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QVERIFY(dialog.table->item(2, 1)->flags() & Qt::ItemIsEditable);
    // Not shown yet: selecting the ramp did not recolour; filling is no edit.
    QCOMPARE(breaksOf(dialog.m_Parameters), breaksOf(parameters));
}

void TestClassificationDialogs::addValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QList<bool>>("flags");

    // The breaks 0 and 10 start with the flags (false, false), so that the
    // new break's flag shows where it went.
    QTest::newRow("between red and blue") << 5.0 << QColor(127, 0, 127) << QList<bool> { false, true, false };
    QTest::newRow("below the first") << -3.0 << Red << QList<bool> { true, false, false };
    QTest::newRow("equal to the first") << 0.0 << Red << QList<bool> { true, false, false };
    QTest::newRow("above the last") << 20.0 << Blue << QList<bool> { false, true, false };
}

void TestClassificationDialogs::addValue()
{
    QFETCH(double, value);
    QFETCH(QColor, color);
    QFETCH(QList<bool>, flags);

    DataMappingClassesDialog dialog;
    // Starts from two breaks, 0 in red and 10 in blue, both with flag false.
    dialog.setParameters(withBreaks({ { 0.0, Red }, { 10.0, Blue } }, { false, false }));
    // Armed before the click, since pushButton opens the value prompt modally.
    answerValue(value);
    dialog.pushButton->click();

    const Breaks breaks = breaksOf(dialog.m_Parameters);
    QCOMPARE(breaks.size(), 3);
    // Finds the new break by value and expected colour. For 5, halfway between 0 and 10, the
    // expected colour is (127, 0, 127), midway between red and blue. Values at or beyond an end
    // take that end's colour.
    int added = -1;
    for (int i = 0; i < breaks.size(); ++i) {
        if (breaks[i].first == value && breaks[i].second == color)
            added = i;
    }
    QVERIFY(added >= 0);
    // The new break's flag is true and sits at its sorted place. A value equal to 0 goes ahead of
    // the existing 0, hence true comes first.
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, flags);
    // The table is rebuilt to match m_Parameters row for row.
    QCOMPARE(tableOf(dialog), breaks);
}

void TestClassificationDialogs::addCancelled()
{
    DataMappingClassesDialog dialog;
    dialog.setParameters(ClassificationParameters());
    // An empty table: the first break is olive; the stale default flags give
    // way to one flag for it.
    answerValue(2.5);
    dialog.pushButton->click();
    // With no neighbours to blend, the first break takes olive (200, 200, 0).
    QCOMPARE(breaksOf(dialog.m_Parameters), (Breaks { { 2.5, QColor(200, 200, 0) } }));
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { true }));

    // Rejecting the value prompt adds nothing.
    onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dialog.pushButton->click();
    QCOMPARE(dialog.m_Parameters.m_ClassColors.size(), 1);
}

void TestClassificationDialogs::editValueMovesThatBreak()
{
    DataMappingClassesDialog dialog;
    // Two breaks of the value 5: the edit moves only the one of that row.
    dialog.setParameters(
        withBreaks({ { 1.0, Red }, { 5.0, Green }, { 5.0, Green }, { 9.0, Blue } }, { true, false, true, true }));
    // Row 2 is the second 5, with flag true. Setting its text fires the edit handling, which
    // removes that one break and reinserts it at 12, after 9.
    dialog.table->item(2, 1)->setText(QStringLiteral("12"));
    QCOMPARE(breaksOf(dialog.m_Parameters), (Breaks { { 1.0, Red }, { 5.0, Green }, { 9.0, Blue }, { 12.0, Green } }));
    // The moved break takes its flag along.
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { true, false, true, true }));
    QCOMPARE(tableOf(dialog), breaksOf(dialog.m_Parameters));

    // Text that does not parse becomes 0. The break on row 1, the remaining 5 with flag false,
    // therefore moves to the front, and its cell is rewritten as 0.
    dialog.table->item(1, 1)->setText(QStringLiteral("not a number"));
    QCOMPARE(breaksOf(dialog.m_Parameters), (Breaks { { 0.0, Green }, { 1.0, Red }, { 9.0, Blue }, { 12.0, Green } }));
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { false, true, true, true }));
    QCOMPARE(dialog.table->item(0, 1)->text(), QStringLiteral("0"));
}

void TestClassificationDialogs::chooseColourOfOneBreak()
{
    PromptRecorder prompts;
    DataMappingClassesDialog dialog;
    dialog.setParameters(withBreaks({ { 5.0, Green }, { 5.0, Green } }, { true, true }));

    // One queued colour answers the first request; the next request finds none and counts as
    // cancelled.
    prompts.colorAnswers << QColor(10, 20, 30);
    // Double-clicking the colour cell of row 1 asks for a colour, starting from that row's colour
    // and with an empty title. It changes only that row, although row 0 has the same value.
    dialog.CellDoubleClicked(1, 0);
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.first().initial, Green);
    QVERIFY(prompts.colorRequests.first().title.isEmpty());
    const Breaks breaks = breaksOf(dialog.m_Parameters);
    QCOMPARE(breaks.size(), 2);
    QCOMPARE(breaks.at(0).second, Green);
    QCOMPARE(breaks.at(1).second, QColor(10, 20, 30));
    QCOMPARE(dialog.table->item(1, 0)->background().color(), QColor(10, 20, 30));

    // A cancelled choice and a value cell change nothing.
    dialog.CellDoubleClicked(0, 0);
    // Column 1 holds values, so a double-click there opens no colour request, and the request
    // count stays at 2.
    dialog.CellDoubleClicked(0, 1);
    QCOMPARE(prompts.colorRequests.size(), 2);
    QCOMPARE(breaksOf(dialog.m_Parameters), breaks);
}

void TestClassificationDialogs::deleteBreak()
{
    DataMappingClassesDialog dialog;
    dialog.setParameters(
        withBreaks({ { 1.0, Red }, { 5.0, Green }, { 5.0, Green }, { 9.0, Blue } }, { true, false, true, true }));
    // With no current cell, pushButton_2 deletes nothing.
    dialog.table->setCurrentCell(-1, -1);
    dialog.pushButton_2->click();
    QCOMPARE(dialog.m_Parameters.m_ClassColors.size(), 4);

    // Deletes the break of row 2, the second 5, together with its flag true.
    dialog.table->setCurrentCell(2, 1);
    dialog.pushButton_2->click();
    QCOMPARE(breaksOf(dialog.m_Parameters), (Breaks { { 1.0, Red }, { 5.0, Green }, { 9.0, Blue } }));
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { true, false, true }));
    QCOMPARE(dialog.table->rowCount(), 3);
}

void TestClassificationDialogs::recolourAlongTheRamp()
{
    DataMappingClassesDialog dialog;
    ClassificationParameters parameters = withBreaks({ { 0.0, Green }, { 50.0, Green }, { 100.0, Green } },
                                                     { true, false, true });
    parameters.m_ColorRamp = 3;
    dialog.setParameters(parameters);
    // Hidden: a choice does not recolour.
    dialog.ColorRampComboBox->setCurrentIndex(10);
    QCOMPARE(breaksOf(dialog.m_Parameters), breaksOf(parameters));
    QCOMPARE(dialog.m_Parameters.m_ColorRamp, 3);

    dialog.show();
    // Once shown, choosing a ramp stores its index and recolours each break by its place between
    // the lowest and highest value, so 0, 50 and 100 get red, (127, 0, 127) and blue.
    dialog.ColorRampComboBox->setCurrentIndex(57);
    QCOMPARE(dialog.m_Parameters.m_ColorRamp, 57);
    const Breaks recoloured { { 0.0, Red }, { 50.0, QColor(127, 0, 127) }, { 100.0, Blue } };
    QCOMPARE(breaksOf(dialog.m_Parameters), recoloured);
    QCOMPARE(tableOf(dialog), recoloured);
    // Recolouring leaves the visibility flags alone.
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { true, false, true }));

    // The ramp already chosen does nothing.
    dialog.table->item(0, 0)->setBackground(Green);
    // After painting a cell green, reselecting ramp 57 leaves the cell green, so the handler does
    // nothing when the index equals m_ColorRamp.
    dialog.ColorRampChanged(57);
    QCOMPARE(dialog.table->item(0, 0)->background().color(), Green);
}

void TestClassificationDialogs::classifyRebuildsRampClasses()
{
    DataMappingClassesDialog dialog;
    ClassificationParameters parameters = withBreaks({ { 1.0, Green } }, { true });
    // A reference value of 10 is set to show that it does not shift the new classes.
    parameters.m_ReferenceValue = 10.0;
    parameters.m_ColorRamp = 57;
    dialog.setParameters(parameters);
    dialog.show();
    // Answers the nested classification dialog with 4 linear classes from 0 to 30.
    onNextModal([](QWidget* modal) {
        auto* classify = qobject_cast<ClassificationDialog*>(modal);
        QVERIFY(classify);
        classify->cbClasses->setCurrentIndex(classify->cbClasses->findText(QStringLiteral("4")));
        classify->leMinValue->setText(QStringLiteral("0"));
        classify->leMaxValue->setText(QStringLiteral("30"));
        classify->cbUseLogScale->setChecked(false);
        classify->pbOK->click();
    });
    // pbCancel_2 opens the classification dialog modally; on OK the editor replaces all its
    // breaks.
    dialog.pbCancel_2->click();
    // Ramp classes, whatever the reference value.
    const Breaks expected { { 0.0, Red }, { 10.0, QColor(127, 0, 127) }, { 20.0, Blue }, { 30.0, Blue } };
    QCOMPARE(breaksOf(dialog.m_Parameters), expected);
    QCOMPARE(tableOf(dialog), expected);
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, (QList<bool> { true, true, true, true }));
    QCOMPARE(dialog.m_Parameters.m_ReferenceValue, 10.0);
}

void TestClassificationDialogs::classFilesRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("classes.qcc"));
    PromptRecorder prompts;

    // Three breaks share the value 4, to check that duplicates and their order survive the file.
    ClassificationParameters saved = withBreaks(
        { { -1.5, Red }, { 4.0, Green }, { 4.0, Blue }, { 4.0, QColor(1, 2, 3) }, { 80.0, Blue } },
        { true, false, true, false, true });
    saved.m_ColorRamp = 40;
    saved.m_ClassCount = 5;
    saved.m_MaxValue = 80.0;
    saved.m_MinSizeIndex = 1;
    {
        DataMappingClassesDialog dialog;
        dialog.setParameters(saved);
        // The queued path answers the save prompt.
        prompts.fileAnswers << path;
        dialog.pbSave->click();
    }
    // The save prompt is asked once, in save mode, with an all-files filter.
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save File"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("All files (*.*)"));

    // The file: the tag, then the stored classification.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected;
    {
        // The expected bytes come from a default QDataStream, so the file must use the same stream
        // settings and the same ClassificationParameters serialisation.
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << QStringLiteral("ClassificationParameters") << saved;
    }
    QCOMPARE(file.readAll(), expected);

    DataMappingClassesDialog dialog;
    dialog.setParameters(withBreaks({ { 7.0, Green } }, { true }));
    prompts.fileAnswers << path;
    // Import reads the tag, then the parameters, and replaces the breaks, flags, ramp index and
    // m_MinSizeIndex.
    dialog.pbImport->click();
    QCOMPARE(prompts.fileRequests.last().kind, XPromptHandler::FileKind::Open);
    QCOMPARE(prompts.fileRequests.last().caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.fileRequests.last().filter, QStringLiteral("All files (*.*)"));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(breaksOf(dialog.m_Parameters), breaksOf(saved));
    QCOMPARE(tableOf(dialog), breaksOf(saved));
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, saved.m_ClassVisible);
    QCOMPARE(dialog.m_Parameters.m_ColorRamp, 40);
    QCOMPARE(dialog.m_Parameters.m_MinSizeIndex, 1);
    // The ramp combo keeps its choice.
    QCOMPARE(dialog.ColorRampComboBox->currentIndex(), 57);

    // A cancelled file dialog changes nothing.
    dialog.pbImport->click();
    // No answer is queued, so the open prompt counts as cancelled and the imported breaks stay.
    QCOMPARE(breaksOf(dialog.m_Parameters), breaksOf(saved));
}

void TestClassificationDialogs::classFileRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // The read failures share this text, which ends in two newlines.
    const QString invalid = QStringLiteral("The selected file does not contain valid data.\n\n");
    QByteArray otherTag;
    {
        QDataStream out(&otherTag, QIODevice::WriteOnly);
        out << QStringLiteral("Something else") << ClassificationParameters();
    }
    QTest::newRow("another tag") << otherTag << invalid;

    QByteArray damaged;
    {
        ClassificationParameters parameters = withBreaks({ { 1.0, Red }, { 2.0, Blue } }, { true, true });
        QDataStream out(&damaged, QIODevice::WriteOnly);
        out << QStringLiteral("ClassificationParameters") << parameters;
    }
    // Dropping the last 9 bytes cuts into the serialised parameters, so reading stops short.
    damaged.chop(9);
    QTest::newRow("cut short") << damaged << invalid;
    QTest::newRow("empty") << QByteArray() << invalid;
    // The content "missing" is a marker: the test then points the prompt at a file that does not
    // exist instead of writing one.
    QTest::newRow("cannot be opened") << QByteArray("missing")
                                      << QStringLiteral("Could not open the selected file for reading. Please check "
                                                        "whether the file is being used by other applications.\n\n");
}

void TestClassificationDialogs::classFileRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("classes.qcc"));
    if (content == "missing") {
        path = folder.filePath(QStringLiteral("no such file"));
    } else {
        // The QFile closes when it leaves this scope, before the dialog reads the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    PromptRecorder prompts;
    DataMappingClassesDialog dialog;
    const ClassificationParameters kept = withBreaks({ { 3.0, Green }, { 4.0, Red } }, { false, true });
    dialog.setParameters(kept);
    prompts.fileAnswers << path;
    dialog.pbImport->click();

    // Exactly one message is shown, and it is the expected warning.
    QCOMPARE(prompts.texts(), QStringList { message });
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // A refused file leaves the breaks, flags and table as they were.
    QCOMPARE(breaksOf(dialog.m_Parameters), breaksOf(kept));
    QCOMPARE(dialog.m_Parameters.m_ClassVisible, kept.m_ClassVisible);
    QCOMPARE(tableOf(dialog), breaksOf(kept));
}

void TestClassificationDialogs::classFileNotWritable()
{
    QTemporaryDir folder;
    PromptRecorder prompts;
    DataMappingClassesDialog dialog;
    dialog.setParameters(ClassificationParameters());
    // The parent folder does not exist, so opening for writing fails; this message ends in a
    // single newline.
    prompts.fileAnswers << folder.filePath(QStringLiteral("no folder/classes.qcc"));
    dialog.pbSave->click();
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("Could not open the selected file for writing.\n") });
}

void TestClassificationDialogs::windowPlace()
{
    // Geometry lives in the XDialogSettings INI file, under a group named by the application
    // version set in initTestCase.
    const QString group = QStringLiteral("4.1.12/DataMappingClassesDialogGeometry");
    {
        DataMappingClassesDialog dialog;
        dialog.setParameters(ClassificationParameters());
        dialog.show();
        dialog.move(40, 50);
        dialog.resize(420, 390);
        // Cancelling stores no geometry.
        dialog.pbCancel->click();
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Either the version group is absent or it holds no width.
    QVERIFY(!settings.childGroups().contains(QStringLiteral("4.1.12"))
            || !settings.value(group + QStringLiteral("/width")).isValid());
    {
        DataMappingClassesDialog dialog;
        dialog.setParameters(ClassificationParameters());
        dialog.show();
        dialog.move(40, 50);
        dialog.resize(420, 390);
        // Accepting writes x, y, width and height.
        dialog.pbOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // sync rereads the file, picking up what the dialog wrote through its own QSettings.
    settings.sync();
    QCOMPARE(settings.value(group + QStringLiteral("/width")).toInt(), 420);
    QCOMPARE(settings.value(group + QStringLiteral("/height")).toInt(), 390);
    QVERIFY(settings.contains(group + QStringLiteral("/x")));
    QVERIFY(settings.contains(group + QStringLiteral("/y")));

    DataMappingClassesDialog dialog;
    dialog.setParameters(ClassificationParameters());
    // The stored size is already applied once setParameters returns, without the dialog being
    // shown.
    QCOMPARE(dialog.size(), QSize(420, 390));
    // Removes the group so that later runs start without stored geometry.
    settings.remove(QStringLiteral("4.1.12"));
}

void TestClassificationDialogs::resizeRedrawsTheRamps()
{
    DataMappingClassesDialog dialog;
    // A resize before setParameters leaves the ramp combo empty, because the editor is still
    // uninitialised.
    dialog.resize(500, 400);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.ColorRampComboBox->count(), 0);

    dialog.setParameters(withBreaks({ { 0.0, Green }, { 1.0, Green } }, { true, true }));
    // Chosen while hidden, so m_ColorRamp keeps its default of 57 and the breaks stay green.
    dialog.ColorRampComboBox->setCurrentIndex(12);
    dialog.show();
    // Resizing the shown dialog rebuilds the 58 ramp icons at the new combo width less 20, and 15
    // high, keeping the current index.
    dialog.resize(640, 400);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.ColorRampComboBox->count(), 58);
    QCOMPARE(dialog.ColorRampComboBox->currentIndex(), 12);
    QCOMPARE(dialog.ColorRampComboBox->iconSize(), QSize(dialog.ColorRampComboBox->width() - 20, 15));
    QCOMPARE(dialog.m_Parameters.m_ColorRamp, 57);
    QCOMPARE(breaksOf(dialog.m_Parameters), (Breaks { { 0.0, Green }, { 1.0, Green } }));
}

// QTEST_MAIN creates the QApplication the dialogs need and runs each test slot.
QTEST_MAIN(TestClassificationDialogs)
#include "tst_classificationdialogs.moc"
