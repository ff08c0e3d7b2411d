// The cross-section options dialog: what it shows for the default record,
// the paper sizes turned by the orientation, Custom, the elevation range
// modes, the colour swatches, and a record written back unchanged.
#include "support/PromptRecorder.h"

#include "app/GAppData.h"
#include "layers/crosssection/XSectionOptionDialog.h"
#include "layers/wells/CrossSectionOption.h"

#include <QTest>

#include <memory>

// Each test builds and discards its own dialog; only the application data in m_App is shared,
// created before the first test and released after the last.
class TestCrossSectionOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaultRecord();
    void paperSizes_data();
    void paperSizes();
    void customKeepsItsSizeUnturned();
    void rangeModes_data();
    void rangeModes();
    void colourSwatches_data();
    void colourSwatches();
    void recordRoundTrip();

private:
    // Holds the application data for the whole run; the tests expect the dialog's log type box to
    // list the three names filled in here.
    std::unique_ptr<GAppData> m_App;
};

void TestCrossSectionOptions::initTestCase()
{
    // Created before any dialog is built; names and ids are parallel lists, so the name at a
    // position goes with the id at the same position.
    m_App = std::make_unique<GAppData>();
    m_App->m_DBGeophysicalLogTypeList.m_Names = QStringList({ "Gamma", "Resistivity", "Sonic" });
    m_App->m_DBGeophysicalLogTypeList.m_IDs = QStringList({ "1", "2", "3" });
}

void TestCrossSectionOptions::cleanupTestCase()
{
    // Released once, after the last test has run.
    m_App.reset();
}

// A default record must show Letter in landscape, so width and height read 11 and 8.5 (the 8.5 x
// 11 sheet turned) in inches. Both spin boxes are locked because a preset fixes the size. Auto
// range shows the stored 0 and 1000 but disables the fields and their labels.
void TestCrossSectionOptions::defaultRecord()
{
    XSectionOptionDialog dialog;
    dialog.setOptions(CrossSectionOption());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cross Section Options"));
    QCOMPARE(dialog.cbOutputSize->currentText(), QStringLiteral("Letter (8.5 x 11 inches)"));
    QCOMPARE(dialog.cbOrientation->currentText(), QStringLiteral("Landscape"));
    QCOMPARE(dialog.sbWidth->value(), 11.0);
    QCOMPARE(dialog.sbHeight->value(), 8.5);
    QCOMPARE(dialog.sbWidth->suffix(), QStringLiteral("\""));
    QVERIFY(!dialog.sbWidth->isEnabled() && !dialog.sbHeight->isEnabled());
    QCOMPARE(dialog.cbResolution->currentText(), QStringLiteral("Higher"));
    QVERIFY(dialog.radioYRangeAuto->isChecked());
    QCOMPARE(dialog.leY0->text(), QStringLiteral("0"));
    QCOMPARE(dialog.leY1->text(), QStringLiteral("1000"));
    QVERIFY(!dialog.leY0->isEnabled() && !dialog.leY1->isEnabled());
    QVERIFY(!dialog.labelY0->isEnabled() && !dialog.labelY1->isEnabled());
    QCOMPARE(dialog.leXTitle->text(), QStringLiteral("Distance along Baseline [ft]"));
    QCOMPARE(dialog.leYTitle->text(), QStringLiteral("Elevation [ft]"));
    QVERIFY(dialog.cbCaption->isChecked() && !dialog.cbLegend->isChecked() && dialog.cbGetGSElevation->isChecked());
    // Three entries, one for each name given in initTestCase, and the default record selects the
    // first.
    QCOMPARE(dialog.cbGeophysicalLogType->count(), 3);
    QCOMPARE(dialog.cbGeophysicalLogType->currentText(), QStringLiteral("Gamma"));
    // A swatch's colour is read from the Window role of its frame's palette.
    QCOMPARE(dialog.frameWellScreenColor->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(dialog.frameGridlineColor->palette().color(QPalette::Window), QColor(210, 210, 210));
    QVERIFY(dialog.okButton->isDefault());
}

void TestCrossSectionOptions::paperSizes_data()
{
    // Index 0 of the size box is Custom, so the presets here start at 1; inch sizes take the "\""
    // suffix and metric sizes " mm".
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("landscapeWidth");
    QTest::addColumn<double>("landscapeHeight");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("Letter") << 1 << 11.0 << 8.5 << "\"";
    QTest::newRow("Legal") << 2 << 14.0 << 8.5 << "\"";
    QTest::newRow("Tabloid") << 3 << 17.0 << 11.0 << "\"";
    QTest::newRow("A4") << 4 << 297.0 << 210.0 << " mm";
    QTest::newRow("A3") << 5 << 420.0 << 297.0 << " mm";
    QTest::newRow("B4") << 6 << 353.0 << 250.0 << " mm";
}

void TestCrossSectionOptions::paperSizes()
{
    QFETCH(int, size);
    QFETCH(double, landscapeWidth);
    QFETCH(double, landscapeHeight);
    QFETCH(QString, suffix);
    XSectionOptionDialog dialog;
    dialog.setOptions(CrossSectionOption());
    // The default record is landscape, so choosing a preset puts its longer side in the width box.
    dialog.cbOutputSize->setCurrentIndex(size);
    QCOMPARE(dialog.sbWidth->value(), landscapeWidth);
    QCOMPARE(dialog.sbHeight->value(), landscapeHeight);
    QCOMPARE(dialog.sbWidth->suffix(), suffix);
    QCOMPARE(dialog.sbHeight->suffix(), suffix);
    // Presets keep the width locked whichever one is chosen.
    QVERIFY(!dialog.sbWidth->isEnabled());
    // Portrait turns the preset back.
    dialog.cbOrientation->setCurrentIndex(0);
    QCOMPARE(dialog.sbWidth->value(), landscapeHeight);
    QCOMPARE(dialog.sbHeight->value(), landscapeWidth);

    // getOptions writes the combo indices and the values as shown, so A4 turned to portrait comes
    // back as 210 x 297.
    CrossSectionOption written;
    dialog.getOptions(written);
    QCOMPARE(written.m_OutputSize, size);
    QCOMPARE(written.m_Orientation, 0);
    QCOMPARE(written.m_OutputWidth, landscapeHeight);
    QCOMPARE(written.m_OutputHeight, landscapeWidth);
}

void TestCrossSectionOptions::customKeepsItsSizeUnturned()
{
    // The record starts on A4 at 297 x 210 in each orientation. Switching to Custom resets the
    // boxes to 11 x 8.5 inches, and they are not swapped when the orientation is portrait. Both
    // boxes are then unlocked, with the width capped at 99.99.
    for (int orientation : { 0, 1 }) {
        XSectionOptionDialog dialog;
        CrossSectionOption options;
        options.m_Orientation = orientation;
        options.m_OutputSize = 4;
        options.m_OutputWidth = 297.0;
        options.m_OutputHeight = 210.0;
        dialog.setOptions(options);
        dialog.cbOutputSize->setCurrentIndex(0);
        QCOMPARE(dialog.sbWidth->value(), 11.0);
        QCOMPARE(dialog.sbHeight->value(), 8.5);
        QCOMPARE(dialog.sbWidth->suffix(), QStringLiteral("\""));
        QCOMPARE(dialog.sbWidth->maximum(), 99.99);
        QVERIFY(dialog.sbWidth->isEnabled() && dialog.sbHeight->isEnabled());
    }
}

void TestCrossSectionOptions::rangeModes_data()
{
    // storedMode is the range mode the record holds before the dialog opens, and mode 1 is the one
    // that enables the fields. chooseDefined picks which radio button is clicked, and from and to
    // are typed into the fields afterwards. In the auto row the typed -5 and 20 must not reach the
    // record, which must still hold 100.5 and 350.25.
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<bool>("chooseDefined");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::newRow("Auto keeps the stored range") << 1 << false << "-5" << "20" << 0 << 100.5f << 350.25f;
    QTest::newRow("Defined below stores the fields") << 0 << true << "-12.5" << "480.125" << 1 << -12.5f << 480.125f;
}

void TestCrossSectionOptions::rangeModes()
{
    QFETCH(int, storedMode);
    QFETCH(bool, chooseDefined);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, mode);
    QFETCH(float, min);
    QFETCH(float, max);
    CrossSectionOption options;
    options.m_YRangeMode = storedMode;
    options.m_YRangeMin = 100.5f;
    options.m_YRangeMax = 350.25f;
    XSectionOptionDialog dialog;
    dialog.setOptions(options);
    // The stored range is shown in either mode, printed without trailing zeros.
    QCOMPARE(dialog.leY0->text(), QStringLiteral("100.5"));
    QCOMPARE(dialog.leY1->text(), QStringLiteral("350.25"));
    QCOMPARE(dialog.leY0->isEnabled(), storedMode == 1);
    (chooseDefined ? dialog.radioYRangeDefined : dialog.radioYRangeAuto)->click();
    QCOMPARE(dialog.leY0->isEnabled(), chooseDefined);
    QCOMPARE(dialog.labelY1->isEnabled(), chooseDefined);
    dialog.leY0->setText(from);
    dialog.leY1->setText(to);
    // Written back into the same record that was shown, so in auto mode the expected min and max
    // are the values it already held.
    dialog.getOptions(options);
    QCOMPARE(options.m_YRangeMode, mode);
    QCOMPARE(options.m_YRangeMin, min);
    QCOMPARE(options.m_YRangeMax, max);
}

void TestCrossSectionOptions::colourSwatches_data()
{
    // answer is what the colour prompt returns; an invalid QColor is what a cancelled prompt
    // gives, and then the log colour must stay at its default green.
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("a colour chosen") << QColor(200, 30, 40) << QColor(200, 30, 40);
    QTest::newRow("the colour dialog cancelled") << QColor() << QColor(0, 128, 0);
}

void TestCrossSectionOptions::colourSwatches()
{
    QFETCH(QColor, answer);
    QFETCH(QColor, expected);
    // The recorder answers the dialog's colour request from the queued colours in order and keeps
    // each request with the colour offered first.
    PromptRecorder prompts;
    prompts.colorAnswers.enqueue(answer);
    XSectionOptionDialog dialog;
    dialog.setOptions(CrossSectionOption());
    QTest::mouseClick(dialog.buttonGeophysicalLogColor, Qt::LeftButton);
    // One click asks exactly once, offering the current log colour, the default green.
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.at(0).initial, QColor(0, 128, 0));
    CrossSectionOption written;
    dialog.getOptions(written);
    QCOMPARE(written.m_GeophysicalLogColor, expected);
    // The log colour button leaves the well screen colour at its default navy.
    QCOMPARE(written.m_WellScreenColor, QColor(0, 0, 128));
}

void TestCrossSectionOptions::recordRoundTrip()
{
    // Each field is set to a chosen value, mostly switched off or changed from what defaultRecord
    // shows, and read back into a fresh record, so every value compared has passed through the
    // dialog.
    CrossSectionOption options;
    options.m_ShowGridlines = false;
    options.m_ShowGeophysicalLog = false;
    options.m_ShowLithologyLog = false;
    options.m_ShowWellScreen = false;
    options.m_ShowWaterLevel = false;
    options.m_ShowLabel = false;
    options.m_ShowLegend = true;
    options.m_ShowCaption = false;
    options.m_GetGSElevation = false;
    options.m_WellScreenColor = QColor(1, 2, 3);
    options.m_GeophysicalLogColor = QColor(4, 5, 6);
    options.m_GridlineColor = QColor(7, 8, 9);
    // The type is read back as the same number, whatever list entry it selects.
    options.m_GeophysicalLogType = 3;
    options.m_GridlineWidth = 2;
    options.m_WellScreenWidth = 1;
    options.m_GeophysicalLogWidth = 2;
    options.m_LithologyLogWidth = 1;
    options.m_YRangeMode = 1;
    options.m_YRangeMin = -40.0f;
    options.m_YRangeMax = 900.0f;
    options.m_XTitle = QStringLiteral("Along [m]");
    options.m_YTitle = QStringLiteral("Height [m]");
    options.m_Resolution = 3;
    // Portrait with Custom and a size no preset has, width smaller than height: the values must
    // return as typed, neither turned nor replaced by a preset.
    options.m_Orientation = 0;
    options.m_OutputSize = 0;
    options.m_OutputWidth = 20.5;
    options.m_OutputHeight = 30.25;
    XSectionOptionDialog dialog;
    dialog.setOptions(options);
    CrossSectionOption written;
    dialog.getOptions(written);
    QCOMPARE(written.m_ShowGridlines, false);
    QCOMPARE(written.m_ShowGeophysicalLog, false);
    QCOMPARE(written.m_ShowLithologyLog, false);
    QCOMPARE(written.m_ShowWellScreen, false);
    QCOMPARE(written.m_ShowWaterLevel, false);
    QCOMPARE(written.m_ShowLabel, false);
    QCOMPARE(written.m_ShowLegend, true);
    QCOMPARE(written.m_ShowCaption, false);
    QCOMPARE(written.m_GetGSElevation, false);
    QCOMPARE(written.m_WellScreenColor, options.m_WellScreenColor);
    QCOMPARE(written.m_GeophysicalLogColor, options.m_GeophysicalLogColor);
    QCOMPARE(written.m_GridlineColor, options.m_GridlineColor);
    QCOMPARE(written.m_GeophysicalLogType, 3);
    QCOMPARE(written.m_GridlineWidth, 2);
    QCOMPARE(written.m_WellScreenWidth, 1);
    QCOMPARE(written.m_GeophysicalLogWidth, 2);
    QCOMPARE(written.m_LithologyLogWidth, 1);
    QCOMPARE(written.m_YRangeMode, 1);
    QCOMPARE(written.m_YRangeMin, -40.0f);
    QCOMPARE(written.m_YRangeMax, 900.0f);
    QCOMPARE(written.m_XTitle, options.m_XTitle);
    QCOMPARE(written.m_YTitle, options.m_YTitle);
    QCOMPARE(written.m_Resolution, 3);
    QCOMPARE(written.m_Orientation, 0);
    QCOMPARE(written.m_OutputSize, 0);
    QCOMPARE(written.m_OutputWidth, 20.5);
    QCOMPARE(written.m_OutputHeight, 30.25);
}

QTEST_MAIN(TestCrossSectionOptions)
#include "tst_crosssectionoptions.moc"
