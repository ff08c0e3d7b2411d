// The NWIS groundwater-level viewer: its parameters, units, site styles and
// the rules in which it differs from the stream-flow viewer.
#include "layers/nwis/XNWISGWLViewerDialog.h"

#include "app/GAppData.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISGWLProxyModel.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/XNWISGWLPlot.h"

XNWISGWLViewerDialog::XNWISGWLViewerDialog(XNWISItem* item, QWidget* parent)
    : XNWISSeriesViewer(item, parent)
{
    // Called from this constructor, where virtual calls already reach this class's overrides, as
    // they would not from the base constructor.
    initialise();
    setWindowTitle(tr("NWIS Groundwater Level History"));
}

XNWISGWLViewerDialog::~XNWISGWLViewerDialog()
{
    // Settings are saved when the dialog is destroyed.
    SaveSettings();
}

QString XNWISGWLViewerDialog::settingsGroup()
{
    return QStringLiteral("XNWISWLViewerDialogGeometry");
}

void XNWISGWLViewerDialog::AddSites(QStringList siteIDs)
{
    // The loading flag is raised around the whole refresh and lowered after it; without app data
    // the steps still run, only without the flag.
    if (g_AppData)
        g_AppData->m_Loading = true;
    addRows(siteIDs);
    RequestAllData();
    // The data table is refilled for the current site.
    PopulateData(m_CurrentSiteID, true);
    if (g_AppData)
        g_AppData->m_Loading = false;
}

NWISSeriesExport::Kind XNWISGWLViewerDialog::seriesKind() const
{
    return NWISSeriesExport::Kind::GroundwaterLevel;
}

QList<QPair<QString, QString>> XNWISGWLViewerDialog::parameters() const
{
    // Each entry pairs the shown name with the parameter codes sent for it, and the NGVD 1929
    // entry sends two codes, comma-separated.
    return {
        { QStringLiteral("Depth from land surface to water level"), QStringLiteral("72019") },
        { QStringLiteral("Elevation above NGVD 1929"), QStringLiteral("72020,62610") },
        { QStringLiteral("Elevation above NAVD 1988"), QStringLiteral("62611") },
        { QStringLiteral("Elevation above Mean Sea Level"), QStringLiteral("72150") },
    };
}

QString XNWISGWLViewerDialog::geometryGroup() const
{
    return settingsGroup();
}

XNWISSeriesViewer::SiteStyle XNWISGWLViewerDialog::styleOf(NWISSite& site) const
{
    // The fields in order are: curve shown, curve colour, symbol colour and symbol kind.
    return { site.m_GWLCurveShown, site.m_GWLCurveColor, site.m_GWLSymbolColor, site.m_GWLSymbol };
}

QString XNWISGWLViewerDialog::panWarning() const
{
    return tr("Pick a well first!");
}

XNWISSeriesPlot* XNWISGWLViewerDialog::createPlot()
{
    return new XNWISGWLPlot(this, m_Item);
}

NWISSeriesModel* XNWISGWLViewerDialog::createModel()
{
    return new NWISGWLModel(this);
}

QSortFilterProxyModel* XNWISGWLViewerDialog::createProxyModel()
{
    return new NWISGWLProxyModel(this);
}

bool XNWISGWLViewerDialog::weedsCurve(int points) const
{
    Q_UNUSED(points);
    return true;
}

// The parameter combo's item data is compared, so the choice is found by its code, not by its
// shown name.
bool XNWISGWLViewerDialog::runsDownwards() const
{
    // Depth below land surface grows downwards.
    return cbProperty->currentData().toString() == QLatin1String("72019");
}
