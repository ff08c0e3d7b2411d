// The symbology dialog of a shapefile layer, opened as the layer's setting
// table opens it: OK writes every page back, Cancel nothing; empty tables
// are refused; the unique values follow field, scheme and sort order; the
// graduated breaks follow fields, classes, range, ramp and edits.
#include "support/ModalAnswer.h"
#include "support/PromptRecorder.h"
#include "support/ShapeAttributeTable.h"

#include "app/GAppData.h"
#include "charts/XRangeDialog.h"
#include "framework/ZObjectData.h"
#include "framework/colorRamp.h"
#include "layers/shapefiles/ShapeSymbolDialog.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QDataStream>
#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

// The exact texts the prompt recorder captures, including the trailing newline.
const QString RecordedUniqueWarning = QStringLiteral("The table of unique values may not be empty.\n");
const QString RecordedGraduatedWarning = QStringLiteral("The table of graduated colors may not be empty.\n");
// A distinct colour, so the tests can tell whether the swatch shows the layer's colour and whether
// OK or Cancel changes it.
const QColor FillColor(10, 20, 30);

// A layer of five basins: a text field and three numeric ones. Its record
// shows graduated colours of AREA in three breaks over ramp 5, keeps unique
// entries of NAME (texts with runs of blanks, one entry hidden) and a single
// symbol with its own label, hidden.
void fillBasins(ZShapeData& layer)
{
    // The type string has one letter per field: C for the text field NAME and N for the three
    // numeric fields. Each inner list holds the five basins' values for one field.
    ShapeAttributeTable::fill(layer, {"NAME", "ZONE", "AREA", "PEOPLE"},
                              {{"North  Fork", "South", "East", "West", "Delta"},
                               {"10", "9", "2", "10", "9"},
                               {"100", "25", "50", "75", "0"},
                               {"10", "5", "0", "3", "2"}},
                              "CNNN");
    layer.m_SymbolColor = FillColor;
    ZSymbolData& record = *layer.m_Symbology;
    // Show type 2 opens the graduated page. Value field 1 is NAME, counted after "None" at index
    // 0. Scheme 3 is listed as "Red Rose".
    record.m_ShowType = 2;
    record.m_ValueField = 1;
    record.m_ColorScheme = 3;
    record.m_UniqueValueCount = 3;
    // The blank runs test that stored entries are shown collapsed and sorted: "  Delta" becomes
    // "Delta", and "North  Fork" becomes "North Fork".
    record.m_UniqueValues = {"South", "North  Fork", "  Delta"};
    record.m_UniqueColors = {Qt::red, Qt::green, Qt::blue};
    // The hidden middle entry checks that OK sets every shown flag again.
    record.m_UniqueVisible = {1, 0, 1};
    // Index 2 in the numeric list (None, ZONE, AREA, PEOPLE) is AREA.
    record.m_GraduateValueField = 2;
    record.m_GraduateValueFieldName = QStringLiteral("AREA");
    record.m_NormalizationField = 0;
    record.m_NormalizationFieldName = QStringLiteral("None");
    record.m_ColorRamp = 5;
    record.m_ClassCount = 3;
    record.m_GraduateValues = {"0", "50", "100"};
    // Qt::gray's name is #a0a0a4, the value the tables are expected to show.
    record.m_GraduateColors = {Qt::black, Qt::gray, Qt::white};
    record.m_GraduateVisible = {1, 0, 1};
    record.m_RangeMin = record.m_DataMin = 0.0;
    // The range equals the data range, so only rangeDialogRebuildsTheBreaks separates the two.
    record.m_RangeMax = record.m_DataMax = 100.0;
    record.m_SingleSymbolLabel = QStringLiteral("Every basin");
    record.m_SingleSymbolVisible = 0;
}

// Opens the dialog in the opener's order: shown, ramps listed, swatch
// painted, then initialised.
std::unique_ptr<ShapeSymbolDialog> openSymbology(ZShapeData& layer)
{
    auto dialog = std::make_unique<ShapeSymbolDialog>(&layer);
    dialog->setModal(true);
    dialog->show();
    dialog->fillColorRampList();
    dialog->showFillColor();
    // Set last: until it is true, list changes rebuild no table, as
    // nothingRebuildsBeforeInitialized checks.
    dialog->m_Initialized = true;
    return dialog;
}

// A list chosen as the user chooses it.
void choose(QComboBox* box, int index)
{
    // setCurrentIndex alone does not emit activated, which is the signal the dialog reacts to, so
    // it is emitted by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The rows of a table: "value colour".
QStringList tableRows(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 1)->text() + QLatin1Char(' ') + table->item(row, 0)->background().color().name();
    return rows;
}

// Entries of a record in the same form.
QStringList entryRows(const QVector<QString>& texts, const QVector<QColor>& colors)
{
    QStringList rows;
    for (int i = 0; i < texts.size(); ++i)
        rows << texts.at(i) + QLatin1Char(' ') + colors.value(i).name();
    return rows;
}

// Serialises the whole record with the stream version, so comparing bytes proves no field changed
// at all.
QByteArray recordBytes(ZSymbolData& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    record.write(out);
    return bytes;
}

// Asks a scratch record for the scheme's colour at a position, as the dialog colours collected
// values.
QString schemeColorName(int scheme, int position)
{
    ZSymbolData colours;
    colours.m_ColorScheme = scheme;
    return colours.schemeColor(position).name();
}

QString rampColorName(int ramp, int index, int count)
{
    // Ramp colour at the fraction index/count: for 3 classes that is 0, 1/3 and 2/3, never 1.
    return colorRampColor(colorRamp(ramp), float(index) / float(count)).name();
}

} // namespace

// A fresh layer from init before every test keeps one test's OK from changing the next test's
// record.
class TestShapeSymbolDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void formShowsTheRecord();
    void okWithoutChangesKeepsTheRecord();
    void nothingRebuildsBeforeInitialized();
    void emptyTableOfTheStyleIsRefused_data();
    void emptyTableOfTheStyleIsRefused();
    void cancelChangesNothing();
    void numericValuesSortByNumber();
    void headerClickFlipsTheOrder();
    void newSchemeRecoloursAndKeepsTheField();
    void tooManyValuesKeepTheTable();
    void graduatedFieldRecomputesTheRange();
    void editedBreakMovesWithItsColour();
    void rangeDialogRebuildsTheBreaks();
    void rampListKeepsTheOpeningRamp();
    void coloursChosenThroughThePrompt();

private:
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<ZShapeData> m_Layer;
};

void TestShapeSymbolDialog::initTestCase()
{
    m_App = std::make_unique<GAppData>();
    // The title every warning below is expected to carry.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

void TestShapeSymbolDialog::cleanupTestCase()
{
    // The layer is released before the application data.
    m_Layer.reset();
    m_App.reset();
}

void TestShapeSymbolDialog::init()
{
    m_Layer = std::make_unique<ZShapeData>();
    fillBasins(*m_Layer);
}

void TestShapeSymbolDialog::formShowsTheRecord()
{
    auto dialog = openSymbology(*m_Layer);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Symbology"));
    QCOMPARE(dialog->Show->currentIndex(), 2);
    QCOMPARE(dialog->widgetStack->currentWidget(), dialog->page_3);
    QVERIFY(dialog->buttonRange->isEnabled());
    QVERIFY(dialog->buttonOk->isDefault());
    QCOMPARE(dialog->singleSymbolLabel->text(), QStringLiteral("Every basin"));
    QCOMPARE(dialog->frameFillColor->palette().color(QPalette::Window), FillColor);

    // Every field for unique values; the numeric ones for graduated colours.
    QStringList fields;
    for (int i = 0; i < dialog->valueFieldComboBox->count(); ++i)
        fields << dialog->valueFieldComboBox->itemText(i);
    QCOMPARE(fields, (QStringList{"None", "NAME", "ZONE", "AREA", "PEOPLE"}));
    QStringList numeric;
    for (int i = 0; i < dialog->NormalizationComboBox->count(); ++i)
        numeric << dialog->NormalizationComboBox->itemText(i);
    QCOMPARE(numeric, (QStringList{"None", "ZONE", "AREA", "PEOPLE"}));
    QCOMPARE(dialog->valueFieldComboBox->currentText(), QStringLiteral("NAME"));
    QCOMPARE(dialog->ColorSchemeComboBox->currentText(), QStringLiteral("Red Rose"));
    QCOMPARE(dialog->GraduateValueComboBox->currentText(), QStringLiteral("AREA"));
    // Choices run from 0 to 50 classes, so index n means n classes.
    QCOMPARE(dialog->ClassesComboBox->count(), 51);
    QCOMPARE(dialog->ClassesComboBox->currentText(), QStringLiteral("3"));
    QCOMPARE(dialog->ColorRampComboBox->count(), 58);
    QCOMPARE(dialog->ColorRampComboBox->currentIndex(), 5);

    // The stored entries: texts collapsed, sorted by text.
    QCOMPARE(tableRows(dialog->pTableWidget1),
             (QStringList{"Delta #0000ff", "North Fork #00ff00", "South #ff0000"}));
    QCOMPARE(tableRows(dialog->pTableWidget2), (QStringList{"0 #000000", "50 #a0a0a4", "100 #ffffff"}));
    QCOMPARE(dialog->pTableWidget1->horizontalHeaderItem(0)->text(), QStringLiteral("Symbol"));
    QCOMPARE(dialog->pTableWidget1->columnWidth(0), 80);
    // Unique values are read-only, while graduated breaks can be edited, as
    // editedBreakMovesWithItsColour uses.
    QVERIFY(!(dialog->pTableWidget1->item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(dialog->pTableWidget2->item(0, 1)->flags() & Qt::ItemIsEditable);

    // The style list turns the pages; the range belongs to graduated colours.
    choose(dialog->Show, 0);
    QCOMPARE(dialog->widgetStack->currentWidget(), dialog->page);
    QVERIFY(!dialog->buttonRange->isEnabled());
    // Changing page does not refill the ramp list.
    QCOMPARE(dialog->ColorRampComboBox->count(), 58);
    choose(dialog->Show, 2);
    QVERIFY(dialog->buttonRange->isEnabled());
}

void TestShapeSymbolDialog::okWithoutChangesKeepsTheRecord()
{
    auto dialog = openSymbology(*m_Layer);
    dialog->buttonOk->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const ZSymbolData& record = *m_Layer->m_Symbology;
    QCOMPARE(record.m_ShowType, 2);
    QCOMPARE(record.m_ValueField, 1);
    QCOMPARE(record.m_ColorScheme, 3);
    // Written back as shown: texts collapsed and sorted, each colour kept with its text.
    QCOMPARE(entryRows(record.m_UniqueValues, record.m_UniqueColors),
             (QStringList{"Delta #0000ff", "North Fork #00ff00", "South #ff0000"}));
    QCOMPARE(record.m_UniqueValueCount, 3u);
    QCOMPARE(record.m_GraduateValueField, 2);
    QCOMPARE(record.m_GraduateValueFieldName, QStringLiteral("AREA"));
    QCOMPARE(record.m_NormalizationField, 0);
    QCOMPARE(record.m_NormalizationFieldName, QStringLiteral("None"));
    QCOMPARE(record.m_ColorRamp, 5);
    QCOMPARE(record.m_ClassCount, 3u);
    QCOMPARE(entryRows(record.m_GraduateValues, record.m_GraduateColors),
             (QStringList{"0 #000000", "50 #a0a0a4", "100 #ffffff"}));
    QCOMPARE(record.m_RangeMin, 0.0);
    QCOMPARE(record.m_RangeMax, 100.0);
    QCOMPARE(record.m_DataMax, 100.0);
    QCOMPARE(record.m_LogScale, 0);
    QCOMPARE(record.m_SingleSymbolLabel, QStringLiteral("Every basin"));
    QCOMPARE(m_Layer->m_SymbolColor, FillColor);
    // Every entry's shown flag is set again; the single symbol's is the
    // legend's and stays as it was.
    QCOMPARE(record.m_UniqueVisible, (QVector<qint32>{1, 1, 1}));
    QCOMPARE(record.m_GraduateVisible, (QVector<qint32>{1, 1, 1}));
    QCOMPARE(record.m_SingleSymbolVisible, 0);
}

void TestShapeSymbolDialog::nothingRebuildsBeforeInitialized()
{
    // Built without m_Initialized, so the choices below change the lists but neither table, nor
    // the range.
    ShapeSymbolDialog dialog(m_Layer.get());
    dialog.show();
    dialog.fillColorRampList();
    choose(dialog.valueFieldComboBox, 2);
    dialog.ClassesComboBox->setCurrentIndex(5);
    choose(dialog.GraduateValueComboBox, 3);
    QCOMPARE(dialog.pTableWidget1->rowCount(), 3);
    QCOMPARE(dialog.pTableWidget2->rowCount(), 3);
    QCOMPARE(dialog.m_SymbolData->m_RangeMax, 100.0);
}

void TestShapeSymbolDialog::emptyTableOfTheStyleIsRefused_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("emptyUnique");
    QTest::addColumn<QString>("warning");

    // Value field None leaves no unique values. Class index 0 leaves no breaks.
    QTest::newRow("unique values of None") << 1 << true << RecordedUniqueWarning;
    QTest::newRow("graduated colours of 0 classes") << 2 << false << RecordedGraduatedWarning;
}

void TestShapeSymbolDialog::emptyTableOfTheStyleIsRefused()
{
    QFETCH(int, style);
    QFETCH(bool, emptyUnique);
    QFETCH(QString, warning);

    const QByteArray before = recordBytes(*m_Layer->m_Symbology);
    PromptRecorder prompts;
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->Show, style);
    if (emptyUnique)
        choose(dialog->valueFieldComboBox, 0);
    else
        dialog->ClassesComboBox->setCurrentIndex(0);
    QCOMPARE((emptyUnique ? dialog->pTableWidget1 : dialog->pTableWidget2)->rowCount(), 0);
    dialog->buttonOk->click();

    QCOMPARE(prompts.texts(), QStringList{warning});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(dialog->isVisible());
    // The refused OK leaves the dialog open and the record identical byte for byte.
    QCOMPARE(recordBytes(*m_Layer->m_Symbology), before);
}

void TestShapeSymbolDialog::cancelChangesNothing()
{
    const QByteArray before = recordBytes(*m_Layer->m_Symbology);
    PromptRecorder prompts;
    // The answer for the fill colour button pressed below.
    prompts.colorAnswers << QColor(Qt::magenta);
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->Show, 1);
    choose(dialog->valueFieldComboBox, 2);
    choose(dialog->ColorSchemeComboBox, 6);
    choose(dialog->GraduateValueComboBox, 3);
    dialog->ClassesComboBox->setCurrentIndex(7);
    dialog->singleSymbolLabel->setText(QStringLiteral("changed"));
    dialog->buttonFillColor->click();
    dialog->buttonCancel->click();

    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(recordBytes(*m_Layer->m_Symbology), before);
    QCOMPARE(m_Layer->m_SymbolColor, FillColor);
}

void TestShapeSymbolDialog::numericValuesSortByNumber()
{
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->valueFieldComboBox, 2);  // ZONE: "10", "9", "2", "10", "9"
    // Collected in text order ("10", "2", "9") and coloured so; shown by number.
    QCOMPARE(tableRows(dialog->pTableWidget1),
             (QStringList{"2 " + schemeColorName(3, 1), "9 " + schemeColorName(3, 2), "10 " + schemeColorName(3, 0)}));
    QVERIFY(!(dialog->pTableWidget1->item(0, 1)->flags() & Qt::ItemIsEditable));
    dialog->buttonOk->click();
    const ZSymbolData& record = *m_Layer->m_Symbology;
    QCOMPARE(record.m_ValueField, 2);
    // Stored in the order shown, not the order collected.
    QCOMPARE(record.m_UniqueValues, (QVector<QString>{"2", "9", "10"}));

    // A text field keeps the order of the texts.
    auto names = openSymbology(*m_Layer);
    choose(names->valueFieldComboBox, 1);
    QCOMPARE(names->pTableWidget1->item(0, 1)->text(), QStringLiteral("Delta"));
    QCOMPARE(names->pTableWidget1->item(1, 1)->text(), QStringLiteral("East"));
    // Values collected fresh keep their blank runs; only stored entries are shown collapsed.
    QCOMPARE(names->pTableWidget1->item(2, 1)->text(), QStringLiteral("North  Fork"));
}

void TestShapeSymbolDialog::headerClickFlipsTheOrder()
{
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->valueFieldComboBox, 2);
    QHeaderView* header = dialog->pTableWidget1->horizontalHeader();
    auto clickSection = [header](int section) {
        // Clicks 5 pixels into the section, halfway down the header.
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    auto values = [&dialog] {
        QStringList texts;
        for (int row = 0; row < dialog->pTableWidget1->rowCount(); ++row)
            texts << dialog->pTableWidget1->item(row, 1)->text();
        return texts;
    };
    clickSection(0);
    QCOMPARE(values(), (QStringList{"2", "9", "10"}));
    clickSection(1);
    // The click on the value column reverses the numeric order: 2, 9, 10 becomes 10, 9, 2.
    QCOMPARE(values(), (QStringList{"10", "9", "2"}));
    // A new field keeps the order chosen.
    choose(dialog->valueFieldComboBox, 4);
    // PEOPLE's five distinct values come in the descending order chosen for ZONE.
    QCOMPARE(values(), (QStringList{"10", "5", "3", "2", "0"}));
    clickSection(1);
    QCOMPARE(values(), (QStringList{"0", "2", "3", "5", "10"}));
}

void TestShapeSymbolDialog::newSchemeRecoloursAndKeepsTheField()
{
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->valueFieldComboBox, 2);
    // Scheme 4 recolours the same collection positions and leaves the field as it was.
    choose(dialog->ColorSchemeComboBox, 4);
    QCOMPARE(dialog->valueFieldComboBox->currentText(), QStringLiteral("ZONE"));
    QCOMPARE(tableRows(dialog->pTableWidget1),
             (QStringList{"2 " + schemeColorName(4, 1), "9 " + schemeColorName(4, 2), "10 " + schemeColorName(4, 0)}));
    dialog->buttonOk->click();
    QCOMPARE(m_Layer->m_Symbology->m_ColorScheme, 4);
    QCOMPARE(m_Layer->m_Symbology->m_ValueField, 2);
}

void TestShapeSymbolDialog::tooManyValuesKeepTheTable()
{
    QStringList ids;
    QStringList zones;
    // The loop runs up to and including the limit, giving one more distinct ID than
    // MaxUniqueValues. Zones take only the values 0, 1 and 2.
    for (int i = 0; i <= ZSymbolData::MaxUniqueValues; ++i) {
        ids << QString::number(i);
        zones << QString::number(i % 3);
    }
    ShapeAttributeTable::fill(*m_Layer, {"ID", "ZONE"}, {ids, zones}, "CN");
    // Field 2 is ZONE, with its three values already stored.
    m_Layer->m_Symbology->m_ValueField = 2;
    m_Layer->m_Symbology->setUniqueValues({"0", "1", "2"});

    PromptRecorder prompts;
    auto dialog = openSymbology(*m_Layer);
    choose(dialog->valueFieldComboBox, 1);
    QCOMPARE(prompts.texts(), QStringList{"The number of unique values exceeds the limitation of 10000.\n\n"});
    // The table and the field list stay as they were; OK reads whole rows.
    QCOMPARE(dialog->valueFieldComboBox->currentText(), QStringLiteral("ZONE"));
    QCOMPARE(dialog->pTableWidget1->rowCount(), 3);
    // Shows the unique page so that OK checks the unique table.
    choose(dialog->Show, 1);
    dialog->buttonOk->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const ZSymbolData& record = *m_Layer->m_Symbology;
    QCOMPARE(record.m_ValueField, 2);
    QCOMPARE(record.m_UniqueValues, (QVector<QString>{"0", "1", "2"}));
    QCOMPARE(record.m_UniqueColors.size(), 3);
    QCOMPARE(record.m_UniqueValueCount, 3u);
}

void TestShapeSymbolDialog::graduatedFieldRecomputesTheRange()
{
    auto dialog = openSymbology(*m_Layer);
    // PEOPLE ranges from 0 to 10, so three classes break at 0, 5 and 10, coloured at ramp
    // fractions 0, 1/3 and 2/3.
    choose(dialog->GraduateValueComboBox, 3);  // PEOPLE: 10, 5, 0, 3, 2
    QCOMPARE(dialog->m_SymbolData->m_RangeMin, 0.0);
    QCOMPARE(dialog->m_SymbolData->m_RangeMax, 10.0);
    QCOMPARE(tableRows(dialog->pTableWidget2),
             (QStringList{"0 " + rampColorName(5, 0, 3), "5 " + rampColorName(5, 1, 3),
                          "10 " + rampColorName(5, 2, 3)}));

    // Per AREA: 0.1, 0.2, 0, 0.04, and 2 left undivided by an area of 0.
    choose(dialog->NormalizationComboBox, 2);
    // The maximum, 2, comes from Delta's 2 people, left undivided by its area of 0.
    QCOMPARE(dialog->m_SymbolData->m_DataMax, 2.0);
    // Five classes over 0..2 step by (2 − 0) / 4 = 0.5, and the last colour is at ramp fraction
    // 4/5.
    dialog->ClassesComboBox->setCurrentIndex(5);
    QStringList breaks;
    for (int row = 0; row < dialog->pTableWidget2->rowCount(); ++row)
        breaks << dialog->pTableWidget2->item(row, 1)->text();
    QCOMPARE(breaks, (QStringList{"0", "0.5", "1", "1.5", "2"}));
    QCOMPARE(dialog->pTableWidget2->item(4, 0)->background().color().name(), rampColorName(5, 4, 5));

    dialog->buttonOk->click();
    const ZSymbolData& record = *m_Layer->m_Symbology;
    QCOMPARE(record.m_GraduateValueField, 3);
    QCOMPARE(record.m_GraduateValueFieldName, QStringLiteral("PEOPLE"));
    QCOMPARE(record.m_NormalizationField, 2);
    QCOMPARE(record.m_NormalizationFieldName, QStringLiteral("AREA"));
    QCOMPARE(record.m_ClassCount, 5u);
    QCOMPARE(record.m_GraduateValues.size(), 5);
    QCOMPARE(record.m_RangeMax, 2.0);

    // "None" empties the table; OK then keeps no breaks at all.
    auto none = openSymbology(*m_Layer);
    choose(none->GraduateValueComboBox, 0);
    QCOMPARE(none->pTableWidget2->rowCount(), 0);
    // The unique page is shown so that OK does not refuse the now empty graduated table.
    choose(none->Show, 0);
    none->buttonOk->click();
    QCOMPARE(record.m_ClassCount, 0u);
    QVERIFY(record.m_GraduateValues.isEmpty());
    QVERIFY(record.m_GraduateColors.isEmpty());
    QVERIFY(record.m_GraduateVisible.isEmpty());
}

void TestShapeSymbolDialog::editedBreakMovesWithItsColour()
{
    auto dialog = openSymbology(*m_Layer);
    // Editing "0" to "75" re-sorts the rows, and black moves with the edited value.
    dialog->pTableWidget2->item(0, 1)->setText(QStringLiteral("75"));
    QCOMPARE(tableRows(dialog->pTableWidget2), (QStringList{"50 #a0a0a4", "75 #000000", "100 #ffffff"}));
    // Not by text: "100" stays after "75".
    dialog->pTableWidget2->item(1, 1)->setText(QStringLiteral("125"));
    QCOMPARE(tableRows(dialog->pTableWidget2), (QStringList{"50 #a0a0a4", "100 #ffffff", "125 #000000"}));
    dialog->buttonOk->click();
    QCOMPARE(entryRows(m_Layer->m_Symbology->m_GraduateValues, m_Layer->m_Symbology->m_GraduateColors),
             (QStringList{"50 #a0a0a4", "100 #ffffff", "125 #000000"}));
}

void TestShapeSymbolDialog::rangeDialogRebuildsTheBreaks()
{
    // A data range that differs from the stored range, so Default can be seen to restore the data
    // range.
    m_Layer->m_Symbology->m_DataMin = 2.0;
    m_Layer->m_Symbology->m_DataMax = 80.0;
    auto dialog = openSymbology(*m_Layer);
    dialog->ClassesComboBox->setCurrentIndex(4);
    QString defaults;
    // Handles the range dialog when it opens modally: presses Default, notes its bounds, then sets
    // 1..1000 on a log scale.
    answerModal<XRangeDialog>(this, [&defaults](XRangeDialog* range) {
        range->pb_Default->click();
        defaults = range->leMin->text() + QLatin1Char(' ') + range->leMax->text();
        range->leMin->setText(QStringLiteral("1"));
        range->leMax->setText(QStringLiteral("1000"));
        range->useLogScale->setChecked(true);
        range->buttonOk->click();
    });
    dialog->buttonRange->click();
    QCOMPARE(defaults, QStringLiteral("2 80"));
    QCOMPARE(dialog->m_SymbolData->m_LogScale, 1);
    QStringList breaks;
    for (int row = 0; row < dialog->pTableWidget2->rowCount(); ++row)
        breaks << dialog->pTableWidget2->item(row, 1)->text();
    // Four log-scale classes over 1..1000 step by a factor of 10.
    QCOMPARE(breaks, (QStringList{"1", "10", "100", "1000"}));

    // A cancelled range changes nothing.
    answerModal<XRangeDialog>(this, [](XRangeDialog* range) {
        range->leMin->setText(QStringLiteral("5"));
        range->buttonCancel->click();
    });
    dialog->buttonRange->click();
    QCOMPARE(dialog->m_SymbolData->m_RangeMin, 1.0);
    dialog->buttonOk->click();
    QCOMPARE(m_Layer->m_Symbology->m_RangeMin, 1.0);
    QCOMPARE(m_Layer->m_Symbology->m_RangeMax, 1000.0);
    // Editing the range leaves the data range unchanged.
    QCOMPARE(m_Layer->m_Symbology->m_DataMin, 2.0);
    QCOMPARE(m_Layer->m_Symbology->m_LogScale, 1);
}

void TestShapeSymbolDialog::rampListKeepsTheOpeningRamp()
{
    auto dialog = openSymbology(*m_Layer);
    // Changing the ramp index recolours the breaks without an activated signal.
    dialog->ColorRampComboBox->setCurrentIndex(7);
    const QStringList recoloured {"0 " + rampColorName(7, 0, 3), "50 " + rampColorName(7, 1, 3),
                                  "100 " + rampColorName(7, 2, 3)};
    QCOMPARE(tableRows(dialog->pTableWidget2), recoloured);
    // Ramp icons fill the box's width less 18 pixels and are 15 pixels high.
    QCOMPARE(dialog->ColorRampComboBox->iconSize(), QSize(dialog->ColorRampComboBox->width() - 18, 15));

    // A resize lists the ramps again at the opening ramp; the colours stay.
    dialog->resize(dialog->width() + 120, dialog->height());
    QCOMPARE(dialog->ColorRampComboBox->count(), 58);
    // The refilled list returns to the record's ramp 5, not to 7, while the table keeps ramp 7's
    // colours.
    QCOMPARE(dialog->ColorRampComboBox->currentIndex(), 5);
    QCOMPARE(tableRows(dialog->pTableWidget2), recoloured);
}

void TestShapeSymbolDialog::coloursChosenThroughThePrompt()
{
    PromptRecorder prompts;
    // Answers are used in order: cyan for the fill, an invalid colour as a cancel, then yellow and
    // dark green.
    prompts.colorAnswers << QColor(Qt::cyan) << QColor() << QColor(Qt::yellow) << QColor(Qt::darkGreen);
    auto dialog = openSymbology(*m_Layer);
    dialog->buttonFillColor->click();
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.first().initial, FillColor);
    QCOMPARE(dialog->frameFillColor->palette().color(QPalette::Window), QColor(Qt::cyan));
    // A cancelled choice keeps the colour.
    dialog->Table1dblClicked(0, 0);
    QCOMPARE(dialog->pTableWidget1->item(0, 0)->background().color(), QColor(Qt::blue));
    dialog->Table1dblClicked(0, 1);
    // A double click on the value column opens no prompt, so the count stays at two.
    QCOMPARE(prompts.colorRequests.size(), 2);
    dialog->Table1dblClicked(0, 0);
    dialog->Table2dblClicked(2, 0);
    // The prompt opens at the cell's current colour, here white for the row "100".
    QCOMPARE(prompts.colorRequests.last().initial, QColor(Qt::white));
    QCOMPARE(tableRows(dialog->pTableWidget2).last(), QStringLiteral("100 #008000"));

    dialog->buttonOk->click();
    QCOMPARE(m_Layer->m_SymbolColor, QColor(Qt::cyan));
    QCOMPARE(m_Layer->m_Symbology->m_UniqueColors.first(), QColor(Qt::yellow));
    QCOMPARE(m_Layer->m_Symbology->m_GraduateColors.last(), QColor(Qt::darkGreen));
}

QTEST_MAIN(TestShapeSymbolDialog)
#include "tst_shapesymboldialog.moc"
