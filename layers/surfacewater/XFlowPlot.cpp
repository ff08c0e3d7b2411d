// The flow viewer's chart: title, axes, grid, date scale and zoomer from the collection's
// stream-flow or effluent chart options.
#include "layers/surfacewater/XFlowPlot.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/ChartOptionsLook.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/XFlowZoomer.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <qwt_plot_grid.h>

// Defaults go on first, then the frame and axes from the collection's options; options is a
// reference, so the y title rewritten into the user's unit stays in the collection's stored chart
// options.
XFlowPlot::XFlowPlot(QWidget* parent, XSWStationItem* item, int flowType)
    : XTimeSeriesPlot(parent, item)
    , m_Item(item)
    , m_FlowType(flowType)
{
    applyPlotDefaults();
    chartOptions& options = flowOptions(item, flowType);
    options.m_TitleY = titleInUserUnit(options.m_TitleY, flowType);

    ChartOptionsLook::applyFrame(this, options);
    setupDateAxes(options.m_TitleX, options.m_TitleY, Qt::AlignHCenter | Qt::AlignBottom);

    // The zoomer gets its item and flow type before it is installed; this plot deletes it in its
    // destructor.
    m_FlowZoomer = new XFlowZoomer(canvas());
    m_FlowZoomer->m_Item = item;
    m_FlowZoomer->m_FlowType = flowType;
    installZoomer(m_FlowZoomer);
}

XFlowPlot::~XFlowPlot()
{
    // m_Zoomer points at the same zoomer, so it is nulled after the delete to leave no dangling
    // pointer in the base's field.
    delete m_FlowZoomer;
    m_Zoomer = nullptr;
}

chartOptions& XFlowPlot::flowOptions(XSWStationItem* item, int flowType)
{
    ZSWStationData* data = item->m_CollectionData;
    // Only flow type 2 selects the effluent options; any other value gets the stream-flow ones.
    return flowType == 2 ? data->m_EffluentChartOptions : data->m_FlowChartOptions;
}

QString XFlowPlot::titleInUserUnit(const QString& title, int flowType)
{
    // Without a current user the unit system counts as 0 and the title comes back unchanged. For
    // example, "Flow [m^3/sec]" becomes "Flow [cfs]" for type 1 under system 1 and "Flow [MGD]"
    // for type 2; under system 2, "[MGD]" matches "[mgd]" because the match ignores case.
    const int unitSystem = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 0;
    QString text = title;
    if (unitSystem == 1)
        text.replace(QStringLiteral("[m^3/sec]"), flowType == 2 ? QStringLiteral("[MGD]") : QStringLiteral("[cfs]"),
                     Qt::CaseInsensitive);
    else if (unitSystem == 2)
        text.replace(flowType == 2 ? QStringLiteral("[mgd]") : QStringLiteral("[cfs]"), QStringLiteral("[m^3/sec]"),
                     Qt::CaseInsensitive);
    return text;
}
