// The setting table of a gridded-map layer: its rows, the sections, the edits of the gridded map's
// own rows, the classes dialog behind "Colors" in display units and the new observation span.
#include "layers/grids/XRMSettingTable.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZRM.h"
#include "platform/QtColorPicker.h"

#include <QDateEdit>

XRMSettingTable::XRMSettingTable(XRMItem* item, QWidget* parent)
    : GridSettingTable(item, RowCount, LegendSectionRow, SpanSectionRow, PickableRow, parent)
    , m_Item(item)
{
    ZRM& d = *item->m_RMData;
    // Display types are listed in a fixed order, with sums only when m_AggregateSum is set: a grid
    // without it offers two entries and a grid with it offers four.
    QVector<QPair<QString, int>> displayTypes { { tr("Average (entire time span)"), ZRM::SpanAverage } };
    if (d.m_AggregateSum)
        displayTypes.append({ tr("Sum (entire time span)"), ZRM::SpanSum });
    displayTypes.append({ tr("Average (current time step)"), ZRM::StepAverage });
    if (d.m_AggregateSum)
        displayTypes.append({ tr("Sum (current time step)"), ZRM::StepSum });
    addGridRows(d.m_Layer, displayTypes, d.m_DisplayType);
    addCheckBox(ShowGridRow, tr("Show Grid"), d.m_ShowGrid);
    setLabel(GridColorRow, tr("Grid Color"));
    auto* picker = new XColorPicker(this, GridColorRow, 1);
    picker->setColor(d.m_GridColor);
    setCellWidget(GridColorRow, 1, picker);
    addCheckBox(PickableRow, tr("Pickable"), d.m_Pickable);

    addLegendRows();

    setSectionItem(SpanSectionRow, tr("Observation Time Span"), true);
    m_StartDateEdit = addSpanEdit(StartRow, tr("Start"));
    // Each edit is bounded by the other's current date, so the initial ranges cannot put the start
    // after the end.
    m_StartDateEdit->setDateRange(d.m_AvailableFrom.date(), d.m_ObservationEnd.date());
    m_StartDateEdit->setDate(d.m_ObservationStart.date());
    m_EndDateEdit = addSpanEdit(EndRow, tr("End"));
    m_EndDateEdit->setDateRange(d.m_ObservationStart.date(), d.m_AvailableTo.date());
    m_EndDateEdit->setDate(d.m_ObservationEnd.date());
    finishRows();
}

QDateEdit* XRMSettingTable::addSpanEdit(int row, const QString& label)
{
    const ZRM& d = *m_Item->m_RMData;
    QDateEdit* edit = addDateEdit(row, label);
    // The display format follows the interval: 64 shows the year, 32 the month and year, and any
    // other value the full date.
    edit->setDisplayFormat(d.m_Interval == 64   ? QStringLiteral("yyyy")
                           : d.m_Interval == 32 ? QStringLiteral("M/yyyy")
                                                : QStringLiteral("M/dd/yyyy"));
    // The tool tip always shows the available dates in full MM/dd/yyyy, whatever the edit's
    // format.
    edit->setToolTip(tr("The earliest date of the available data is %1.\nThe latest date of the available data is %2")
                         .arg(d.m_AvailableFrom.date().toString(QStringLiteral("MM/dd/yyyy")),
                              d.m_AvailableTo.date().toString(QStringLiteral("MM/dd/yyyy"))));
    return edit;
}

bool* XRMSettingTable::sectionOpen() const
{
    // This is the same array the property table's sectionStates returns, so both tables keep the
    // open flags in the data object.
    return m_Item && m_Item->m_RMData ? m_Item->m_RMData->m_SectionOpen : nullptr;
}

void XRMSettingTable::aggregateDisplayType()
{
    // Aggregates over the View menu window held by the app data.
    m_Item->m_RMData->aggregateTimeSteps(g_AppData->m_StartDate, g_AppData->m_EndDate);
}

ClassificationParameters* XRMSettingTable::shownClasses()
{
    return m_Item->m_RMData->activeClassification();
}

void XRMSettingTable::familyRowChanged(int row)
{
    ZRM* d = m_Item->m_RMData;
    // Shared grid rows are handled by applyGridRow; the two rows below apply only when it
    // declines.
    if (applyGridRow(row, d->m_Layer, d->m_DisplayType))
        return;
    auto* check = dynamic_cast<QInt32Item*>(item(row, 1));
    // A row without a QInt32Item reads as unchecked, and ShowGridRow then changes nothing.
    const bool checked = check && check->data(Qt::EditRole).toInt() != 0;
    switch (row) {
    case ShowGridRow:
        if (check) {
            d->m_ShowGrid = checked;
            m_Item->Redraw(false);
        }
        return;
    case GridColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, 1))) {
            d->m_GridColor = picker->m_Picker->currentColor();
            m_Item->Redraw(false);
        }
        return;
    default:
        return;
    }
}

void XRMSettingTable::changeColor()
{
    ZRM* d = m_Item ? m_Item->m_RMData : nullptr;
    // Does nothing while the table is closing or when there is no data.
    if (m_Closing || !d)
        return;
    // Works on a copy converted to display units, so cancelling leaves the stored classes as they
    // were; accepted classes go back to stored units before they become active.
    ClassificationParameters classes = *d->activeClassification();
    d->classificationToDisplayUnit(classes);
    if (runClassesDialog(classes)) {
        d->classificationFromDisplayUnit(classes);
        d->setActiveClassification(classes);
        showNewClasses();
        repickShownFeature();
    }
    // Runs whether or not the dialog was accepted.
    columnWidthChanged(0);
}

bool XRMSettingTable::spanRefetches() const
{
    const QString kind = m_Item->m_RMData->m_SubKind;
    // Only these three subkinds refetch; for any other one a new date leaves the data untouched.
    return kind == QLatin1String("ZRM") || kind == QLatin1String("ZCMIP") || kind == QLatin1String("ZNEXRADStageIV");
}

void XRMSettingTable::applySpan(bool start, const QDate& date)
{
    ZRM* d = m_Item->m_RMData;
    // The cursor is restored on every path, including kinds that do not refetch.
    bool cursor = XUtility::setWaitCursor();
    if (spanRefetches()) {
        // The new edge is written before Retrieve so the download uses it. Aggregation needs the
        // fresh grid, and the property table is emptied because its figures came from the old
        // grid.
        setSpanEdge(start, date, d->m_ObservationStart, d->m_ObservationEnd);
        d->Retrieve();
        if (g_AppData)
            d->aggregateTimeSteps(g_AppData->m_StartDate, g_AppData->m_EndDate);
        m_Item->Redraw(true);
        clearPropertyTable();
    }
    XUtility::restoreCursor(cursor);
}
