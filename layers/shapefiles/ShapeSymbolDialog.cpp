// The symbology dialog of a shapefile layer: its pages are filled from a
// working copy of the layer's record, rebuilt by the record's rules as the
// user chooses fields, schemes, classes and ramps, and written back on OK.
#include "layers/shapefiles/ShapeSymbolDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/XRangeDialog.h"
#include "framework/colorRamp.h"
#include "layers/shapefiles/NumericTableWidgetItem.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>
#include <memory>

namespace {

// The ramp presets listed are 0 to 57; a stored ramp outside that range is not selected when the
// list is filled.
constexpr int SymbolRampCount = 58;
constexpr int SymbolRampIconHeight = 15;

// A cell made for display: enabled only, left-aligned, vertically centred.
QTableWidgetItem* symbolDisplayCell(QTableWidgetItem* item)
{
    // The cell is only enabled, so it can be neither selected nor edited unless its flags are
    // widened later, as the graduated break cells are.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* symbolColorCell(const QColor& color)
{
    // The colour lives in the background of an empty cell, and symbolTableEntries reads it back
    // from there.
    QTableWidgetItem* item = symbolDisplayCell(new QTableWidgetItem(QString()));
    item->setBackground(color);
    return item;
}

void prepareSymbolTable(QTableWidget* table)
{
    // Clickable headers let sectionClicked reach Table1HeaderClicked for sorting.
    table->setColumnWidth(0, 80);
    table->horizontalHeader()->setSectionsClickable(true);
}

// The entries a table shows, in its displayed order: the "Symbol" cell's
// colour, the "Value" cell's text, shown. Rows without both cells are none.
void symbolTableEntries(const QTableWidget* table, QVector<QString>& texts, QVector<QColor>& colors,
                        QVector<qint32>& visible)
{
    // The three vectors are replaced, not appended to. They stay of equal length because a row
    // adds to all three or to none, and every entry is written as shown.
    texts.clear();
    colors.clear();
    visible.clear();
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* symbol = table->item(row, 0);
        const QTableWidgetItem* value = table->item(row, 1);
        if (!symbol || !value)
            continue;
        colors.append(symbol->background().color());
        texts.append(value->text());
        visible.append(1);
    }
}

} // namespace

ShapeSymbolDialog::ShapeSymbolDialog(ZShapeData* data, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ShapeData(data)
{
    // The form is filled before any signal is connected, so the indices set in fillForm start no
    // rebuild.
    setupUi(this);
    prepareSymbolTable(pTableWidget1);
    prepareSymbolTable(pTableWidget2);
    fillForm();

    connect(buttonRange, &QPushButton::released, this, &ShapeSymbolDialog::RangeClicked);
    connect(buttonFillColor, &QPushButton::released, this, &ShapeSymbolDialog::FillColorButtonReleased);
    connect(valueFieldComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ShapeSymbolDialog::valueFieldChanged);
    connect(ColorSchemeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ShapeSymbolDialog::colorSchemeChanged);
    connect(pTableWidget1, &QTableWidget::cellDoubleClicked, this, &ShapeSymbolDialog::Table1dblClicked);
    connect(pTableWidget1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ShapeSymbolDialog::Table1HeaderClicked);
    connect(GraduateValueComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ShapeSymbolDialog::GraduateValueChanged);
    connect(NormalizationComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ShapeSymbolDialog::normalizationChanged);
    // The class count reacts to any index change, programmatic ones too; the field and scheme
    // lists react to user choices only, so setting them back in code starts nothing.
    connect(ClassesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShapeSymbolDialog::classesChanged);
    // UniqueConnection is used because fillColorRampList disconnects and reconnects this slot on
    // each refill.
    connect(ColorRampComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShapeSymbolDialog::ColorRampChanged, Qt::UniqueConnection);
    connect(pTableWidget2, &QTableWidget::cellDoubleClicked, this, &ShapeSymbolDialog::Table2dblClicked);
    connect(pTableWidget2, &QTableWidget::cellChanged, this, &ShapeSymbolDialog::Table2ValueChanged,
            Qt::UniqueConnection);
    // Choosing a style turns the page, and the page change then updates the range button and the
    // ramp list.
    connect(Show, QOverload<int>::of(&QComboBox::activated), widgetStack, &QStackedWidget::setCurrentIndex);
    connect(widgetStack, &QStackedWidget::currentChanged, this, &ShapeSymbolDialog::showTypeChanged);
    connect(buttonOk, &QPushButton::clicked, this, &ShapeSymbolDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &ShapeSymbolDialog::reject);
}

ShapeSymbolDialog::~ShapeSymbolDialog() = default;

void ShapeSymbolDialog::fillForm()
{
    // Edits go to this working copy; the layer's record changes only in accept, so Cancel leaves
    // it as it was.
    const ZSymbolData& record = *m_ShapeData->m_Symbology;
    m_SymbolData = std::make_unique<ZSymbolData>(record);
    const ZSymbolData& copy = *m_SymbolData;

    Show->setCurrentIndex(copy.m_ShowType);
    widgetStack->setCurrentIndex(copy.m_ShowType);
    buttonRange->setEnabled(copy.m_ShowType == 2);
    singleSymbolLabel->setText(record.m_SingleSymbolLabel);

    // Index 0 of each list is "None", so a list index equals a stored position, with 0 for none.
    // The graduated and normalization lists hold only numeric fields, so their indices are not
    // field positions.
    valueFieldComboBox->addItem(QStringLiteral("None"));
    GraduateValueComboBox->addItem(QStringLiteral("None"));
    NormalizationComboBox->addItem(QStringLiteral("None"));
    for (const DbfField& field : m_ShapeData->m_Fields) {
        valueFieldComboBox->addItem(field.m_Name);
        if (field.m_Type == 'N' || field.m_Type == 'F') {
            GraduateValueComboBox->addItem(field.m_Name);
            NormalizationComboBox->addItem(field.m_Name);
        }
    }
    valueFieldComboBox->setCurrentIndex(copy.m_ValueField);
    ColorSchemeComboBox->setCurrentIndex(copy.m_ColorScheme);
    fillUniqueTable(true, false);

    GraduateValueComboBox->setCurrentIndex(copy.m_GraduateValueField);
    NormalizationComboBox->setCurrentIndex(copy.m_NormalizationField);
    // The class list's index is taken as the number of break rows.
    ClassesComboBox->setCurrentIndex(int(copy.m_ClassCount));
    fillGraduatedTable();
}

void ShapeSymbolDialog::fillUniqueTable(bool collapseTexts, bool numeric)
{
    const ZSymbolData& copy = *m_SymbolData;
    // Only as many rows as there are both texts and colours.
    const int count = std::min(copy.m_UniqueValues.size(), copy.m_UniqueColors.size());
    pTableWidget1->clearContents();
    pTableWidget1->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        const QString& text = copy.m_UniqueValues.at(i);
        pTableWidget1->setItem(i, 0, symbolColorCell(copy.m_UniqueColors.at(i)));
        // Numeric fields sort by number, so "9" comes before "10"; other fields sort by text,
        // which is collapsed only when the table is first filled.
        pTableWidget1->setItem(i, 1,
                               numeric ? symbolDisplayCell(new NumericTableWidgetItem(text))
                                       : symbolDisplayCell(new QTableWidgetItem(collapseTexts ? text.simplified()
                                                                                                : text)));
    }
    pTableWidget1->resizeRowsToContents();
    // The sort keeps the direction last chosen from the header.
    sortUniqueTable();
}

void ShapeSymbolDialog::sortUniqueTable()
{
    pTableWidget1->sortItems(1, m_SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ShapeSymbolDialog::graduatedValueColumn() const
{
    // Resolved by name because the list holds only numeric fields.
    return ZSymbolData::fieldIndex(*m_ShapeData, GraduateValueComboBox->currentText());
}

void ShapeSymbolDialog::fillGraduatedTable()
{
    // When there is no such field, the table is left as it is.
    if (graduatedValueColumn() < 0)
        return;
    // Rebuilding is no edit of a break.
    disconnect(pTableWidget2, &QTableWidget::cellChanged, this, &ShapeSymbolDialog::Table2ValueChanged);
    const ZSymbolData& copy = *m_SymbolData;
    // An empty class list gives -1, which is clamped to no rows; value() gives a default colour
    // and an empty text for rows past the stored breaks.
    const int count = std::max(ClassesComboBox->currentIndex(), 0);
    pTableWidget2->clearContents();
    pTableWidget2->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        pTableWidget2->setItem(i, 0, symbolColorCell(copy.m_GraduateColors.value(i)));
        QTableWidgetItem* value = symbolDisplayCell(new NumericTableWidgetItem(copy.m_GraduateValues.value(i)));
        // Break values are editable, but their colour cells are not.
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        pTableWidget2->setItem(i, 1, value);
    }
    pTableWidget2->resizeRowsToContents();
    connect(pTableWidget2, &QTableWidget::cellChanged, this, &ShapeSymbolDialog::Table2ValueChanged,
            Qt::UniqueConnection);
}

void ShapeSymbolDialog::fillColorRampList()
{
    // Events first: a resize they bring fills the list in a nested call,
    // which this call then replaces, with the list's final width.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Disconnected while the list is cleared, filled and set, so none of those steps rebuilds the
    // graduated table.
    disconnect(ColorRampComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ShapeSymbolDialog::ColorRampChanged);
    ColorRampComboBox->clear();
    // Icons are 18 pixels narrower than the list, and at least 1; a list 200 wide gets icons of
    // 182 by 15.
    const int width = std::max(ColorRampComboBox->width() - 18, 1);
    ColorRampComboBox->setIconSize(QSize(width, SymbolRampIconHeight));
    for (int preset = 0; preset < SymbolRampCount; ++preset) {
        // The pixmap is owned here and freed once the icon has been made from it.
        const std::unique_ptr<QPixmap> picture(colorRampPixmap(width, SymbolRampIconHeight, colorRamp(preset)));
        ColorRampComboBox->addItem(QIcon(*picture), QString());
    }
    // The ramp the record had at opening, whatever was chosen since.
    if (m_SymbolData->m_ColorRamp >= 0 && m_SymbolData->m_ColorRamp < SymbolRampCount)
        ColorRampComboBox->setCurrentIndex(m_SymbolData->m_ColorRamp);
    connect(ColorRampComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShapeSymbolDialog::ColorRampChanged, Qt::UniqueConnection);
}

void ShapeSymbolDialog::showFillColor()
{
    QPalette palette = frameFillColor->palette();
    // The frame's window colour shows the layer's symbol colour, and accept reads it back from the
    // frame.
    palette.setColor(QPalette::Window, m_ShapeData->m_SymbolColor);
    frameFillColor->setPalette(palette);
}

bool ShapeSymbolDialog::isNumericField(int fieldPosition) const
{
    // Positions are 1-based after the "None" entry, so position 3 is m_Fields[2]; 0 and positions
    // past the fields are not numeric.
    const int field = fieldPosition - 1;
    if (field < 0 || field >= m_ShapeData->m_Fields.size())
        return false;
    const char type = m_ShapeData->m_Fields.at(field).m_Type;
    return type == 'N' || type == 'F';
}

void ShapeSymbolDialog::valueFieldChanged(int field)
{
    if (!m_Initialized)
        return;
    // Too many values: the table keeps the entries it shows, and the list
    // goes back to the field they belong to.
    if (!m_SymbolData->collectUniqueValues(*m_ShapeData, field)) {
        valueFieldComboBox->setCurrentIndex(m_SymbolData->m_ValueField);
        return;
    }
    // The field is stored only once its values were collected; the refilled table keeps the texts
    // as collected and sorts numeric fields by number.
    m_SymbolData->m_ValueField = field;
    fillUniqueTable(false, isNumericField(field));
}

void ShapeSymbolDialog::showTypeChanged(int type)
{
    // Only the graduated page, index 2, uses the range; the ramp list is refilled at the list's
    // current width.
    buttonRange->setEnabled(type == 2);
    fillColorRampList();
}

void ShapeSymbolDialog::colorSchemeChanged(int scheme)
{
    if (!m_Initialized)
        return;
    m_SymbolData->m_ColorScheme = scheme;
    // The unique table is rebuilt through valueFieldChanged for the current field, under the
    // scheme just stored.
    valueFieldChanged(valueFieldComboBox->currentIndex());
}

void ShapeSymbolDialog::FillColorButtonReleased()
{
    const QColor color = XPrompt::getColor(frameFillColor->palette().color(QPalette::Window), nullptr);
    // An invalid colour from the prompt leaves the frame unchanged.
    if (!color.isValid())
        return;
    QPalette palette = frameFillColor->palette();
    palette.setColor(QPalette::Window, color);
    // Only the frame changes here; the layer takes the colour in accept.
    frameFillColor->setPalette(palette);
}

void ShapeSymbolDialog::chooseCellColor(QTableWidget* table, int row, int col)
{
    // Only the colour column opens the colour prompt; the chosen colour is kept in the cell and
    // read back in accept.
    if (col != 0)
        return;
    QTableWidgetItem* cell = table->item(row, 0);
    if (!cell)
        return;
    const QColor color = XPrompt::getColor(cell->background().color(), nullptr);
    if (color.isValid())
        cell->setBackground(color);
}

void ShapeSymbolDialog::Table1dblClicked(int row, int col)
{
    chooseCellColor(pTableWidget1, row, col);
}

void ShapeSymbolDialog::Table1HeaderClicked(int col)
{
    if (col != 1)
        return;
    // Only the value column toggles the direction, and later refills keep it.
    m_SortDescending = !m_SortDescending;
    sortUniqueTable();
}

void ShapeSymbolDialog::RangeClicked()
{
    XRangeDialog range(this);
    range.m_Min = m_SymbolData->m_RangeMin;
    range.m_Max = m_SymbolData->m_RangeMax;
    // The data range is offered as the dialog's default bounds.
    range.m_DefaultMin = m_SymbolData->m_DataMin;
    range.m_DefaultMax = m_SymbolData->m_DataMax;
    range.useLogScale->setChecked(m_SymbolData->m_LogScale != 0);
    range.setup();
    if (range.exec() != QDialog::Accepted)
        return;
    m_SymbolData->m_RangeMin = range.m_Min;
    m_SymbolData->m_RangeMax = range.m_Max;
    m_SymbolData->m_LogScale = range.useLogScale->isChecked() ? 1 : 0;
    // The new range is stored even before initialization; only the rebuild waits for it.
    if (!m_Initialized)
        return;
    // Breaks come first, then colours, then the table, which reads both from the copy.
    PopulateGraduatedValues();
    PopulateGraduatedColors();
    fillGraduatedTable();
}

void ShapeSymbolDialog::Table2dblClicked(int row, int col)
{
    chooseCellColor(pTableWidget2, row, col);
}

void ShapeSymbolDialog::Table2ValueChanged(int row, int col)
{
    Q_UNUSED(row);
    // An edited break moves, with its colour, to its place among the others.
    pTableWidget2->sortItems(col, Qt::AscendingOrder);
}

void ShapeSymbolDialog::classesChanged(int classes)
{
    Q_UNUSED(classes);
    if (!m_Initialized)
        return;
    // The class count, read from the list, sets both how many breaks and how many colours are
    // made.
    PopulateGraduatedValues();
    PopulateGraduatedColors();
    fillGraduatedTable();
}

void ShapeSymbolDialog::rebuildGraduated()
{
    // The data range is recomputed from the chosen value and normalization fields, by name, before
    // breaks and colours are remade.
    m_SymbolData->computeDataRange(*m_ShapeData, GraduateValueComboBox->currentText(),
                                   NormalizationComboBox->currentText());
    PopulateGraduatedValues();
    PopulateGraduatedColors();
    fillGraduatedTable();
}

void ShapeSymbolDialog::GraduateValueChanged(int Entry)
{
    if (!m_Initialized)
        return;
    // "None" empties the table but leaves the copy's field, and accept then refuses a graduated
    // style with no rows.
    if (Entry == 0) {
        pTableWidget2->clearContents();
        pTableWidget2->setRowCount(0);
        return;
    }
    // The list index and the name are stored together; the classifier finds the field by the name.
    m_SymbolData->m_GraduateValueField = Entry;
    m_SymbolData->m_GraduateValueFieldName = GraduateValueComboBox->itemText(Entry);
    rebuildGraduated();
}

void ShapeSymbolDialog::normalizationChanged(int field)
{
    Q_UNUSED(field);
    // The normalization choice itself reaches the record only in accept, from the list.
    if (!m_Initialized)
        return;
    rebuildGraduated();
}

void ShapeSymbolDialog::ColorRampChanged(int iColorRamp)
{
    Q_UNUSED(iColorRamp);
    if (!m_Initialized)
        return;
    // Only the colours change; the breaks stay.
    PopulateGraduatedColors();
    fillGraduatedTable();
}

void ShapeSymbolDialog::PopulateGraduatedValues()
{
    // The break count is the class list's index.
    m_SymbolData->makeBreaks(*m_ShapeData, GraduateValueComboBox->currentText(), ClassesComboBox->currentIndex());
}

void ShapeSymbolDialog::PopulateGraduatedColors()
{
    // The ramp is the one shown in the list now, not the copy's stored ramp.
    m_SymbolData->makeGraduatedColors(ClassesComboBox->currentIndex(), colorRamp(ColorRampComboBox->currentIndex()));
}

void ShapeSymbolDialog::resizeEvent(QResizeEvent* Event)
{
    // The ramp icons are sized to the list, so every resize refills the list.
    fillColorRampList();
    QDialog::resizeEvent(Event);
}

void ShapeSymbolDialog::languageChange()
{
    // retranslateUi resets the form's texts to the current language.
    retranslateUi(this);
}

void ShapeSymbolDialog::accept()
{
    const int style = Show->currentIndex();
    const QString title = GAppData::applicationName();
    // Only the table of the chosen style must have rows; the other one may be empty.
    if (style == 1 && pTableWidget1->rowCount() == 0) {
        XPrompt::warning(this, title, tr("The table of unique values may not be empty.\n"), QMessageBox::Ok);
        return;
    }
    if (style == 2 && pTableWidget2->rowCount() == 0) {
        XPrompt::warning(this, title, tr("The table of graduated colors may not be empty.\n"), QMessageBox::Ok);
        return;
    }

    // From here on the layer's own record is written, from the widgets and the copy.
    ZSymbolData& record = *m_ShapeData->m_Symbology;
    record.m_ShowType = style;
    record.m_SingleSymbolLabel = singleSymbolLabel->text();
    m_ShapeData->m_SymbolColor = frameFillColor->palette().color(QPalette::Window);
    record.m_ColorScheme = ColorSchemeComboBox->currentIndex();
    record.m_ValueField = valueFieldComboBox->currentIndex();
    // Entries follow the table's displayed order, so a sort chosen in the dialog becomes the order
    // of the unique classes; every entry is stored as shown.
    symbolTableEntries(pTableWidget1, record.m_UniqueValues, record.m_UniqueColors, record.m_UniqueVisible);
    record.m_UniqueValueCount = quint32(record.m_UniqueValues.size());

    record.m_GraduateValueField = GraduateValueComboBox->currentIndex();
    record.m_GraduateValueFieldName = GraduateValueComboBox->currentText();
    record.m_NormalizationField = NormalizationComboBox->currentIndex();
    record.m_NormalizationFieldName = NormalizationComboBox->currentText();
    record.m_ColorRamp = ColorRampComboBox->currentIndex();
    // The range and log scale come from the copy, where RangeClicked put them.
    record.m_RangeMin = m_SymbolData->m_RangeMin;
    record.m_RangeMax = m_SymbolData->m_RangeMax;
    record.m_DataMin = m_SymbolData->m_DataMin;
    record.m_DataMax = m_SymbolData->m_DataMax;
    record.m_LogScale = m_SymbolData->m_LogScale;
    // Without a graduated table there are no breaks at all, so that the
    // entries always number m_ClassCount.
    symbolTableEntries(pTableWidget2, record.m_GraduateValues, record.m_GraduateColors, record.m_GraduateVisible);
    record.m_ClassCount = quint32(record.m_GraduateValues.size());

    // Closes the dialog as accepted only after every field is written.
    QDialog::accept();
}
