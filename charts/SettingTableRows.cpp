// Shared row builders of the setting tables and the on-map legend rows.
#include "charts/SettingTableRows.h"

#include "charts/QInt32Item.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XObjectItem.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/XPushButton.h"
#include "framework/ZObjectData.h"

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalBlocker>

QIcon SettingTableRows::symbolIcon(const QImage& symbol)
{
    // ARGB32 makes every pixel one QRgb that scanLine can address directly.
    QImage image = symbol.convertToFormat(QImage::Format_ARGB32);
    const QRgb blue = qRgba(55, 170, 253, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Every pixel other than 0 (transparent black) becomes opaque blue, so the icon shows
            // the symbol's outline in one colour.
            if (line[x] != 0)
                line[x] = blue;
        }
    }
    // The image is scaled to 13 pixels high, and its width follows the aspect ratio.
    return QIcon(QPixmap::fromImage(image.scaledToHeight(13, Qt::SmoothTransformation)));
}

void SettingTableRows::setUpTable(XPropertyTableWidget* table, int rowCount)
{
    table->setRowCount(rowCount);
    table->setColumns(QObject::tr("Setting"), QObject::tr("Value"));
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->setWordWrap(false);
    // Cell clicks and column resizes go to the table's own handlers.
    QObject::connect(table, &QTableWidget::cellClicked, table, &XPropertyTableWidget::CellClicked);
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
        &XPropertyTableWidget::SectionResized);
}

void SettingTableRows::setCaption(XPropertyTableWidget* table, int row, const QString& caption)
{
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    table->setReadOnlyItem(row, 0, caption, true, &nothing);
}

void SettingTableRows::addCombo(XPropertyTableWidget* table, int row, const QString& caption,
    const QStringList& entries, int index)
{
    setCaption(table, row, caption);
    // The box is built knowing its row and column 1.
    auto* box = new XComboBox(table, row, 1);
    box->addItems(entries);
    box->setCurrentIndex(index);
    table->setCellWidget(row, 1, box);
    table->resizeRowToContents(row);
}

void SettingTableRows::addSlider(XPropertyTableWidget* table, int row, const QString& caption, int minimum,
    int maximum, int value)
{
    setCaption(table, row, caption);
    table->setCellWidget(row, 1, new XSliderControl(table, row, 1, minimum, maximum, value));
    table->resizeRowToContents(row);
}

void SettingTableRows::addCheck(XPropertyTableWidget* table, int row, const QString& caption, bool checked)
{
    setCaption(table, row, caption);
    // The check item is only enabled and user checkable, so it cannot be edited as text. isChecked
    // reads its EditRole value.
    auto* cell = new QInt32Item(checked ? 1 : 0, QString());
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    table->setItem(row, 1, cell);
}

bool SettingTableRows::isChecked(const XPropertyTableWidget* table, int row)
{
    const QTableWidgetItem* cell = table->item(row, 1);
    // A row without an item reads as unchecked.
    return cell && cell->data(Qt::EditRole).toInt() != 0;
}

void SettingTableRows::setSliderQuietly(XPropertyTableWidget* table, int row, float value)
{
    // Both the table and the slider are blocked while the value is set, so neither announces the
    // change.
    const QSignalBlocker blocker(table);
    if (auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(row, 1))) {
        const QSignalBlocker sliderBlocker(slider);
        slider->setValue(value);
    }
}

void SettingTableRows::addDisplayRows(XPropertyTableWidget* table, int first, const QStringList& labelNames,
    int labelField, int labelDisplay, double opacity, int layer)
{
    // "None" is entry 0, so labelField 0 means no label and the label names start at index 1.
    addCombo(table, first, QObject::tr("Label"), QStringList(QObject::tr("None")) + labelNames, labelField);
    // The drawing rows take first+1 to first+3, four rows in all from first.
    addDrawingRows(table, first + 1, labelDisplay, opacity, layer);
}

void SettingTableRows::addDrawingRows(XPropertyTableWidget* table, int first, int labelDisplay, double opacity,
    int layer)
{
    addCombo(table, first, QObject::tr("Display Label"),
        { QObject::tr("When Mouseover a Symbol"), QObject::tr("When Zoomed In"), QObject::tr("Always"),
            QObject::tr("Never") },
        labelDisplay);
    // Opacity is truncated to a whole number in 0 to 100; the layer slider runs from 1000 to 2000.
    addSlider(table, first + 1, QObject::tr("Opacity"), 0, 100, int(opacity));
    addSlider(table, first + 2, QObject::tr("Layer"), 1000, 2000, layer);
}

bool SettingTableRows::displayRowChanged(XPropertyTableWidget* table, int row, int first, XObjectItem* item,
    int& labelField, int& labelDisplay, double& opacity, int& layer)
{
    // The rows map as first (label field), first+1 (display label), first+2 (opacity) and first+3
    // (layer). A row outside them is not this block's, so the answer is false.
    if (row < first || row > first + 3 || !item)
        return false;
    if (row - first < 2) {
        // The combo rows redraw only when the chosen index differs from the stored one, but they
        // count as handled either way.
        if (comboChoiceChanged(table, row, row == first ? labelField : labelDisplay))
            item->Redraw(true);
        return true;
    }
    if (auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(row, 1))) {
        // Opacity keeps the slider's value as it is; the layer is truncated to int.
        if (row - first == 2)
            opacity = slider->value();
        else
            layer = int(slider->value());
    }
    // Slider rows always redraw, even when the value did not change or no slider is found.
    item->Redraw(true);
    return true;
}

bool SettingTableRows::comboChoiceChanged(XPropertyTableWidget* table, int row, int& stored)
{
    auto* box = qobject_cast<XComboBox*>(table->cellWidget(row, 1));
    // A missing box or an unchanged index leaves stored alone and answers false.
    if (!box || box->currentIndex() == stored)
        return false;
    stored = box->currentIndex();
    return true;
}

void SettingTableRows::addLegendRows(XPropertyTableWidget* table, int first, XObjectItem* item)
{
    // item and its m_Data must not be null here; unlike legendRowChanged, nothing is checked.
    const LogoData& legend = item->m_Data->m_Legend;
    addCheck(table, first, QObject::tr("Visible"), legend.m_Visible);
    addSlider(table, first + 1, QObject::tr("Opacity"), 0, 100, int(legend.m_Opacity));
    addSlider(table, first + 2, QObject::tr("Width"), 0, 100, legend.m_WidthSetting);
    setCaption(table, first + 3, QObject::tr("Reset Legend"));
    table->setCellWidget(first + 3, 1, new XPushButton(table, first + 3, 1, QObject::tr("Reset")));
    table->resizeRowToContents(first + 3);
}

bool SettingTableRows::legendRowChanged(XPropertyTableWidget* table, int row, int first, XObjectItem* item)
{
    if (row < first || row > first + 3 || !item || !item->m_Data)
        return false;
    LogoData& legend = item->m_Data->m_Legend;
    auto* slider = qobject_cast<XSliderControl*>(table->cellWidget(row, 1));
    // The rows map as first (visible), first+1 (opacity), first+2 (width) and first+3 (the reset
    // button).
    switch (row - first) {
    case 0:
        // The legend takes the check's state before the item toggles the on-map legend.
        legend.m_Visible = isChecked(table, row);
        item->ToggleOnMapLegend();
        break;
    case 1:
        // The opacity is handed to the item; m_Opacity is not set here.
        if (slider)
            item->LogoWidgetOpacityChanged(int(slider->value()));
        break;
    case 2:
        if (slider) {
            legend.changeWidthSetting(slider->value());
            item->UpdateOnMapLegend();
        }
        break;
    default:
        // After the reset, both sliders are set quietly from the legend's new values, so they
        // match it without raising another row change.
        legend.resetPlacement();
        setSliderQuietly(table, first + 1, float(legend.m_Opacity));
        setSliderQuietly(table, first + 2, float(legend.m_WidthSetting));
        item->UpdateOnMapLegend();
        break;
    }
    return true;
}
