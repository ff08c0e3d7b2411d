// The quality chart's zoomer: rescaling, picking and the NeedAttention marks of role 17.
#include "layers/wellcharts/XWQZoomer.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/RecordTableModel.h"
#include "charts/XPlotCurve.h"
#include "framework/XFolder.h"
#include "layers/wellcharts/XWQPlot.h"
#include "layers/wellcharts/XWellViewerDialog.h"

#include <QMouseEvent>

#include <qwt_plot.h>

XWQZoomer::XWQZoomer(QWidget* canvas)
    : XPickingZoomer(canvas)
{
}

// For database "Proj", set true and id 42 this gives "Use Proj; Update SampleResult set
// NeedAttention = 1 where SampleResultID = 42".
QString XWQZoomer::attentionStatement(const QString& database, bool set, int resultID)
{
    return QStringLiteral("Use ") + database + QStringLiteral("; Update SampleResult set NeedAttention = ")
        + (set ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral(" where SampleResultID = ")
        + QString::number(resultID);
}

// A right click asks the viewer to recompute its axis scales; nothing happens when the plot is no
// XWQPlot or has no viewer.
void XWQZoomer::rescaleToData()
{
    auto* chart = dynamic_cast<const XWQPlot*>(plot());
    if (chart && chart->m_Viewer)
        chart->m_Viewer->UpdateAxisScales();
}

// Every path answers std::nullopt. The modifiers are compared whole, so only Ctrl alone sets and
// only Shift alone clears; Ctrl+Shift does neither.
std::optional<bool> XWQZoomer::modifierClick(Qt::KeyboardModifiers modifiers, QMouseEvent* mouse, QObject*,
                                             QEvent*)
{
    auto* curve = dynamic_cast<XPlotCurve*>(m_CurrentCurve);
    if (!curve || !RecordTableModel::userHoldsRole(AttentionRole))
        return std::nullopt;
    if (modifiers == Qt::ControlModifier)
        markAttention(curve, true, mouse->pos());
    else if (modifiers == Qt::ShiftModifier)
        markAttention(curve, false, mouse->pos());
    return std::nullopt;
}

void XWQZoomer::markAttention(XPlotCurve* curve, bool set, const QPoint& pos)
{
    QPoint samplePos;
    const int index = curve->closestSample(pos, &samplePos);
    // A negative index means no sample was found near the click.
    if (index < 0 || index >= curve->m_SampleIds.size())
        return;
    const int resultID = curve->m_SampleIds.at(index);
    // A mark already present with set asked, or absent with a clear asked, sends no statement.
    if (curve->m_Markers.contains(resultID) == set)
        return;
    const QString database = g_AppData ? QString::fromStdString(g_AppData->m_DatabaseName) : QString();
    QString error;
    // The marker shows only a flag that the database holds.
    if (XUtility::executeNonQuery(attentionStatement(database, set, resultID), &error) < 0) {
        XPrompt::warning(plot(), GAppData::applicationName(),
            (set ? tr("The result could not be marked as needing attention.")
                 : tr("The result's attention mark could not be cleared."))
                + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
        return;
    }
    // The marker goes at the sample's screen position found by closestSample.
    if (set)
        curve->AddMarkerAt(resultID, samplePos);
    else
        curve->RemoveMarker(resultID);
    plot()->replot();
    // The well folder's items are redrawn too, so the tree shows the changed flag.
    if (g_AppData && g_AppData->m_WellFolder)
        g_AppData->m_WellFolder->redrawItems();
}
