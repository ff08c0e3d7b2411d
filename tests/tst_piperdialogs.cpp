// The Piper dialogs' shared parts: the "Piper Diagram Options" dialog over a
// PiperOptions record, and the Piper viewer base with its form and the
// symbol colours of the sites.

#include "app/XUtility.h"
#include "charts/PiperOptions.h"
#include "charts/XPiperViewerDialog.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/colorRamp.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace {

// A record with every field the dialog edits set away from its default and
// the fields it does not show set to markers.
PiperOptions edgeRecord(bool low)
{
    // Starting from a default record keeps every field this function does not set at its default.
    PiperOptions o;
    // Each colour differs from every other, so a value stored in the wrong field shows up.
    o.m_BackgroundColor = QColor(1, 2, 3);
    o.m_TextColor = QColor(4, 5, 6);
    o.m_FrameColor = QColor(7, 8, 9);
    // 1 and 10 are the first and last items of the ten-item frame weight list, which starts at
    // "1".
    o.m_FrameLineWidth = low ? 1 : 10;
    o.m_SymbolSize = low ? 0 : 5;
    o.m_SymbolStyle = low ? 0 : 6;
    o.m_HighlightOutlineColor = QColor(10, 11, 12);
    // 0 and 10 span the eleven-item outline weight list, which starts at "0".
    o.m_HighlightOutlineWidth = low ? 0 : 10;
    // The check boxes alternate within each record, so two neighbouring boxes read into each
    // other's fields would not compare equal.
    o.m_ShowHighlightedOnly = low;
    o.m_ShowSampleID = !low;
    o.m_ShowSampleDate = low;
    o.m_ShowComments = !low;
    o.m_MajorGridVisible = low;
    o.m_MajorGridColor = QColor(13, 14, 15);
    // Grid styles are shown at index style - 1, so 1 and 5 are the first and last of the five
    // items; major and minor take opposite ends so a swap shows.
    o.m_MajorGridStyle = low ? 1 : 5;
    o.m_MinorGridVisible = !low;
    o.m_MinorGridColor = QColor(16, 17, 18);
    o.m_MinorGridStyle = low ? 5 : 1;
    return o;
}

// Compares only the fields the dialog edits; version, ramp and the reserved fields are checked by
// unshownFieldsLeftAlone. A failed QCOMPARE returns from this helper only, though the failure is
// still recorded.
void compareEdited(const PiperOptions& a, const PiperOptions& b)
{
    QCOMPARE(a.m_BackgroundColor, b.m_BackgroundColor);
    QCOMPARE(a.m_TextColor, b.m_TextColor);
    QCOMPARE(a.m_FrameColor, b.m_FrameColor);
    QCOMPARE(a.m_FrameLineWidth, b.m_FrameLineWidth);
    QCOMPARE(a.m_SymbolSize, b.m_SymbolSize);
    QCOMPARE(a.m_SymbolStyle, b.m_SymbolStyle);
    QCOMPARE(a.m_HighlightOutlineColor, b.m_HighlightOutlineColor);
    QCOMPARE(a.m_HighlightOutlineWidth, b.m_HighlightOutlineWidth);
    QCOMPARE(a.m_ShowHighlightedOnly, b.m_ShowHighlightedOnly);
    QCOMPARE(a.m_ShowSampleID, b.m_ShowSampleID);
    QCOMPARE(a.m_ShowSampleDate, b.m_ShowSampleDate);
    QCOMPARE(a.m_ShowComments, b.m_ShowComments);
    QCOMPARE(a.m_MajorGridVisible, b.m_MajorGridVisible);
    QCOMPARE(a.m_MajorGridColor, b.m_MajorGridColor);
    QCOMPARE(a.m_MajorGridStyle, b.m_MajorGridStyle);
    QCOMPARE(a.m_MinorGridVisible, b.m_MinorGridVisible);
    QCOMPARE(a.m_MinorGridColor, b.m_MinorGridColor);
    QCOMPARE(a.m_MinorGridStyle, b.m_MinorGridStyle);
}

// "Random" followed by the colour ramps, as the Piper dialogs fill the list.
void fillRampChoice(XPiperViewerDialog& dialog)
{
    // Item 0 is "Random", so item k of the list is ramp k - 1.
    dialog.cbSymbolColor->addItem(QStringLiteral("Random"));
    // Stops at the first empty ramp, so the list holds one item more than there are ramps: 59
    // items for 58 ramps in the preset test.
    for (int ramp = 0; !colorRamp(ramp).isEmpty(); ++ramp)
        dialog.cbSymbolColor->addItem(QString::number(ramp));
}

// What the random choice can give: the fixed colours 1 to 15, or blue.
QSet<QRgb> randomColors()
{
    // A set, so the count of allowed colours is only as large as the distinct values among them.
    QSet<QRgb> colors { QColor(Qt::blue).rgba() };
    for (int number = 1; number <= 15; ++number)
        colors.insert(XUtility::colorByIndex(number, QColor()).rgba());
    return colors;
}

} // namespace

// Lets QList<QColor> serve as a data column in rampColors_data.
Q_DECLARE_METATYPE(QList<QColor>)

class TestPiperDialogs : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordShown();
    void roundTrip_data();
    void roundTrip();
    void unshownFieldsLeftAlone();
    void weightLists();
    void hiddenStyleStillPassesThrough();
    void buttons_data();
    void buttons();
    void languageChangeBringsBackStyleNames();

    void viewerForm();
    void baseHandlesNoRemoval();
    void rampColors_data();
    void rampColors();
    void symbolColorsOnPresetRamp_data();
    void symbolColorsOnPresetRamp();
    void randomSymbolColors_data();
    void randomSymbolColors();
};

void TestPiperDialogs::freshRecordShown()
{
    PiperOptions record;
    swPiperDiagramOptions dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Piper Diagram Options"));
    // Every value compared below is the default of a fresh record.
    dialog.SetData(&record);

    QCOMPARE(dialog.cpBackgroundColor->currentColor(), QColor(Qt::white));
    QCOMPARE(dialog.cpTextColor->currentColor(), QColor(Qt::black));
    QCOMPARE(dialog.cpFrameColor->currentColor(), QColor(Qt::black));
    QCOMPARE(dialog.comboFramePenWidth->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog.comboSymbolSize->currentText(), QStringLiteral("Large"));
    QCOMPARE(dialog.comboSymbolStyle->currentText(), QStringLiteral("Circle (filled)"));
    QCOMPARE(dialog.cpHighlightLineColor->currentColor(), QColor(Qt::black));
    QCOMPARE(dialog.comboHighlightedPenWidth->currentText(), QStringLiteral("1"));
    QVERIFY(!dialog.cbShowHighlightedOnly->isChecked());
    QVERIFY(!dialog.cbShowID->isChecked());
    QVERIFY(dialog.cbShowSampleDate->isChecked());
    QVERIFY(!dialog.cbShowComments->isChecked());
    QVERIFY(dialog.cbMajor->isChecked());
    QCOMPARE(dialog.cpMajorColor->currentColor(), QColor(192, 192, 192));
    // Index 2 is style 3 by the index = style - 1 mapping that roundTrip checks.
    QCOMPARE(dialog.comboMajorLineStyle->currentIndex(), 2);
    QVERIFY(!dialog.cbMinor->isChecked());
    QCOMPARE(dialog.cpMinorColor->currentColor(), QColor(192, 192, 192));
    QCOMPARE(dialog.comboMinorLineStyle->currentIndex(), 2);

    // Before languageChange each style list shows pictures: five items of 75 by 15 icons with no
    // text.
    for (QComboBox* combo : { dialog.comboMajorLineStyle, dialog.comboMinorLineStyle }) {
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->iconSize(), QSize(75, 15));
        QVERIFY(combo->itemText(0).isEmpty());
        QVERIFY(!combo->itemIcon(4).isNull());
    }
}

void TestPiperDialogs::roundTrip_data()
{
    QTest::addColumn<bool>("low");
    QTest::newRow("lowest list values") << true;
    QTest::newRow("highest list values") << false;
}

void TestPiperDialogs::roundTrip()
{
    QFETCH(bool, low);
    PiperOptions record = edgeRecord(low);
    swPiperDiagramOptions dialog;
    dialog.SetData(&record);
    // The weight lists show the stored number as text, while the grid style list is off by one.
    QCOMPARE(dialog.comboFramePenWidth->currentText(), QString::number(record.m_FrameLineWidth));
    QCOMPARE(dialog.comboHighlightedPenWidth->currentText(), QString::number(record.m_HighlightOutlineWidth));
    QCOMPARE(dialog.comboMajorLineStyle->currentIndex(), record.m_MajorGridStyle - 1);

    PiperOptions out;
    // A fresh record receives the values, so each edited field can only match if GetData writes
    // it.
    dialog.GetData(&out);
    compareEdited(out, record);
}

void TestPiperDialogs::unshownFieldsLeftAlone()
{
    PiperOptions record = edgeRecord(false);
    swPiperDiagramOptions dialog;
    dialog.SetData(&record);

    // Every field the dialog does not show gets a marker, so any write by GetData would change
    // one.
    PiperOptions target;
    target.m_Version = QStringLiteral("1.01");
    target.m_ReservedFlag = true;
    target.m_ReservedText = QStringLiteral("kept");
    target.m_ReservedValue = 2.5;
    // Keeping 17 shows the options dialog does not touch the symbol colour ramp.
    target.m_SymbolColorRamp = 17;
    target.m_ReservedInt1 = 8;
    target.m_ReservedInt2 = 9;
    target.m_ReservedFlag2 = true;
    dialog.GetData(&target);

    compareEdited(target, record);
    QCOMPARE(target.m_Version, QStringLiteral("1.01"));
    QVERIFY(target.m_ReservedFlag);
    QCOMPARE(target.m_ReservedText, QStringLiteral("kept"));
    QCOMPARE(target.m_ReservedValue, 2.5);
    QCOMPARE(target.m_SymbolColorRamp, 17);
    QCOMPARE(target.m_ReservedInt1, 8);
    QCOMPARE(target.m_ReservedInt2, 9);
    QVERIFY(target.m_ReservedFlag2);
}

// The frame weight list starts at "1" and stores index + 1; the outline
// weight list starts at "0" and stores the index.
void TestPiperDialogs::weightLists()
{
    swPiperDiagramOptions dialog;
    // Ten items here and eleven in the outline list, matching the offsets above.
    QCOMPARE(dialog.comboFramePenWidth->count(), 10);
    QCOMPARE(dialog.comboFramePenWidth->itemText(0), QStringLiteral("1"));
    QCOMPARE(dialog.comboHighlightedPenWidth->count(), 11);
    QCOMPARE(dialog.comboHighlightedPenWidth->itemText(0), QStringLiteral("0"));

    dialog.comboFramePenWidth->setCurrentIndex(0);
    dialog.comboHighlightedPenWidth->setCurrentIndex(0);
    PiperOptions out;
    dialog.GetData(&out);
    QCOMPARE(out.m_FrameLineWidth, 1);
    QCOMPARE(out.m_HighlightOutlineWidth, 0);
}

void TestPiperDialogs::hiddenStyleStillPassesThrough()
{
    PiperOptions record;
    // Style 5 goes in while the style list is hidden; out starts at 0, so a 5 can only come from
    // the dialog.
    record.m_SymbolStyle = 5;
    swPiperDiagramOptions dialog;
    // What every Piper dialog does before SetData.
    dialog.textLabelSymbolStyle->hide();
    dialog.comboSymbolStyle->hide();
    // The relabelled boxes still feed their own fields, as the check on m_ShowSampleDate below
    // shows.
    dialog.cbShowID->setText(QStringLiteral("Show Well/Station ID"));
    dialog.cbShowSampleDate->setText(QStringLiteral("Show Well/Station Name"));
    dialog.SetData(&record);

    PiperOptions out;
    out.m_SymbolStyle = 0;
    dialog.GetData(&out);
    QCOMPARE(out.m_SymbolStyle, 5);
    QCOMPARE(out.m_ShowSampleDate, record.m_ShowSampleDate);
}

void TestPiperDialogs::buttons_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << true << int(QDialog::Accepted);
    QTest::newRow("Cancel") << false << int(QDialog::Rejected);
}

void TestPiperDialogs::buttons()
{
    QFETCH(bool, ok);
    QFETCH(int, result);
    swPiperDiagramOptions dialog;
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
    QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(dialog.buttonOk->isDefault());
    // -1 is neither Accepted nor Rejected, so the comparison shows the click set the result.
    dialog.setResult(-1);
    QTest::mouseClick(ok ? dialog.buttonOk : dialog.buttonCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), result);
}

void TestPiperDialogs::languageChangeBringsBackStyleNames()
{
    PiperOptions record;
    // Style 4 sits at index 3; keeping that index after languageChange shows the lists are
    // refilled without losing the selection.
    record.m_MinorGridStyle = 4;
    swPiperDiagramOptions dialog;
    dialog.SetData(&record);
    dialog.languageChange();

    const QStringList names { QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                              QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot") };
    for (QComboBox* combo : { dialog.comboMajorLineStyle, dialog.comboMinorLineStyle }) {
        QCOMPARE(combo->count(), 5);
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(combo->itemText(i), names.at(i));
            // After languageChange the items carry names and no icons, the reverse of a fresh
            // dialog.
            QVERIFY(combo->itemIcon(i).isNull());
        }
    }
    QCOMPARE(dialog.comboMinorLineStyle->currentIndex(), 3);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Piper Diagram Options"));
}

void TestPiperDialogs::viewerForm()
{
    XPiperViewerDialog dialog(nullptr, Qt::WindowFlags());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Piper Diagram Viewer"));
    QCOMPARE(dialog.size(), QSize(937, 636));
    QVERIFY(dialog.isSizeGripEnabled());
    QCOMPARE(dialog.textLabel1->text(), QStringLiteral("Symbol Color Ramp:"));
    QCOMPARE(dialog.cbSymbolColor->minimumWidth(), 180);
    QCOMPARE(dialog.cbIncludeDubious->text(), QStringLiteral("Include dubious data in the plot"));
    QCOMPARE(dialog.pbPanto->text(), QStringLiteral("&Pan To"));
    QCOMPARE(dialog.pbGoto->text(), QStringLiteral("&Zoom To"));
    QCOMPARE(dialog.pbOptions->toolTip(), QStringLiteral("Set plot options"));
    QCOMPARE(dialog.pbExport->shortcut(), QKeySequence(QStringLiteral("Alt+E")));
    QCOMPARE(dialog.pbSave->toolTip(), QStringLiteral("Save the Piper Diagram"));
    QVERIFY(!dialog.pbPrint->autoDefault());
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&Close"));
    QVERIFY(dialog.buttonOk->isDefault());
    QVERIFY(qobject_cast<XDialog*>(&dialog));

    // Only "&Close" is connected by the base: it accepts.
    QTest::mouseClick(dialog.pbOptions, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // languageChange writes the label text again from scratch, not only when it is missing.
    dialog.textLabel1->setText(QString());
    dialog.languageChange();
    QCOMPARE(dialog.textLabel1->text(), QStringLiteral("Symbol Color Ramp:"));
}

void TestPiperDialogs::baseHandlesNoRemoval()
{
    XPiperViewerDialog dialog(nullptr, Qt::WindowFlags());
    // Proves the base emits no pick signal while refusing removals.
    QSignalSpy picks(&dialog, &XPiperViewerDialog::FeaturePickedSignal);
    QVERIFY(!dialog.RemoveSite(QStringLiteral("17"), true));
    // The base refuses a list of sites as well as a single site, whatever the second argument.
    QVERIFY(!dialog.RemoveSites({ QStringLiteral("17"), QStringLiteral("18") }, false));
    QCOMPARE(picks.count(), 0);
}

void TestPiperDialogs::rampColors_data()
{
    // A two-colour ramp makes the expected values grey levels between 0 and 255.
    const QList<QColor> blackToWhite { Qt::black, Qt::white };
    QTest::addColumn<QList<QColor>>("ramp");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QColor>("expected");
    // Four sites spread from the first colour towards, never onto, the last.
    QTest::newRow("site 0 of 4") << blackToWhite << 0 << 4 << QColor(0, 0, 0);
    // The expected values are 255 * index / 4 with the fraction dropped: 255 * 1 / 4 = 63.75 gives
    // 63, 127.5 gives 127, 191.25 gives 191.
    QTest::newRow("site 1 of 4") << blackToWhite << 1 << 4 << QColor(63, 63, 63);
    QTest::newRow("site 2 of 4") << blackToWhite << 2 << 4 << QColor(127, 127, 127);
    QTest::newRow("site 3 of 4") << blackToWhite << 3 << 4 << QColor(191, 191, 191);
    // Past the end: the last colour, not a colour from outside the ramp.
    QTest::newRow("site 4 of 4") << blackToWhite << 4 << 4 << QColor(Qt::white);
    QTest::newRow("site 9 of 4") << blackToWhite << 9 << 4 << QColor(Qt::white);
    // A negative index gives the first colour, the mirror of the past-the-end rows.
    QTest::newRow("site -1 of 4") << blackToWhite << -1 << 4 << QColor(Qt::black);
    // A ramp of 7 colours: the accumulated steps still find the last segment.
    QTest::newRow("7 colours, end") << colorRamp(46) << 6 << 6 << colorRamp(46).last();
    QTest::newRow("7 colours, start") << colorRamp(46) << 0 << 6 << colorRamp(46).first();
    // A single colour is returned for any index.
    QTest::newRow("one colour") << QList<QColor> { QColor(10, 20, 30) } << 2 << 4 << QColor(10, 20, 30);
    // An empty ramp or no sites give an invalid QColor.
    QTest::newRow("no colour") << QList<QColor>() << 1 << 4 << QColor();
    QTest::newRow("no sites") << blackToWhite << 0 << 0 << QColor();
}

void TestPiperDialogs::rampColors()
{
    QFETCH(QList<QColor>, ramp);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QColor, expected);
    QCOMPARE(XPiperViewerDialog::rampSymbolColor(ramp, index, count), expected);
}

void TestPiperDialogs::symbolColorsOnPresetRamp_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    // Item k of the list is ramp k - 1; ramp 56 runs from blue to red, so red
    // rises and blue falls by the grey steps of a black-to-white ramp.
    QTest::newRow("blue-red, 0 of 4") << 57 << 0 << QColor(0, 0, 255);
    QTest::newRow("blue-red, 1 of 4") << 57 << 1 << QColor(63, 0, 191);
    QTest::newRow("blue-red, 2 of 4") << 57 << 2 << QColor(127, 0, 127);
    QTest::newRow("blue-red, 3 of 4") << 57 << 3 << QColor(191, 0, 63);
    // Item 1 is ramp 0, the first one after "Random".
    QTest::newRow("first ramp, 0 of 4") << 1 << 0 << colorRamp(0).first();
}

void TestPiperDialogs::symbolColorsOnPresetRamp()
{
    QFETCH(int, choice);
    QFETCH(int, index);
    QFETCH(QColor, expected);
    XPiperViewerDialog dialog(nullptr, Qt::WindowFlags());
    fillRampChoice(dialog);
    // "Random" plus 58 ramps.
    QCOMPARE(dialog.cbSymbolColor->count(), 59);
    dialog.cbSymbolColor->setCurrentIndex(choice);
    const QColor color = dialog.GetSymbolColors(index, 4);
    QCOMPARE(color, expected);
    // Symbol colours come back fully opaque.
    QCOMPARE(color.alpha(), 255);
}

void TestPiperDialogs::randomSymbolColors_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("count");
    QTest::newRow("Random") << true << 0 << 4;
    // A ramp chosen with no sites still yields only random colours.
    QTest::newRow("ramp with no sites") << true << 57 << 0;
    // With the list left empty the index is -1, and the colours still come from the random set.
    QTest::newRow("no choice") << false << -1 << 4;
}

void TestPiperDialogs::randomSymbolColors()
{
    QFETCH(bool, filled);
    QFETCH(int, choice);
    QFETCH(int, count);
    XPiperViewerDialog dialog(nullptr, Qt::WindowFlags());
    if (filled)
        fillRampChoice(dialog);
    dialog.cbSymbolColor->setCurrentIndex(choice);

    // A fixed seed makes the 400 draws repeatable from run to run.
    std::srand(7);
    const QSet<QRgb> allowed = randomColors();
    QSet<QRgb> seen;
    for (int i = 0; i < 400; ++i) {
        const QColor color = dialog.GetSymbolColors(1, count);
        QVERIFY2(allowed.contains(color.rgba()), qPrintable(color.name()));
        seen.insert(color.rgba());
    }
    // Light grey never appears among the draws.
    QVERIFY(!seen.contains(QColor(Qt::lightGray).rgba()));
    // 400 draws of 16 numbers meet every colour.
    QCOMPARE(seen, allowed);
}

QTEST_MAIN(TestPiperDialogs)
#include "tst_piperdialogs.moc"
