/*
 * Builds the settings table of one shapefile layer from its ZShapeData and writes each edit back
 * into that data object. The constructor makes every row's caption and editor, applies each
 * section's stored open state and evens the row heights. Only then does it connect cellChanged to
 * ValueChanged and set m_Initialised, so filling the table changes nothing. ValueChanged
 * dispatches on the row, stores the new value and mostly redraws the item. changeColor runs the
 * symbology dialog, and refreshColorButton repaints the Colors button from the symbology on every
 * paint.
 */
#include "layers/shapefiles/XShapeSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/QInt32Item.h"
#include "charts/SettingTableRows.h"
#include "charts/XColorPicker.h"
#include "charts/XColorPushButton2.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XPushButton.h"
#include "layers/shapefiles/ShapeSymbolDialog.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"
#include "platform/QtColorPicker.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

// The title rows of the sections, in ascending enum order. sectionEnd searches this list with
// upper_bound, so it must stay sorted and match the enum.
const int ShapeSectionRows[] = { XShapeSettingTable::GeneralRow, XShapeSettingTable::LegendSectionRow,
    XShapeSettingTable::LabelSectionRow, XShapeSettingTable::PointSectionRow, XShapeSettingTable::PolylineSectionRow,
    XShapeSettingTable::PolygonSectionRow };

// Rows at least this high.
constexpr int ShapeMinimumRowHeight = 26;

} // namespace

XShapeSettingTable::XShapeSettingTable(XShapeItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    SettingTableRows::setUpTable(this, RowCount);

    // The item must already hold its data object. The DBF field names fill both the Identify By
    // list and the label Field list, whose current entries are field indexes.
    const ZShapeData& d = *item->m_ShapeData;
    QStringList fields;
    for (const DbfField& field : d.m_Fields)
        fields << field.m_Name;

    setSectionItem(GeneralRow, tr("General"), true);
    setLabel(NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    addComboBox(IdentifyRow, tr("Identify By"), fields, d.m_IdentifyField);
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    // The Layer slider spans 1000 to 2000, while each opacity slider spans 0 to 100.
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    addSlider(LineWeightRow, tr("Line Weight"), 1, 10, d.m_LineWeight);
    setLabel(ColorsRow, tr("Colors"));
    m_ColorButton = new XColorPushButton2(this);
    connect(m_ColorButton, &XColorPushButton2::changeColorClicked, this, &XShapeSettingTable::changeColor);
    setCellWidget(ColorsRow, 1, m_ColorButton);
    addCheckBox(PickableRow, tr("Pickable"), d.m_Pickable);

    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    addCheckBox(LegendVisibleRow, tr("Visible"), d.m_Legend.m_Visible);
    addSlider(LegendOpacityRow, tr("Opacity"), 0, 100, int(d.m_Legend.m_Opacity));
    addSlider(LegendWidthRow, tr("Width"), 0, 100, d.m_Legend.m_WidthSetting);
    setLabel(ResetLegendRow, tr("Reset Legend"));
    // ValueChanged acts on ResetLegendRow only when this push button is in the cell.
    setCellWidget(ResetLegendRow, 1, new XPushButton(this, ResetLegendRow, 1, tr("Reset")));

    setSectionItem(LabelSectionRow, tr("Label"), true);
    // m_ShowLabels is stored as a number, and any nonzero value shows as checked.
    addCheckBox(LabelVisibleRow, tr("Visible"), d.m_ShowLabels != 0);
    addComboBox(LabelFieldRow, tr("Field"), fields, d.m_LabelField);
    addComboBox(LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Feature"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelDisplay);
    addComboBox(LabelSizeRow, tr("Size"), { tr("Small"), tr("Regular"), tr("Large"), tr("Extra Large") },
        d.m_LabelSizeIndex);
    setLabel(LabelColorRow, tr("Color"));
    auto* picker = new XColorPicker(this, LabelColorRow, 1);
    picker->setColor(d.m_LabelColor);
    setCellWidget(LabelColorRow, 1, picker);

    setSectionItem(PointSectionRow, tr("Point Feature"), true);
    setLabel(PointTypeRow, tr("Type"));
    // addPointTypeComboBox creates m_PointTypeCombo, which is then placed in the cell.
    addPointTypeComboBox(PointTypeRow, 1);
    setCellWidget(PointTypeRow, 1, m_PointTypeCombo);
    addComboBox(PointSizeRow, tr("Size"),
        { tr("Dot"), tr("Tiny"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL") }, d.m_PointSizeIndex);

    setSectionItem(PolylineSectionRow, tr("Polyline Feature"), true);
    addComboBox(LabelDistanceRow, tr("Label Distance"), { tr("Short"), tr("Regular"), tr("Long"), tr("Very long") },
        d.m_LabelDistanceIndex);

    setSectionItem(PolygonSectionRow, tr("Polygon Feature"), true);
    addCheckBox(FillPolygonRow, tr("Fill Polygon"), d.m_FillPolygon);

    // Each section is opened or closed from the flag that sectionFlag returns for it.
    for (int section : ShapeSectionRows)
        applySection(section);
    refreshColorButton();
    // When the first row is under 26 pixels high, every row is set to 26.
    if (rowHeight(0) < ShapeMinimumRowHeight) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, ShapeMinimumRowHeight);
    }
    // Connected only now, so that filling the table changed nothing.
    connect(this, &QTableWidget::cellChanged, this, &XShapeSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void XShapeSettingTable::setLabel(int row, const QString& label)
{
    SettingTableRows::setCaption(this, row, label);
}

// The combo box is told its row and column, and its index is chosen before it goes into the cell.
void XShapeSettingTable::addComboBox(int row, const QString& label, const QStringList& choices, int index)
{
    setLabel(row, label);
    auto* box = new XComboBox(this, row, 1);
    box->addItems(choices);
    box->setCurrentIndex(index);
    setCellWidget(row, 1, box);
}

void XShapeSettingTable::addSlider(int row, const QString& label, int minimum, int maximum, int value)
{
    setLabel(row, label);
    setCellWidget(row, 1, new XSliderControl(this, row, 1, minimum, maximum, value));
}

// The cell holds 1 or 0 and is user-checkable but not editable. ValueChanged reads it back as a
// nonzero or zero EditRole number.
void XShapeSettingTable::addCheckBox(int row, const QString& label, bool checked)
{
    setLabel(row, label);
    auto* cell = new QInt32Item(checked ? 1 : 0, QString());
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setItem(row, 1, cell);
}

void XShapeSettingTable::addPointTypeComboBox(int row, int column)
{
    m_PointTypeCombo = new XComboBox(this, row, column);
    const QStringList names = { tr("triangle"), tr("triangle (left)"), tr("triangle (down)"), tr("triangle (right)"),
        tr("diamond"), tr("square"), tr("pentagon"), tr("hexagon"), tr("circle"), tr("star") };
    for (int symbol = 0; symbol < names.size(); ++symbol)
        m_PointTypeCombo->addItem(SettingTableRows::symbolIcon(ZShapeData::symbolImage(symbol)), names.at(symbol), symbol);
    m_PointTypeCombo->setCurrentIndex(m_Item->m_ShapeData->m_PointSymbol);
}

// General and On-map Legend use slots 1 and 6 of m_SectionExpanded, and the other sections have
// flags of their own. With no data, or for a row that is not a section title, the result is null.
bool* XShapeSettingTable::sectionFlag(int sectionRow) const
{
    ZShapeData* d = m_Item ? m_Item->m_ShapeData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionExpanded[1];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case LabelSectionRow: return &d->m_LabelExpanded;
    case PointSectionRow: return &d->m_PointExpanded;
    case PolylineSectionRow: return &d->m_PolylineExpanded;
    case PolygonSectionRow: return &d->m_PolygonExpanded;
    default: return nullptr;
    }
}

// Returns the title row of the next section, or RowCount after the last one. For example, 13
// (Label) gives 19, and 24 (Polygon) gives 26.
int XShapeSettingTable::sectionEnd(int sectionRow) const
{
    const int* next = std::upper_bound(std::begin(ShapeSectionRows), std::end(ShapeSectionRows), sectionRow);
    return next == std::end(ShapeSectionRows) ? RowCount : *next;
}

void XShapeSettingTable::setSliderValue(int row, float value)
{
    // Both the table's and the slider's signals are blocked, so a value set here does not come
    // back through ValueChanged as an edit.
    const QSignalBlocker blocker(this);
    if (auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1))) {
        const QSignalBlocker sliderBlocker(slider);
        slider->setValue(value);
    }
}

// The cell text is simplified. A blank name brings a warning and the stored name is put back with
// table signals blocked, so the restore is not taken as another edit.
QString XShapeSettingTable::acceptedName()
{
    QTableWidgetItem* cell = item(NameRow, 1);
    const QString name = cell ? cell->text().simplified() : QString();
    if (!name.isEmpty())
        return name;
    XPrompt::warning(GAppData::dialogParent(), g_AppData->m_ApplicationName,
        tr("The name of the object may not be blank.\n\n"), QMessageBox::Ok);
    if (cell) {
        const QSignalBlocker blocker(this);
        cell->setText(m_Item->m_ShapeData->m_Name);
    }
    return QString();
}

// The edit is ignored while the table is being built, for any column but 1, without data or app
// data, or while the item is being destroyed. Otherwise the project is marked modified, even for a
// row that then changes nothing.
void XShapeSettingTable::ValueChanged(int row, int column)
{
    ZShapeData* d = m_Item ? m_Item->m_ShapeData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData || m_Item->m_Destroying)
        return;
    g_AppData->m_Modified = true;
    // A row holds only one kind of editor, a combo box, a slider or a check cell, and each case
    // tests for its own.
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    auto* check = dynamic_cast<QInt32Item*>(item(row, 1));
    const bool checked = check && check->data(Qt::EditRole).toInt() != 0;
    // Edits that change the drawing.
    auto redrawWith = [this](auto apply) {
        apply();
        m_Item->Redraw(true);
    };
    switch (row) {
    case NameRow: {
        const QString name = acceptedName();
        if (name.isEmpty())
            return;
        d->m_Name = name;
        m_Item->setText(0, name);
        m_Item->UpdateOnMapLegend();
        return;
    }
    case IdentifyRow:
        if (box)
            d->m_IdentifyField = box->currentIndex();
        return;
    case OpacityRow:
        if (slider) {
            d->m_Opacity = slider->value();
            // Opacity goes straight to the visual as a fraction, so 75 becomes 0.75, and no Redraw
            // follows.
            if (m_Item->m_ShapeVisual)
                m_Item->m_ShapeVisual->setOpacity(g_AppData->m_Renderer, slider->value() / 100.0, true);
        }
        return;
    case LayerRow:
        if (slider)
            redrawWith([&] { d->m_Layer = int(slider->value()); });
        return;
    case LineWeightRow:
        if (slider)
            redrawWith([&] { d->m_LineWeight = int(slider->value()); });
        return;
    case PickableRow:
        if (check)
            redrawWith([&] { d->m_Pickable = checked; });
        return;
    case LegendVisibleRow:
        if (check) {
            d->m_Legend.m_Visible = checked;
            m_Item->ToggleOnMapLegend();
        }
        return;
    case LegendOpacityRow:
        if (slider)
            m_Item->LogoWidgetOpacityChanged(int(slider->value()));
        return;
    case LegendWidthRow:
        if (slider) {
            d->m_Legend.changeWidthSetting(slider->value());
            m_Item->UpdateOnMapLegend();
        }
        return;
    case ResetLegendRow:
        if (qobject_cast<XPushButton*>(cellWidget(row, 1))) {
            // The legend's placement is reset in the data object. Its opacity and width are then
            // written back into the two sliders without firing ValueChanged again.
            d->m_Legend.resetPlacement();
            setSliderValue(LegendOpacityRow, float(d->m_Legend.m_Opacity));
            setSliderValue(LegendWidthRow, float(d->m_Legend.m_WidthSetting));
            m_Item->UpdateOnMapLegend();
        }
        return;
    case LabelVisibleRow:
        if (check)
            redrawWith([&] { d->m_ShowLabels = checked ? 1 : 0; });
        return;
    case LabelFieldRow:
        if (box)
            redrawWith([&] { d->m_LabelField = box->currentIndex(); });
        return;
    case LabelDisplayRow:
        // The layer is redrawn only when the display choice really changed.
        if (box && box->currentIndex() != d->m_LabelDisplay)
            redrawWith([&] { d->m_LabelDisplay = box->currentIndex(); });
        return;
    case LabelSizeRow:
        if (box)
            redrawWith([&] { d->m_LabelSizeIndex = box->currentIndex(); });
        return;
    case LabelColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, 1)))
            redrawWith([&] { d->m_LabelColor = picker->m_Picker->currentColor(); });
        return;
    case PointTypeRow:
        if (box)
            redrawWith([&] { d->m_PointSymbol = box->currentIndex(); });
        return;
    case PointSizeRow:
        if (box)
            redrawWith([&] { d->m_PointSizeIndex = box->currentIndex(); });
        return;
    case LabelDistanceRow:
        if (box)
            redrawWith([&] { d->m_LabelDistanceIndex = box->currentIndex(); });
        return;
    case FillPolygonRow:
        if (check)
            redrawWith([&] { d->m_FillPolygon = checked; });
        return;
    // Section title rows and the Colors row end up here. Colors is handled by changeColor through
    // its button's signal.
    default:
        return;
    }
}

void XShapeSettingTable::changeColor()
{
    ZShapeData* d = m_Item ? m_Item->m_ShapeData : nullptr;
    if (!d || !g_AppData)
        return;
    // Opens the symbology dialog on the layer's data as a modal window. The colour ramp list and
    // the fill colour are filled after show() and before m_Initialized is set, and exec then
    // waits. The dialog is deleted whether or not it was accepted.
    auto* dialog = new ShapeSymbolDialog(d, GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->show();
    dialog->fillColorRampList();
    dialog->showFillColor();
    dialog->m_Initialized = true;
    if (dialog->exec() == QDialog::Accepted) {
        // On acceptance, the legend rows, the Colors button, the drawing and the on-map legend are
        // renewed in that order.
        m_Item->legendPixmap();
        refreshColorButton();
        m_Item->Redraw(true);
        m_Item->UpdateOnMapLegend();
    }
    delete dialog;
}

void XShapeSettingTable::refreshColorButton()
{
    const ZShapeData* d = m_Item ? m_Item->m_ShapeData : nullptr;
    if (!m_ColorButton || !d)
        return;
    const ZSymbolData& symbology = *d->m_Symbology;
    // Graduated colours shown are one fewer than the breaks, the smaller of m_ClassCount and the
    // colour count, and never below zero. For example, 5 breaks give 4 colours.
    const int classes = std::max(0, std::min<int>(int(symbology.m_ClassCount), symbology.m_GraduateColors.size()) - 1);
    m_ColorButton->setColorRamp(symbology.m_ShowType, d->m_SymbolColor,
        symbology.m_UniqueColors.mid(0, int(symbology.m_UniqueValueCount)), symbology.m_GraduateColors.mid(0, classes));
}

void XShapeSettingTable::paintEvent(QPaintEvent* event)
{
    XPropertyTableWidget::paintEvent(event);
    // The button is refreshed on each paint so it shows the current symbology; this is skipped
    // while the item is being destroyed.
    if (m_Item && !m_Item->m_Destroying)
        refreshColorButton();
}
