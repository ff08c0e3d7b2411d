// The GeoTracker monitoring-well collection item: its visual, tables,
// legend row, picks and shapefile export.
#include "layers/envsites/XGTWellItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/envsites/EnvSiteShapefile.h"
#include "layers/envsites/GTWellViewers.h"
#include "layers/envsites/VGTWells.h"
#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTGWQViewerDialog.h"
#include "layers/envsites/XGTWellsPropertyTable.h"
#include "layers/envsites/XGTWellsSettingTable.h"
#include "layers/envsites/XGTWellsSymbolCheckListItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/SeriesFetchScope.h"

#include <QPixmap>

XGTWellItem::XGTWellItem(XItem* folder, ZGTWells* data, const QString& baseName)
    : XEnvSiteItem(folder, baseName)
    , m_WellsData(data)
{
    createLayer(data, baseName);
}

// The item owns a new ZGTWells, which restoreLayer fills from the stream.
XGTWellItem::XGTWellItem(XItem* folder, QDataStream& in, const QString& baseName)
    : XEnvSiteItem(folder, baseName)
    , m_WellsData(new ZGTWells)
{
    restoreLayer(m_WellsData, in);
}

XGTWellItem::~XGTWellItem()
{
    // The viewers read the collection: they go first.
    delete m_GWLViewer.data();
    // A viewer already destroyed leaves its QPointer null, and deleting null does nothing.
    delete m_GWQViewer.data();
}

namespace {
// Used both when the quality viewer opens and when the collection is renamed, so the two titles
// match. For example, "Collection #1" gives "Groundwater Parameter Time Series [Collection #1]".
QString gtQualityViewerTitle(const QString& name)
{
    return QObject::tr("Groundwater Parameter Time Series [") + name + QStringLiteral("]");
}

// Both viewers are non-modal top-level windows with a title, a system menu, and minimise, maximise
// and close buttons.
constexpr Qt::WindowFlags kGTViewerFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
} // namespace

// The project is marked modified even when the viewer is already open. The viewer is built once
// per item, and every call shows it normal, raises it and sizes its plot.
void XGTWellItem::DisplayWaterLevel()
{
    if (!m_WellsData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_GWLViewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        m_GWLViewer = new XGTGWLViewerDialog(GAppData::dialogParent(), this, kGTViewerFlags);
        m_GWLViewer->setModal(false);
        m_GWLViewer->setWindowTitle(tr("Groundwater Level Time Series [") + m_WellsData->m_Name + QStringLiteral("]"));
        // The shared GTWellViewers gets the dialog before the current pick is replayed below.
        viewers()->m_Level = m_GWLViewer;
        // The application's current pick is replayed with caller -1. An id that is not a positive
        // number only activates the item.
        if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
            FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
        // Once the viewer closes, WLViewerClosed drops it, so the next call builds a new one.
        connect(m_GWLViewer, &XGTGWLViewerDialog::dialogClosed, this, &XGTWellItem::WLViewerClosed);
    }
    m_GWLViewer->showNormal();
    m_GWLViewer->raise();
    m_GWLViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XGTWellItem::DisplayWaterLevel"));
    // The flag from setWaitCursor goes back to restoreCursor, pairing the two on every path past
    // the null check.
    XUtility::restoreCursor(cursor);
}

void XGTWellItem::WLViewerClosed()
{
    // Deleted later: the viewer is still inside its own close.
    if (m_GWLViewer)
        m_GWLViewer->deleteLater();
    // clear() empties the guard at once, so DisplayWaterLevel sees no viewer even before the
    // deferred delete runs.
    m_GWLViewer.clear();
}

// Same steps as DisplayWaterLevel, for the quality viewer, titled through gtQualityViewerTitle.
void XGTWellItem::DisplayWaterQuality()
{
    if (!m_WellsData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_GWQViewer) {
        // Opening and showing the picked site again are one operation: a site whose series failed
        // is not asked again until it ends.
        SeriesFetchScope operation;
        m_GWQViewer = new XGTGWQViewerDialog(GAppData::dialogParent(), this, kGTViewerFlags);
        m_GWQViewer->setModal(false);
        m_GWQViewer->setWindowTitle(gtQualityViewerTitle(m_WellsData->m_Name));
        viewers()->m_Quality = m_GWQViewer;
        if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
            FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
        connect(m_GWQViewer, &XGTGWQViewerDialog::dialogClosed, this, &XGTWellItem::WQViewerClosed);
    }
    m_GWQViewer->showNormal();
    m_GWQViewer->raise();
    m_GWQViewer->setPlotSize();
    XUtility::storeRunTimeLogEx(QStringLiteral("XGTWellItem::DisplayWaterQuality"));
    XUtility::restoreCursor(cursor);
}

void XGTWellItem::WQViewerClosed()
{
    // Deleted later: the viewer is still inside its own close.
    if (m_GWQViewer)
        m_GWQViewer->deleteLater();
    m_GWQViewer.clear();
}

// Called by the setting table's NameChanged. The level viewer is given both names, while the
// quality viewer only has its title rebuilt from the new one.
void XGTWellItem::retitleViewers(const QString& oldName, const QString& newName)
{
    if (m_GWLViewer)
        m_GWLViewer->WellCollectionNameChanged(oldName, newName);
    if (m_GWQViewer)
        m_GWQViewer->setWindowTitle(gtQualityViewerTitle(newName));
}

int XGTWellItem::type() const
{
    return TypeId;
}

VEnvSite* XGTWellItem::createVisual()
{
    // The visual is kept as VGTWells as well as returned, so this item can reach its well-specific
    // type.
    m_WellsVisual = new VGTWells(this, m_WellsData);
    return m_WellsVisual;
}

void XGTWellItem::createTables()
{
    auto* settings = new XGTWellsSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_SettingTable = settings;
    // The NameChanged connection is what keeps open viewer titles in step with renames.
    connect(settings, &XEnvSiteSettingTable::NameChanged, this, &XGTWellItem::retitleViewers);
    m_PropertyTable = new XGTWellsPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XGTWellItem::siteCount() const
{
    // Every well held is counted; the count is zero without a collection.
    return m_WellsData ? m_WellsData->m_Wells.size() : 0;
}

QString XGTWellItem::noSitesText() const
{
    return tr("Could not find any wells within the selected area.");
}

QString XGTWellItem::attributeTableTitle() const
{
    return QStringLiteral("GeoTracker Well Attributes [") + m_WellsData->m_Name + QLatin1Char(']');
}

QString XGTWellItem::attributeTableUsage() const
{
    return QStringLiteral("XGTWellItem::OpenAttributeTable");
}

QString XGTWellItem::shapefileEntryText() const
{
    return tr("Export Wells to Shapefile");
}

void XGTWellItem::ExportToShapefile()
{
    if (m_WellsData)
        EnvSiteShapefile::exportGTWells(*m_WellsData);
}

QString XGTWellItem::exportEntryText() const
{
    return tr("Export Well Data");
}

QString XGTWellItem::zoomEntryText() const
{
    return tr("Zoom to All Wells");
}

bool XGTWellItem::readFetches() const
{
    return true;
}

void XGTWellItem::legendPixmap()
{
    if (!m_WellsData)
        return;
    // One row, class 0, "Monitoring Wells". Unlike the UST row, this check list item is given no
    // data pointer.
    fillLegendRows([this]() {
        addLegendRow(new XGTWellsSymbolCheckListItem(0, this, tr("Monitoring Wells")),
            QPixmap(QStringLiteral(":/images/GeoTracker/monitoringwells.png")));
    });
}

void XGTWellItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    // The item is activated first, so even a refused id leaves the node current.
    XObjectItem::FeaturePicked(QString(), -1);
    auto* table = qobject_cast<XGTWellsPropertyTable*>(m_PropertyTable);
    bool ok = false;
    // The id is parsed in base 10, so "17" gives 17. "abc", "" and "0" are refused below, and "-3"
    // parses but fails wellId < 1.
    const int wellId = recordNumber.toInt(&ok, 10);
    if (!table || !ok || wellId < 1 || !g_AppData)
        return;
    // The id string is stored as received, both here and in g_AppData; DisplayWaterLevel later
    // replays it from there.
    m_CurrentFeatureId = recordNumber;
    g_AppData->m_SelectedFeatureID = recordNumber;
    // The table shows the well before the visual becomes the selected item and the layer is
    // redrawn.
    table->showWell(wellId);
    g_AppData->m_SelectedItem = m_Visual;
    Redraw(true);
    // WellPickedSignal carries the parsed number and the caller; PointPickedSignal carries the
    // original string.
    emit WellPickedSignal(wellId, callerId);
    emit PointPickedSignal(recordNumber);
}
