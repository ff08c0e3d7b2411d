/*
 * Builds the caption's setting table, one row per property, and writes each edit back into the
 * caption's ZCaptionData. The constructor fills the rows from the data. Every editor is given its
 * row and column, and ValueChanged(row, column) stores the new value, then either reapplies
 * opacity alone or redraws the whole caption.
 */
#include "canvas/XCaptionSettingTable.h"

#include "canvas/XCaptionItem.h"
#include "canvas/ZCaptionData.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "platform/QtColorPicker.h"

namespace {
// Rows run from 1 to 10. RowCount, 11, is the row total given to the base table and the upper
// bound that ValueChanged accepts.
enum Row {
    NameRow = 1,
    TextRow,
    InteractionRow,
    OpacityRow,
    ColorRow,
    FontFamilyRow,
    FontWeightRow,
    FontStyleRow,
    AlignmentRow,
    ShadowRow,
    RowCount
};

// A check cell holding 0 or 1. ValueChanged reads it back through Qt::EditRole, so any nonzero
// value counts as checked.
QInt32Item* checkItem(int value)
{
    auto* item = new QInt32Item(value, QString());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    return item;
}
} // namespace

XCaptionSettingTable::XCaptionSettingTable(XCaptionItem* item, QWidget* parent)
    : XOverlaySettingTable(item, parent, RowCount)
    , m_Caption(item)
{
    const ZCaptionData& d = *item->m_CaptionData;
    addNameRow(NameRow, d.m_Name);
    setLabel(TextRow, tr("Caption Text"));
    setEditableItem(TextRow, 1, d.m_Kind, true);
    this->item(TextRow, 1)->setToolTip(tr("Type \\n to separate lines."));

    setLabel(InteractionRow, tr("Enable Interaction"));
    setItem(InteractionRow, 1, checkItem(d.m_Interaction ? 1 : 0));
    const QString interactionTip
        = tr("If this option is checked, you can use the mouse\nto drag and resize the caption.");
    for (int column = 0; column < 2; ++column)
        this->item(InteractionRow, column)->setToolTip(interactionTip);

    setLabel(OpacityRow, tr("Opacity"));
    // The slider spans 0 to 100 and starts at the stored opacity converted to int.
    setCellWidget(OpacityRow, 1, new XSliderControl(this, OpacityRow, 1, 0, 100, int(d.m_Opacity)));

    setLabel(ColorRow, tr("Color"));
    auto* color = new XColorPicker(this, ColorRow, 1);
    color->setColor(d.m_Color);
    setCellWidget(ColorRow, 1, color);

    // Each list's order is the stored value: the selected index is kept as the int, so a font
    // weight of 1 means Bold and an alignment of 2 means Right.
    auto combo = [this](int row, const QString& label, const QStringList& entries, int index) {
        setLabel(row, label);
        auto* box = new XComboBox(this, row, 1);
        box->addItems(entries);
        box->setCurrentIndex(index);
        setCellWidget(row, 1, box);
    };
    combo(FontFamilyRow, tr("Font Family"), { tr("Arial"), tr("Courier"), tr("Times") }, d.m_FontFamily);
    combo(FontWeightRow, tr("Font Weight"), { tr("Normal"), tr("Bold") }, d.m_FontWeight);
    combo(FontStyleRow, tr("Font Style"), { tr("Normal"), tr("Italic") }, d.m_FontStyle);
    combo(AlignmentRow, tr("Text Alignment"), { tr("Left"), tr("Centered"), tr("Right") }, d.m_TextAlignment);

    setLabel(ShadowRow, tr("Text Shadow"));
    setItem(ShadowRow, 1, checkItem(d.m_TextShadow ? 1 : 0));
    finish();
}

void XCaptionSettingTable::ValueChanged(int row, int column)
{
    // Edits are ignored until m_Initialised is set, in the label column, outside the rows above,
    // or when the caption has no data.
    if (!m_Initialised || column == 0 || row < NameRow || row >= RowCount || !m_Caption->m_CaptionData)
        return;
    ZCaptionData& d = *m_Caption->m_CaptionData;
    switch (row) {
    case NameRow:
        if (!acceptName(row, column, d.m_Name))
            return;
        break;
    case TextRow: {
        // An empty result means the text was rejected, so nothing changes and no redraw follows.
        const QString text = acceptedText(row, column, d.m_Kind, tr("The caption text may not be blank.\n\n"));
        if (text.isEmpty())
            return;
        d.m_Kind = text;
        break;
    }
    case InteractionRow:
        d.m_Interaction = item(row, column)->data(Qt::EditRole).toInt() != 0;
        break;
    case ShadowRow:
        d.m_TextShadow = item(row, column)->data(Qt::EditRole).toInt() != 0;
        break;
    // Opacity skips the full Redraw and only reapplies the opacity to the text.
    case OpacityRow:
        if (auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, column)))
            d.m_Opacity = slider->value();
        m_Caption->applyOpacity();
        return;
    case ColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, column)))
            d.m_Color = picker->m_Picker->currentColor();
        break;
    // Only the four combo rows, font family to alignment, reach here, since every other row has
    // its own case.
    default: {
        auto* box = qobject_cast<XComboBox*>(cellWidget(row, column));
        if (!box)
            return;
        int* stored = row == FontFamilyRow ? &d.m_FontFamily
            : row == FontWeightRow         ? &d.m_FontWeight
            : row == FontStyleRow          ? &d.m_FontStyle
                                           : &d.m_TextAlignment;
        // An unchanged index returns before the redraw.
        if (box->currentIndex() == *stored)
            return;
        *stored = box->currentIndex();
        break;
    }
    }
    m_Caption->Redraw(true);
}
