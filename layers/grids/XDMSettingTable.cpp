// The setting table of a data map: its rows, the sections, the edits of the data map's own rows,
// the classes dialog behind "Colors", the symbol pictures of "Symbol type" and the new span.
#include "layers/grids/XDMSettingTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XComboBox.h"
#include "layers/grids/VDM.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/XDMPropertyTable.h"
#include "layers/grids/ZDM.h"

#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The symbol picture painted in the table's blue wherever it is not fully transparent black,
// 13 pixels high.
QIcon dmSymbolIcon(int code)
{
    QImage image = ZDM::symbolImage(code).convertToFormat(QImage::Format_ARGB32);
    const QRgb blue = qRgba(55, 170, 253, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0)
                line[x] = blue;
        }
    }
    return QIcon(QPixmap::fromImage(image.scaledToHeight(13, Qt::SmoothTransformation)));
}

} // namespace

XDMSettingTable::XDMSettingTable(XDMItem* item, QWidget* parent)
    : XMapSettingTable(item, RowCount, { GeneralRow, LegendSectionRow, SymbolSectionRow, SpanSectionRow },
                       LegendSectionRow, parent)
    , m_Item(item)
{
    ZDM& d = *item->m_DMData;
    const ClassificationParameters& classes = d.currentClasses();
    addNameRows();
    const QStringList labelKinds = d.m_DataType == ZDM::Production
        ? QStringList { tr("None"), tr("Well ID"), tr("Production volume") }
        : QStringList { tr("None"), tr("Well ID"), tr("Average Value"), tr("Minimum Value"), tr("Maximum Value") };
    addCombo(LabelRow, tr("Label"), labelKinds, d.m_LabelType);
    addCombo(DisplayLabelRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelMode);
    addSlider(OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    addSlider(LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    const QVector<QPair<QString, int>> displayTypes = d.m_DataType == ZDM::Production
        ? QVector<QPair<QString, int>> { { tr("Sum (entire time span)"), ZDM::SpanSum },
              { tr("Sum (current time step)"), ZDM::StepSum } }
        : QVector<QPair<QString, int>> { { tr("Average (entire time span)"), ZDM::SpanAverage },
              { tr("Min Value (entire time span)"), ZDM::SpanMin },
              { tr("Max Value (entire time span)"), ZDM::SpanMax },
              { tr("Average (current time step)"), ZDM::StepAverage },
              { tr("Min Value (current time step)"), ZDM::StepMin },
              { tr("Max Value (current time step)"), ZDM::StepMax } };
    addCodeCombo(DisplayTypeRow, tr("Display Type"), displayTypes, d.m_DisplayType);

    addLegendRows();

    setSectionItem(SymbolSectionRow, tr("Symbol"), true);
    addColorsRow(ColorsRow);
    m_SymbolCombo = addCombo(SymbolTypeRow, tr("Symbol type"), {}, 0);
    addSymbolItems(m_SymbolCombo);
    const QStringList sizes = { tr("XXS"), tr("XS"), tr("Small"), tr("Medium"), tr("Large"), tr("XL"), tr("XXL"),
        tr("3XL"), tr("4XL"), tr("5XL") };
    addCombo(MinimumSizeRow, tr("Minimum Size"), sizes, classes.m_MinSizeIndex);
    addCombo(MaximumSizeRow, tr("Maximum Size"), sizes, classes.m_MaxSizeIndex);
    showSymbolSettings();

    setSectionItem(SpanSectionRow, tr("Time Span"), true);
    addSpanDateRows(StartRow, EndRow, d.m_SpanStart.date(), d.m_SpanEnd.date());
    finishRows();
}

void XDMSettingTable::addSymbolItems(XComboBox* box)
{
    static const char* const symbolNames[VDM::SymbolCount] = { "triangle", "triangle (left)", "triangle (down)",
        "triangle (right)", "diamond", "square", "pentagon", "hexagon", "circle", "star" };
    for (int code = 0; code < VDM::SymbolCount; ++code)
        box->addItem(dmSymbolIcon(code), tr(symbolNames[code]), code);
}

bool* XDMSettingTable::sectionFlag(int sectionRow) const
{
    ZDM* d = m_Item ? m_Item->m_DMData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_GeneralExpanded;
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case SymbolSectionRow: return &d->m_SymbolExpanded;
    case SpanSectionRow: return &d->m_TimeSpanExpanded;
    default: return nullptr;
    }
}

void XDMSettingTable::showSymbolSettings()
{
    const ClassificationParameters& classes = m_Item->m_DMData->currentClasses();
    const int values[] = { classes.m_SymbolType, classes.m_MinSizeIndex, classes.m_MaxSizeIndex };
    const int rows[] = { SymbolTypeRow, MinimumSizeRow, MaximumSizeRow };
    for (int i = 0; i < 3; ++i) {
        if (auto* box = qobject_cast<XComboBox*>(cellWidget(rows[i], 1))) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(std::clamp(values[i], 0, box->count() - 1));
        }
    }
}

void XDMSettingTable::refreshPropertyTable()
{
    auto* table = m_Item ? qobject_cast<XDMPropertyTable*>(m_Item->m_PropertyTable) : nullptr;
    if (table && g_AppData && m_Item->m_DMVisual && g_AppData->m_SelectedItem == m_Item->m_DMVisual) {
        table->showRecord(-1);
    } else {
        clearPropertyTable();
    }
}

ClassificationParameters* XDMSettingTable::shownClasses()
{
    return &m_Item->m_DMData->currentClasses();
}

void XDMSettingTable::familyRowChanged(int row)
{
    ZDM* d = m_Item->m_DMData;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    switch (row) {
    case LabelRow:
        applyComboIndex(row, d->m_LabelType);
        return;
    case DisplayLabelRow:
        applyComboIndex(row, d->m_LabelMode, true);
        return;
    case OpacityRow:
        applySliderValue(row, d->m_Opacity);
        return;
    case LayerRow:
        applySliderValue(row, d->m_Layer);
        return;
    case DisplayTypeRow: {
        if (!takeComboCode(row, d->m_DisplayType))
            return;
        bool cursor = XUtility::setWaitCursor();
        columnWidthChanged(0);
        showSymbolSettings();
        // The map shows what was downloaded, whatever the download answered.
        d->Retrieve();
        m_Item->Redraw(true);
        m_Item->legendPixmap();
        m_Item->UpdateOnMapLegend();
        m_Item->refreshAttributeTable();
        refreshPropertyTable();
        XUtility::restoreCursor(cursor);
        return;
    }
    case SymbolTypeRow:
    case MinimumSizeRow:
    case MaximumSizeRow:
        if (box) {
            // Both classifications, so that another display type keeps the shape and sizes.
            for (ClassificationParameters* classes : { &d->m_SpanClasses, &d->m_StepClasses }) {
                int& field = row == SymbolTypeRow    ? classes->m_SymbolType
                             : row == MinimumSizeRow ? classes->m_MinSizeIndex
                                                     : classes->m_MaxSizeIndex;
                field = box->currentIndex();
            }
            m_Item->Redraw(true);
        }
        return;
    default:
        return;
    }
}

void XDMSettingTable::changeColor()
{
    ZDM* d = m_Item ? m_Item->m_DMData : nullptr;
    if (m_Closing || !d)
        return;
    ClassificationParameters classes = d->currentClasses();
    if (runClassesDialog(classes)) {
        d->currentClasses() = classes;
        showNewClasses();
        m_Item->refreshAttributeTable();
    }
    columnWidthChanged(0);
}

void XDMSettingTable::applySpan(bool start, const QDate& date)
{
    ZDM* d = m_Item->m_DMData;
    bool cursor = XUtility::setWaitCursor();
    setSpanEdge(start, date, d->m_SpanStart, d->m_SpanEnd);
    // The map shows what was downloaded, whatever the download answered.
    d->Retrieve();
    m_Item->Redraw(true);
    refreshPropertyTable();
    XUtility::restoreCursor(cursor);
}
