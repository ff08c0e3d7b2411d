// The "Chart Options" dialog over a chartOptions record: the well-profile
// switch by kind, the x and y range modes with their automatic steps, the
// right-axis titles kept per choice, and what SetData and GetData copy.

#include "app/XUtility.h"
#include "charts/HydrographOptionDialog.h"
#include "charts/chartOptions.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

#include <memory>

namespace {

// Seconds in one day; the record's period and data spans are built from it so the expected steps
// can be traced (100 days give 10, 25 days and a second give 3).
const double Day = 86400.0;

// A record whose streamed values all differ from the defaults, with the
// extents and the time period a viewer fills in before opening the dialog.
chartOptions sampleRecord()
{
    chartOptions o;
    o.m_Title = QStringLiteral("Levels of well 17");
    o.m_TitleX = QStringLiteral("Time");
    o.m_TitleY = QStringLiteral("Depth [ft]");
    // X mode 2 opens on "Defined" and y modes 1 open on "Defined below", so with this record every
    // range field starts editable; single tests override one mode at a time.
    o.m_XRangeMode = 2;
    o.m_YRangeMode = 1;
    o.m_TitleYRight1 = QStringLiteral("Elevation [ft]");
    o.m_TitleYRight2 = QStringLiteral("Effluent [AF]");
    o.m_YRightRangeMode = 1;
    o.m_YRight0 = -5.0;
    o.m_YRight1 = 55.5;
    o.m_StepYRight = 2.5;
    o.m_X0 = 3500000000.0;
    o.m_X1 = 3600000000.0;
    o.m_Y0 = -1.5;
    o.m_Y1 = 42.0;
    o.m_MajorVertical = false;
    o.m_MinorVertical = true;
    o.m_MajorHorizontal = false;
    o.m_MinorHorizontal = true;
    o.m_StepX = 30.0;
    o.m_StepY = 7.0;
    // Pen styles 1 and 5 select combo indices 0 and 4, because the dialog lists styles from 1
    // upwards, one index lower than the style.
    o.m_MajorLineStyle = 1;
    o.m_MinorLineStyle = 5;
    // Size 5 is shown as "Extra Large" in the symbol-size combo, as definedRecordRoundTrips
    // checks.
    o.m_SymbolSize = 5;
    o.m_MajorColor = QColor(10, 20, 30);
    o.m_MinorColor = QColor(40, 50, 60);
    o.m_BackgroundColor = QColor(250, 240, 230);
    o.m_DisplayWellProfile = false;
    o.m_AuxCurve = 1;
    // The period is exactly 100 days, which the "sync" row of xRangeModeOnOpening expects to show
    // a step of 10.
    o.m_PeriodX0 = 3400000000.0;
    o.m_PeriodX1 = 3400000000.0 + 100 * Day;
    o.m_DataX0 = 3450000000.0;
    // One second past 25 days; the "auto" row expects this extent to show a step of 3.
    o.m_DataX1 = 3450000000.0 + 25 * Day + 1;
    // Data extents 0..3 and 0..100 are the inputs the automatic value steps are computed from.
    o.m_DataY0 = 0.0;
    o.m_DataY1 = 3.0;
    o.m_DataYRight0 = 0.0;
    o.m_DataYRight1 = 100.0;
    return o;
}

// The streamed members of a record as bytes, so that two records compare
// member by member.
QByteArray streamed(chartOptions record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Only members that write() emits end up in the bytes; the period and data extents are
    // compared separately by compareUnstreamed.
    record.write(out);
    return bytes;
}

// Compares the members a viewer fills before opening the dialog, which streamed() does not cover.
// A failing QCOMPARE here returns from this helper only, but the failure is still recorded for the
// calling test.
void compareUnstreamed(const chartOptions& actual, const chartOptions& expected)
{
    QCOMPARE(actual.m_PeriodX0, expected.m_PeriodX0);
    QCOMPARE(actual.m_PeriodX1, expected.m_PeriodX1);
    QCOMPARE(actual.m_DataX0, expected.m_DataX0);
    QCOMPARE(actual.m_DataX1, expected.m_DataX1);
    QCOMPARE(actual.m_DataY0, expected.m_DataY0);
    QCOMPARE(actual.m_DataY1, expected.m_DataY1);
    QCOMPARE(actual.m_DataYRight0, expected.m_DataYRight0);
    QCOMPARE(actual.m_DataYRight1, expected.m_DataYRight1);
}

// Converts the editor's date-time back to seconds, so it can be compared directly with the
// record's second counts.
double shownSeconds(const QDateTimeEdit* editor)
{
    return XUtility::dateTimeToSeconds(editor->dateTime());
}

// Types a right-axis title and finishes it with Return, as the user does.
void typeTitle(HydrographOptionDialog& dialog, const QString& title)
{
    // Clearing first makes the field hold only the new title; the Return key ends the edit with
    // editingFinished, which stores the title for the current right-axis choice.
    dialog.leTitleYRight->clear();
    QTest::keyClicks(dialog.leTitleYRight, title);
    QTest::keyClick(dialog.leTitleYRight, Qt::Key_Return);
}

} // namespace

class TestChartOptionsDialog : public QObject
{
    Q_OBJECT
private slots:
    void wellProfileSwitchByKind_data();
    void wellProfileSwitchByKind();
    void lineStyleListsHoldSamples();

    void xRangeModeOnOpening_data();
    void xRangeModeOnOpening();
    void xRangeModeChosen_data();
    void xRangeModeChosen();
    void autoXRangeKeptWhenSwitchingToDefined();

    void autoValueStep_data();
    void autoValueStep();

    void rightAxisTitlesKeptPerChoice();
    void rightAxisGroupFollowsChoice();

    void definedRecordRoundTrips();
    void cancelLeavesRecordUntouched();
    void getDataKeepsExtentsAndPeriod();
    void nonNumericTextReadsAsZero();
};

// The kind is matched after trimming blanks but with case kept: " GW " shows the box, while "gw"
// and an empty kind hide it.
void TestChartOptionsDialog::wellProfileSwitchByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("GW") << QStringLiteral("GW") << true;
    QTest::newRow("GW with blanks") << QStringLiteral(" GW ") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("lower case") << QStringLiteral("gw") << false;
}

void TestChartOptionsDialog::wellProfileSwitchByKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    HydrographOptionDialog dialog(nullptr, kind);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Chart Options"));
    QCOMPARE(dialog.m_Kind, kind);
    QCOMPARE(dialog.cbDisplayWellProfile->isHidden(), !shown);

    // init() repeats the decision and adds no colour twice.
    const int colours = dialog.cpBackgroundColor->colorCount();
    QVERIFY(colours >= 17);
    dialog.init();
    QCOMPARE(dialog.cbDisplayWellProfile->isHidden(), !shown);
    QCOMPARE(dialog.cpBackgroundColor->colorCount(), colours);
}

void TestChartOptionsDialog::lineStyleListsHoldSamples()
{
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    // Both line-style combos must hold five icon-only entries at 75 by 15 pixels, one sample
    // drawing per pen style.
    for (QComboBox* combo : { dialog.comboMajorLineStyle, dialog.comboMinorLineStyle }) {
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->iconSize(), QSize(75, 15));
        for (int i = 0; i < combo->count(); ++i) {
            QVERIFY(combo->itemText(i).isEmpty());
            QVERIFY(!combo->itemIcon(i).isNull());
        }
    }

    // Pen style 1 selects the first sample and comes back as 1.
    chartOptions record = sampleRecord();
    dialog.SetData(&record);
    QCOMPARE(dialog.comboMajorLineStyle->currentIndex(), 0);
    QCOMPARE(dialog.comboMinorLineStyle->currentIndex(), 4);
    // Index 2 reads back as style 3, because GetData adds one to the index.
    dialog.comboMinorLineStyle->setCurrentIndex(2);
    chartOptions out;
    dialog.GetData(&out);
    QCOMPARE(out.m_MajorLineStyle, 1);
    QCOMPARE(out.m_MinorLineStyle, 3);
}

void TestChartOptionsDialog::xRangeModeOnOpening_data()
{
    // Only the extents and period of this record are read, to give each row its expected range.
    const chartOptions r = sampleRecord();
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("editable");
    // Synchronised: the time period; 100 days give a step of 10.
    QTest::newRow("sync") << 0 << r.m_PeriodX0 << r.m_PeriodX1 << QStringLiteral("10") << false;
    // Automatic: the data extent; 25 days and a second round up to 3.
    QTest::newRow("auto") << 1 << r.m_DataX0 << r.m_DataX1 << QStringLiteral("3") << false;
    // Defined: the record's own range and step are shown and may be edited.
    QTest::newRow("defined") << 2 << r.m_X0 << r.m_X1 << QStringLiteral("30") << true;
}

void TestChartOptionsDialog::xRangeModeOnOpening()
{
    QFETCH(int, mode);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, step);
    QFETCH(bool, editable);

    chartOptions record = sampleRecord();
    // Only the x mode changes; the rest of the record stays as sampleRecord builds it.
    record.m_XRangeMode = mode;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);

    QCOMPARE(dialog.radioXRangeSync->isChecked(), mode == 0);
    QCOMPARE(dialog.radioXRangeAuto->isChecked(), mode == 1);
    QCOMPARE(dialog.radioXRangeDefined->isChecked(), mode == 2);
    QCOMPARE(shownSeconds(dialog.dtX0), from);
    QCOMPARE(shownSeconds(dialog.dtX1), to);
    QCOMPARE(dialog.leStepX->text(), step);
    QCOMPARE(dialog.dtX0->isEnabled(), editable);
    QCOMPARE(dialog.dtX1->isEnabled(), editable);
    QCOMPARE(dialog.leStepX->isEnabled(), editable);

    // GetData writes the range that is shown, so in the sync and auto modes the period or the data
    // extent comes back as X0 and X1, and the shown step comes back as StepX.
    chartOptions out;
    dialog.GetData(&out);
    QCOMPARE(out.m_XRangeMode, mode);
    QCOMPARE(out.m_X0, from);
    QCOMPARE(out.m_X1, to);
    QCOMPARE(out.m_StepX, step.toDouble());
}

void TestChartOptionsDialog::xRangeModeChosen_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("code");
    QTest::newRow("Auto") << QStringLiteral("radioXRangeAuto") << 1;
    QTest::newRow("Sync") << QStringLiteral("radioXRangeSync") << 0;
    QTest::newRow("Defined") << QStringLiteral("radioXRangeDefined") << 2;
}

void TestChartOptionsDialog::xRangeModeChosen()
{
    QFETCH(QString, radio);
    QFETCH(int, code);
    chartOptions record = sampleRecord();
    // The record starts in a mode other than the one clicked (Auto starts at 0, the others at 1),
    // so the click has to change the checked button.
    record.m_XRangeMode = code == 1 ? 0 : 1;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);

    // The row names the radio button by object name, so a renamed widget fails at this QVERIFY.
    auto* button = dialog.findChild<QRadioButton*>(radio);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    // Of the three x modes only Defined enables the date editors.
    QCOMPARE(dialog.dtX0->isEnabled(), code == 2);

    chartOptions out;
    dialog.GetData(&out);
    QCOMPARE(out.m_XRangeMode, code);
}

void TestChartOptionsDialog::autoXRangeKeptWhenSwitchingToDefined()
{
    chartOptions record = sampleRecord();
    record.m_XRangeMode = 1;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);
    // Choosing Defined after Auto must keep the automatic extent and step as the starting values
    // to edit, instead of the record's own X0, X1 and StepX.
    QTest::mouseClick(dialog.radioXRangeDefined, Qt::LeftButton);

    QVERIFY(dialog.dtX0->isEnabled());
    QVERIFY(dialog.leStepX->isEnabled());
    QCOMPARE(shownSeconds(dialog.dtX0), record.m_DataX0);
    QCOMPARE(shownSeconds(dialog.dtX1), record.m_DataX1);
    QCOMPARE(dialog.leStepX->text(), QStringLiteral("3"));
}

void TestChartOptionsDialog::autoValueStep_data()
{
    QTest::addColumn<double>("dataMin");
    QTest::addColumn<double>("dataMax");
    QTest::addColumn<QString>("step");
    // Each expected step is a tenth of the span rounded up to the next multiple of 5: 3/10 gives
    // 5, 100/10 gives 10, 101/10 = 10.1 gives 15, 250/10 gives 25; a zero span gives 0.
    QTest::newRow("0..3") << 0.0 << 3.0 << QStringLiteral("5");
    QTest::newRow("0..100") << 0.0 << 100.0 << QStringLiteral("10");
    QTest::newRow("0..101") << 0.0 << 101.0 << QStringLiteral("15");
    QTest::newRow("negative span") << -260.5 << -10.5 << QStringLiteral("25");
    QTest::newRow("no span") << 7.0 << 7.0 << QStringLiteral("0");
}

// The left and the right axis follow the same rule in "Auto" mode.
void TestChartOptionsDialog::autoValueStep()
{
    QFETCH(double, dataMin);
    QFETCH(double, dataMax);
    QFETCH(QString, step);

    chartOptions record = sampleRecord();
    // Mode 0 is "Auto" for both value axes, so the data extents and the computed steps are shown
    // instead of the record's Y0, Y1 and steps.
    record.m_YRangeMode = 0;
    record.m_YRightRangeMode = 0;
    record.m_DataY0 = record.m_DataYRight0 = dataMin;
    record.m_DataY1 = record.m_DataYRight1 = dataMax;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);

    QVERIFY(dialog.radioYRangeAuto->isChecked());
    QCOMPARE(dialog.leY0->text().toDouble(), dataMin);
    QCOMPARE(dialog.leY1->text().toDouble(), dataMax);
    QCOMPARE(dialog.leStepY->text(), step);
    QVERIFY(!dialog.leY0->isEnabled());
    QVERIFY(!dialog.leStepY->isEnabled());
    QCOMPARE(dialog.leYRight0->text().toDouble(), dataMin);
    QCOMPARE(dialog.leYRight1->text().toDouble(), dataMax);
    QCOMPARE(dialog.leStepYRight->text(), step);
    QVERIFY(!dialog.leStepYRight->isEnabled());

    // "Defined below" keeps the values and opens them for editing.
    dialog.cbAuxCurve->setEnabled(true);
    QTest::mouseClick(dialog.radioYRangeDefined, Qt::LeftButton);
    QVERIFY(dialog.leY0->isEnabled());
    QVERIFY(dialog.leStepY->isEnabled());
    QCOMPARE(dialog.leStepY->text(), step);
    QTest::mouseClick(dialog.radioYRightRangeDefined, Qt::LeftButton);
    QVERIFY(dialog.leStepYRight->isEnabled());

    chartOptions out;
    dialog.GetData(&out);
    // Mode 1 is the code for "Defined below", and the step that was computed automatically is kept
    // as the defined step.
    QCOMPARE(out.m_YRangeMode, 1);
    QCOMPARE(out.m_YRightRangeMode, 1);
    QCOMPARE(out.m_StepY, step.toDouble());
    QCOMPARE(out.m_StepYRight, step.toDouble());
}

void TestChartOptionsDialog::rightAxisTitlesKeptPerChoice()
{
    chartOptions record = sampleRecord();
    // No curve is chosen and both titles are empty, so every title seen later came from typing.
    record.m_AuxCurve = 0;
    record.m_TitleYRight1.clear();
    record.m_TitleYRight2.clear();
    HydrographOptionDialog dialog(nullptr, QString());
    // The surface-water quality viewer offers two right-axis curves.
    dialog.cbAuxCurve->setEnabled(true);
    dialog.cbAuxCurve->clear();
    dialog.cbAuxCurve->addItems({ QStringLiteral("None"), QStringLiteral("Stream Flow"),
                                  QStringLiteral("Effluent/Water Supply") });
    // The combo is filled before SetData so that the record's choice exists as an index when it is
    // selected.
    dialog.SetData(&record);

    dialog.cbAuxCurve->setCurrentIndex(1);
    typeTitle(dialog, QStringLiteral("Flow [cfs]"));
    dialog.cbAuxCurve->setCurrentIndex(2);
    // Choice 2 has no stored title yet, so switching to it empties the field instead of carrying
    // "Flow [cfs]" over.
    QCOMPARE(dialog.leTitleYRight->text(), QString());
    typeTitle(dialog, QStringLiteral("Supply [AF]"));
    dialog.cbAuxCurve->setCurrentIndex(1);
    QCOMPARE(dialog.leTitleYRight->text(), QStringLiteral("Flow [cfs]"));
    dialog.cbAuxCurve->setCurrentIndex(2);
    QCOMPARE(dialog.leTitleYRight->text(), QStringLiteral("Supply [AF]"));

    // A title finished while no curve is chosen belongs to neither.
    dialog.cbAuxCurve->setCurrentIndex(0);
    dialog.leTitleYRight->setText(QStringLiteral("lost"));
    // The signal is emitted directly, without key presses, to end the edit while choice 0 is
    // current.
    emit dialog.leTitleYRight->editingFinished();

    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    chartOptions out;
    dialog.GetData(&out);
    // The record gets choice 0 but both stored titles; "lost" replaced neither of them.
    QCOMPARE(out.m_AuxCurve, 0);
    QCOMPARE(out.m_TitleYRight1, QStringLiteral("Flow [cfs]"));
    QCOMPARE(out.m_TitleYRight2, QStringLiteral("Supply [AF]"));

    // Opening on choice 2 shows its own title.
    out.m_AuxCurve = 2;
    HydrographOptionDialog reopened(nullptr, QString());
    // The reopened dialog needs the same three entries, or index 2 would not exist when SetData
    // selects it.
    reopened.cbAuxCurve->clear();
    reopened.cbAuxCurve->addItems({ QStringLiteral("None"), QStringLiteral("Stream Flow"),
                                    QStringLiteral("Effluent/Water Supply") });
    reopened.SetData(&out);
    QCOMPARE(reopened.leTitleYRight->text(), QStringLiteral("Supply [AF]"));
}

void TestChartOptionsDialog::rightAxisGroupFollowsChoice()
{
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    // For this kind the aux combo starts disabled with two entries, and the right-axis group is
    // disabled with it.
    QVERIFY(!dialog.cbAuxCurve->isEnabled());
    QVERIFY(!dialog.groupBoxYRight->isEnabled());
    QCOMPARE(dialog.cbAuxCurve->count(), 2);

    chartOptions record = sampleRecord();
    record.m_AuxCurve = 1;
    dialog.cbAuxCurve->setEnabled(true);
    dialog.SetData(&record);
    // With the combo enabled and choice 1 the group becomes enabled, and the field shows the title
    // stored for choice 1.
    QVERIFY(dialog.groupBoxYRight->isEnabled());
    QCOMPARE(dialog.leTitleYRight->text(), record.m_TitleYRight1);

    dialog.cbAuxCurve->setCurrentIndex(0);
    QVERIFY(!dialog.groupBoxYRight->isEnabled());
}

void TestChartOptionsDialog::definedRecordRoundTrips()
{
    chartOptions record = sampleRecord();
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);
    QCOMPARE(dialog.leTitle->text(), record.m_Title);
    QCOMPARE(dialog.comboSymbolSize->currentText(), QStringLiteral("Extra Large"));
    QCOMPARE(dialog.cpBackgroundColor->currentColor(), record.m_BackgroundColor);
    QVERIFY(!dialog.cbDisplayWellProfile->isChecked());
    QVERIFY(dialog.radioYRightRangeDefined->isChecked());

    // out differs from record only in title, major colour and x mode, so the byte comparison shows
    // that GetData overwrites at least these three; the other members match already.
    chartOptions out = sampleRecord();
    out.m_Title.clear();
    out.m_MajorColor = Qt::red;
    out.m_XRangeMode = 0;
    dialog.GetData(&out);
    QCOMPARE(streamed(out), streamed(record));
}

void TestChartOptionsDialog::cancelLeavesRecordUntouched()
{
    const chartOptions original = sampleRecord();
    chartOptions record = original;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);
    // These edits reach only the widgets; with no GetData call after Cancel, the record must still
    // match in both its streamed and unstreamed members.
    dialog.leTitle->setText(QStringLiteral("changed"));
    QTest::mouseClick(dialog.radioXRangeAuto, Qt::LeftButton);
    dialog.cpBackgroundColor->setCurrentColor(Qt::black);
    QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(streamed(record), streamed(original));
    compareUnstreamed(record, original);
}

void TestChartOptionsDialog::getDataKeepsExtentsAndPeriod()
{
    chartOptions record = sampleRecord();
    record.m_XRangeMode = 1;
    record.m_YRangeMode = 0;
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);

    chartOptions target;
    // Marker values that differ from the record's, so any write by GetData to the period, the
    // extents or m_AllY0/m_AllY1 shows up.
    target.m_PeriodX0 = 1.0;
    target.m_PeriodX1 = 2.0;
    target.m_DataX0 = 3.0;
    target.m_DataX1 = 4.0;
    target.m_DataY0 = 5.0;
    target.m_DataY1 = 6.0;
    target.m_DataYRight0 = 7.0;
    target.m_DataYRight1 = 8.0;
    target.m_AllY0 = 9.0;
    target.m_AllY1 = 10.0;
    const chartOptions before = target;
    dialog.GetData(&target);

    compareUnstreamed(target, before);
    QCOMPARE(target.m_AllY0, 9.0);
    QCOMPARE(target.m_AllY1, 10.0);
    // The shown automatic range is what GetData writes as the x range.
    QCOMPARE(target.m_X0, record.m_DataX0);
    // The y mode is Auto too, so the upper data extent becomes Y1.
    QCOMPARE(target.m_Y1, record.m_DataY1);
}

void TestChartOptionsDialog::nonNumericTextReadsAsZero()
{
    chartOptions record = sampleRecord();
    HydrographOptionDialog dialog(nullptr, QStringLiteral("GW"));
    dialog.SetData(&record);
    dialog.leY0->setText(QStringLiteral("abc"));
    dialog.leStepY->clear();
    dialog.leYRight1->setText(QStringLiteral("12,5"));
    chartOptions out;
    dialog.GetData(&out);
    QCOMPARE(out.m_Y0, 0.0);
    QCOMPARE(out.m_StepY, 0.0);
    QCOMPARE(out.m_YRight1, 0.0);
}

QTEST_MAIN(TestChartOptionsDialog)
#include "tst_chartoptionsdialog.moc"
