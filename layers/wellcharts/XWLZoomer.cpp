// The level chart's zoomer: rescaling, picking and the marks that users with the right roles set
// by modifier clicks (the level of the current time period, EDD flags), and the tracker text.
#include "layers/wellcharts/XWLZoomer.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/XPlotCurve.h"
#include "framework/XFolder.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/XWLPlot.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wells/XStationFolder.h"
#include "service/DBGWLElevationData.h"

#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

// Turns clicks on the level chart into chart and data actions. levelViewer finds the
// XWLViewerDialog whose XWLPlot holds the zoomer, so that rescaling and EDD edits go through that
// viewer and its model. modifierClick sends each modifier to its own action, and only for a user
// with the matching role. A period-level mark is stored through the curve. A stored change also
// redraws the well folder and its cross sections. The right axis is brought in line after every
// rescale.
XWLZoomer::XWLZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

XWLViewerDialog* XWLZoomer::levelViewer() const
{
    // plot() may be any chart, so the cast yields null for a chart that is not an XWLPlot, and the
    // viewer is then null too.
    auto* chart = dynamic_cast<const XWLPlot*>(plot());
    return chart ? chart->m_Viewer : nullptr;
}

void XWLZoomer::rescaleToData()
{
    if (XWLViewerDialog* viewer = levelViewer())
        viewer->UpdateAxisScales();
}

std::optional<bool> XWLZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject* object,
                                             QEvent* event)
{
    // Every action needs a current curve; without one no modifier does anything.
    if (!m_CurrentCurve)
        return std::nullopt;
    // Modifiers must match exactly, so Ctrl+Shift or Ctrl+Alt selects none of the actions.
    if (modifiers == Qt::ControlModifier && RecordTableModel::userHoldsRole(PeriodLevelRole))
        return markPeriodLevel(true, mouse->pos(), object, event);
    if (modifiers == Qt::ShiftModifier && RecordTableModel::userHoldsRole(PeriodLevelRole))
        return markPeriodLevel(false, mouse->pos(), object, event);
    // After the EDD toggle the method still returns no answer, as it does for an unmatched
    // modifier.
    if (modifiers == Qt::AltModifier && RecordTableModel::userHoldsRole(EddRole))
        toggleEdd(mouse->pos());
    return std::nullopt;
}

bool XWLZoomer::markPeriodLevel(bool set, const QPoint& pos, QObject* object, QEvent* event)
{
    // A current curve of another type cannot hold a mark, so the event only goes on to the base
    // filter.
    auto* curve = dynamic_cast<XPlotCurve*>(m_CurrentCurve);
    if (!curve)
        return XScrollZoomer::eventFilter(object, event);
    // The curve stores or deletes the mark and reports whether that worked; the replot shows the
    // result either way, before the base filter handles the event.
    const bool stored = set ? curve->SelectValueAt(pos, true) : curve->ClearSelectedValue(true);
    plot()->replot();
    const bool answer = XScrollZoomer::eventFilter(object, event);
    if (!stored) {
        // The mark stays as it was, so the chart never shows a level that the service does not hold.
        XPrompt::warning(plot(), g_AppData ? g_AppData->m_ApplicationName : QString(),
            set ? tr("The groundwater level of the current time period could not be saved.")
                : tr("The groundwater level of the current time period could not be deleted."));
        return answer;
    }
    // Only a stored change reaches the well folder: its items are redrawn, and cross sections are
    // updated when the folder is an XStationFolder.
    if (g_AppData && g_AppData->m_WellFolder) {
        g_AppData->m_WellFolder->redrawItems();
        if (auto* wells = qobject_cast<XStationFolder*>(g_AppData->m_WellFolder))
            wells->updateCrossSections();
    }
    return answer;
}

void XWLZoomer::toggleEdd(const QPoint& pos)
{
    XWLViewerDialog* viewer = levelViewer();
    auto* curve = dynamic_cast<XPlotCurve*>(m_CurrentCurve);
    if (!viewer || !curve)
        return;
    GWLevelModel* model = viewer->m_Model;
    if (!model || !model->m_Data)
        return;
    // The nearest sample's id is the record id; a negative id means there is no sample to flip.
    const int recordID = curve->sampleId(curve->closestSample(pos, nullptr));
    if (recordID < 0)
        return;
    for (const GWLElevationRecord* record : qAsConst(model->m_Data->m_Records)) {
        if (record->GroundwaterElevationID == recordID) {
            // Only the first record with that id is changed: an IsEDD above 0 becomes Unchecked,
            // and 0 or below becomes Checked.
            model->setEDDState(recordID, record->IsEDD > 0 ? Qt::Unchecked : Qt::Checked);
            return;
        }
    }
}

void XWLZoomer::rescale()
{
    // The base rescale runs first, so the right axis follows the left axis's new range.
    XScrollZoomer::rescale();
    rightAxisFollowsLeft();
}
