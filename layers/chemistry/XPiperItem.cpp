// The Piper layer's tree item: making and restoring the layer with its
// tables and legend entries, visibility, picks and zooming.
#include "layers/chemistry/XPiperItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/SiteExtent.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperPropertyTable.h"
#include "layers/chemistry/XPiperSettingTable.h"
#include "layers/chemistry/ZPiper.h"

#include <algorithm>

XPiperItem::XPiperItem(XPiperFolder* folder, ZPiper* data, const QString& baseName)
    : ChemistryLayerItem(folder, baseName)
    , m_Folder(folder)
{
    // With a null data object nothing is taken, named or built, and no warning is shown.
    if (!data)
        return;
    // The wait cursor covers taking, naming and building the layer; the value setWaitCursor
    // returns is handed back to restoreCursor at the end.
    bool cursor = XUtility::setWaitCursor();
    takeData(data);
    // The base name is set on the data before makeNameUnique runs, so the unique name is worked
    // out from it.
    data->m_Name = baseName;
    makeNameUnique();
    // Only a layer whose build succeeds is marked drawn and expanded and then shown; when the
    // build fails these flags are left as they were.
    if (buildLayer()) {
        data->m_Drawn = true;
        data->m_ItemExpanded = true;
        showBuiltLayer(true, true);
    }
    XUtility::restoreCursor(cursor);
    // The warning comes after the cursor is restored, so the message box does not appear under a
    // wait cursor. It needs m_Created as well as an empty site map.
    if (m_Created && data->m_Sites.isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(),
            GAppData::applicationName(),
            QStringLiteral("Could not find any site within the selected area."), QMessageBox::Ok);
    }
}

XPiperItem::XPiperItem(XPiperFolder* folder, QDataStream& in, const QString& text)
    : ChemistryLayerItem(folder, text)
    , m_Folder(folder)
{
    bool checked = false;
    bool expanded = false;
    // buildLayer runs only when readData succeeds, and restoreBuiltLayer only when both succeed. A
    // failed read therefore leaves the item unbuilt, with the saved checked and expanded states
    // unused.
    if (readData(in, &checked, &expanded) && buildLayer())
        restoreBuiltLayer(checked, expanded);
}

XPiperItem::~XPiperItem()
{
    // The flag is raised before anything is released, so every step below runs with it already
    // set.
    m_Destroying = true;
    // The dock tables and both dialogs go before releaseLayer frees the data and visual they were
    // made for.
    releaseTables();
    delete m_PiperDialog;
    m_PiperDialog = nullptr;
    delete m_IndividualSiteDialog;
    m_IndividualSiteDialog = nullptr;
    releaseLayer();
}

void XPiperItem::createTables()
{
    // Each table gets its dock window as parent when the application data exists, and no parent
    // otherwise.
    m_SettingTable = new XPiperSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XPiperPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XPiperItem::type() const
{
    return TypeId;
}

void XPiperItem::setVisible(bool visible)
{
    // Visibility is handled entirely by applySiteLayerCheck.
    applySiteLayerCheck(visible);
}

void XPiperItem::Show(bool render)
{
    // render is ignored: the layer is always redrawn, and the base Show always receives true.
    Q_UNUSED(render);
    // Without a visual there is nothing to show, and the multi-site dialog is left as it is.
    if (!m_PiperVisual)
        return;
    Redraw(true);
    if (m_PiperDialog)
        m_PiperDialog->show();
    XObjectItem::Show(true);
}

void XPiperItem::Hide(bool render)
{
    // Hiding a layer that is not drawn does nothing, so the renderer removal and the pick release
    // run once per show.
    if (!m_PiperVisual || !m_Data->m_Drawn)
        return;
    if (g_AppData)
        m_PiperVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_Data->m_Drawn = false;
    // The pick on this layer's visual is released, so no site of a hidden layer stays picked.
    XUtility::releasePick(m_PiperVisual, true);
    if (m_PiperDialog)
        m_PiperDialog->hide();
    // Whatever render was, the base Hide always gets true.
    XObjectItem::Hide(true);
}

void XPiperItem::OnClicked()
{
    // The pick of another layer is released before this one takes over.
    if (isChecked() && g_AppData && g_AppData->m_SelectedItem != m_Visual)
        XUtility::clearPick();
    // activateSiteLayer receives the last site picked on this layer, which is empty if nothing was
    // picked or that site was removed.
    activateSiteLayer(m_PickedSiteID);
}

void XPiperItem::FeaturePicked(const QString& siteID, int callerID)
{
    // takeSitePick decides whether this layer accepts the id. When it refuses, the stored pick,
    // the property table and the signal are left untouched.
    if (!takeSitePick(siteID))
        return;
    m_PickedSiteID = siteID;
    if (m_PiperVisual)
        m_PiperVisual->showFeatureProperties(siteID);
    Redraw(true);
    // callerID is passed on unchanged; DisplayPiperDiagram replays a pick with -1.
    emit FeaturePickedSignal(siteID, callerID);
}

template <typename Filter>
bool XPiperItem::siteExtent(Filter filter, double extent[4]) const
{
    // The box grows by one site position at a time. When there is no data object, the box stays
    // empty and copyTo reports that.
    SiteExtent box;
    if (m_PiperData) {
        for (const PiperSite& site : qAsConst(m_PiperData->m_Sites)) {
            if (filter(site))
                box.add(site.m_X, site.m_Y);
        }
    }
    return box.copyTo(extent);
}

void XPiperItem::ZoomToAllLocations()
{
    // The project is marked modified even when no site passes and there is nothing to fly to.
    if (g_AppData)
        g_AppData->m_Modified = true;
    double extent[4];
    if (siteExtent([](const PiperSite&) { return true; }, extent))
        flyToSiteExtent(extent);
}

void XPiperItem::ZoomToSelectedLocations()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    double extent[4];
    // A site counts only when it is both displayed and selected.
    if (siteExtent([](const PiperSite& site) { return site.m_Displayed && site.m_Selected; }, extent))
        flyToSiteExtent(extent);
}

void XPiperItem::DisplayPiperDiagram()
{
    // Without application data or layer data, no dialog opens and the project is not marked
    // modified.
    if (!g_AppData || !m_PiperData)
        return;
    g_AppData->m_Modified = true;
    XUtility::storeRunTimeLogEx(QStringLiteral("XPiperItem::DisplayPiperDiagram"));
    // The dialog is made once. Later calls only bring it back up with showNormal, keeping its
    // title and its connection.
    if (!m_PiperDialog) {
        m_PiperDialog = new XPiperDiagramDialog(GAppData::dialogParent(), this,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        m_PiperDialog->setModal(false);
        // The title takes the data's name when the dialog is created; it is not changed again
        // while the dialog exists.
        m_PiperDialog->setWindowTitle(tr("Multisite Piper Diagram [") + m_PiperData->m_Name + QStringLiteral("]"));
        // The closed signal clears m_PiperDialog, so the next call after a close makes a new
        // dialog.
        connect(m_PiperDialog, &XPiperDiagramDialog::dialogClosed, this, &XPiperItem::PiperViewerClosed);
    }
    m_PiperDialog->showNormal();
    // An existing application-wide pick is replayed, with -1 as the caller id, so the new or
    // raised diagram shows it.
    if (!g_AppData->m_SelectedFeatureID.isEmpty())
        FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XPiperItem::PiperViewerClosed()
{
    // The dialog is still inside its own close handling: delete it later.
    if (m_PiperDialog)
        m_PiperDialog->deleteLater();
    // The pointer is cleared at once, so no later call reaches the dialog that is waiting to be
    // deleted.
    m_PiperDialog = nullptr;
}

void XPiperItem::DisplayIndividualSitePiperDiagram()
{
    if (!g_AppData || !m_PiperData)
        return;
    g_AppData->m_Modified = true;
    // Unlike the multi-site path, creating and showing this dialog happens under a wait cursor.
    bool cursor = XUtility::setWaitCursor();
    if (!m_IndividualSiteDialog) {
        m_IndividualSiteDialog = new XIndividualSitePiperDiagramDialog(GAppData::dialogParent(), this,
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        m_IndividualSiteDialog->setModal(false);
        m_IndividualSiteDialog->setWindowTitle(
            tr("Single Site Piper Diagram [") + m_PiperData->m_Name + QStringLiteral("]"));
        connect(m_IndividualSiteDialog, &XIndividualSitePiperDiagramDialog::dialogClosed, this,
            &XPiperItem::InvidualSitePiperViewerClosed);
    }
    m_IndividualSiteDialog->showNormal();
    XUtility::storeRunTimeLogEx(QStringLiteral("XPiperItem::DisplayIndividualSitePiperDiagram"));
    XUtility::restoreCursor(cursor);
}

void XPiperItem::InvidualSitePiperViewerClosed()
{
    // The dialog is still inside its own close handling: delete it later.
    if (m_IndividualSiteDialog)
        m_IndividualSiteDialog->deleteLater();
    // As with the multi-site dialog, the pointer is cleared at once so the next call makes a new
    // dialog.
    m_IndividualSiteDialog = nullptr;
}

void XPiperItem::Modify()
{
}
