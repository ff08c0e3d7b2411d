// The shapefile layer item: its three ways of being made (a file on disk, a
// project shapefile of the service, a project stream), the built layer with
// its tables, showing, hiding and redrawing, and picks. Legend rows, menus
// and saved views have files of their own.
#include "layers/shapefiles/XShapeItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/XShapeFolder.h"
#include "layers/shapefiles/XShapeSettingTable.h"
#include "layers/shapefiles/XShapefilePropertyTable.h"
#include "layers/shapefiles/ZShapeData.h"
#include "service/ShapefileData.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {

// Every constructor calls this, restoring from a stream included.
void markShapeProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// A colour of the service: red in the lowest byte, then green, then blue.
QColor shapeServiceColor(int rgb)
{
    // For 0x0000FF the colour is red 255, for 0x00FF00 green 255; bits above the lowest 24 are
    // ignored.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Shows the wait cursor for the life of the scope.
class ShapeWaitCursor
{
public:
    // Keeps what setWaitCursor returned and hands it to restoreCursor on exit; copying is deleted
    // so the restore runs once.
    ShapeWaitCursor() : m_Set(XUtility::setWaitCursor()) {}
    ~ShapeWaitCursor() { XUtility::restoreCursor(m_Set); }
    ShapeWaitCursor(const ShapeWaitCursor&) = delete;
    ShapeWaitCursor& operator=(const ShapeWaitCursor&) = delete;

private:
    bool m_Set;
};

} // namespace

XShapeItem::XShapeItem(XShapeFolder* folder)
    : XObjectItem(folder, QStringLiteral("custom shapefile"))
    , m_Folder(folder)
{
    markShapeProjectModified();
    // When the file is not chosen, incomplete or fails to load, no visual is made and m_Created
    // stays false.
    if (openFromDisk())
        finishLayer(true);
}

XShapeItem::XShapeItem(XShapeFolder* folder, ShapefileData* record)
    : XObjectItem(folder, record->Name)
    , m_Folder(folder)
{
    markShapeProjectModified();
    // The item owns this data until its destructor deletes it.
    m_ShapeData = new ZShapeData;
    m_Data = m_ShapeData;
    m_ShapeData->m_Item = this;
    ZShapeData& d = *m_ShapeData;
    d.m_ServerUID = record->UID;
    d.m_ServerPath = record->Path;
    d.m_CoordinateSystemId = record->CoordinateSystemId;
    d.m_Layer = record->Layer;
    d.m_FileDateTime = record->FileDateTime;
    d.m_SymbolColor = QColor(record->Red, record->Green, record->Blue);
    d.m_SymbolColor2 = d.m_SymbolColor;
    d.m_LineWeight = record->DefaultLineWidth;
    d.m_Opacity = record->DefaultOpacity;
    d.m_FillPolygon = record->FillPolygon != 0;
    d.m_StoredFileName = record->StoredFilename;
    d.m_UsePrj = record->UsePrj;
    d.m_LabelSizeIndex = record->LabelSize;
    // The label colour comes packed in one integer, unlike the symbol colour's separate channels.
    d.m_LabelColor = shapeServiceColor(record->LabelRGB);
    d.m_LabelField = record->LabelField;
    d.m_ShowLabels = record->ShowLabel;
    d.m_Name = record->Name;
    // The identify field starts as the label field.
    d.m_IdentifyField = d.m_LabelField;
    if (downloadAndLoad())
        finishLayer(true);
}

XShapeItem::XShapeItem(XShapeFolder* folder, QDataStream& in, const QString& key)
    : XObjectItem(folder, key)
    , m_Folder(folder)
{
    markShapeProjectModified();
    m_ShapeData = new ZShapeData;
    m_Data = m_ShapeData;
    m_ShapeData->m_Item = this;
    m_ShapeData->read(in);
    // A damaged block, or a layer of the service whose project shapefile is
    // gone, leaves the item without data; the folder drops it.
    if (in.status() != QDataStream::Ok || (!m_ShapeData->m_StoreInProject && !m_ShapeData->m_OnServer)) {
        delete m_ShapeData;
        m_ShapeData = nullptr;
        m_Data = nullptr;
        return;
    }
    // The tree reports the caption change of the build as a check change:
    // the stored state is kept apart.
    const bool checked = m_ShapeData->m_ItemChecked;
    // Layers kept in the project skip the download; a failed download leaves m_Created false.
    if (!m_ShapeData->m_StoreInProject && !downloadAndLoad())
        return;
    finishLayer(false);
    if (!m_Created)
        return;
    m_ShapeData->m_ItemChecked = checked;
    // The stored check state is applied only once the layer is built.
    setChecked(checked, false);
    if (m_ShapeData->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XShapeItem::~XShapeItem()
{
    m_Destroying = true;
    // The renderer may be null when there is no application data.
    vtkRenderer* renderer = g_AppData ? g_AppData->m_Renderer : nullptr;
    if (m_ShapeVisual) {
        XUtility::releasePick(m_ShapeVisual, false);
        m_ShapeVisual->removeFromRenderer(renderer, false);
    }
    releaseTables();
    if (g_AppData) {
        // Unlinks every record pointing at this item and clears its InUse, so no record keeps a
        // pointer to a deleted item.
        for (ShapefileData* record : qAsConst(g_AppData->m_DBShapefileTable.m_Shapefiles)) {
            if (record && record->Item == this) {
                record->Item = nullptr;
                record->InUse = false;
            }
        }
    }
    // The visual, made over m_ShapeData, goes before the data.
    delete m_ShapeVisual;
    m_ShapeVisual = nullptr;
    m_Visual = nullptr;
    delete m_ShapeData;
    m_ShapeData = nullptr;
    m_Data = nullptr;
}

bool XShapeItem::openFromDisk()
{
    // Falls back to the current directory when the remembered one no longer exists.
    const QString start = QDir(m_Folder->m_LastDirectory).exists() ? m_Folder->m_LastDirectory : QDir::currentPath();
    const QString chosen =
        XPrompt::getOpenFileName(GAppData::dialogParent(), tr("Open File"), start, tr("Shapefiles (*.shp)"));
    // A cancelled dialog gives an empty name and returns false.
    if (chosen.simplified().isEmpty())
        return false;
    const QFileInfo info(chosen);
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName();
    // Changes the process's current directory to the shapefile's folder.
    QDir::setCurrent(folder);

    // Held by unique_ptr so every early return frees the data.
    auto data = std::make_unique<ZShapeData>();
    data->SetFilePaths(info.absoluteFilePath());
    const QString title = tr("Select Shapefile");
    // Both the .dbf and the .prj must sit beside the .shp; the first missing one is reported.
    for (const QString& companion : { data->m_DbfPath, data->m_PrjPath }) {
        if (!QFileInfo::exists(companion)) {
            const QString extension = companion == data->m_DbfPath ? QStringLiteral(".dbf") : QStringLiteral(".prj");
            XPrompt::critical(GAppData::dialogParent(), title,
                QStringLiteral("Could not find the required file '") + base + extension + QStringLiteral("' in '")
                    + folder + QStringLiteral("'"));
            return false;
        }
    }
    OGRSpatialReference projection;
    if (!ZShapeData::prjTransformation(data->m_PrjPath, &projection)) {
        XPrompt::critical(GAppData::dialogParent(), title,
            QStringLiteral("The file '") + base
                + QStringLiteral(".prj' does not contain valid projection information."));
        return false;
    }
    // The directory is remembered only once the companions and projection pass.
    m_Folder->m_LastDirectory = folder;
    data->m_ServerUID.clear();
    data->m_UsePrj = 1;
    data->m_SimplifyTolerance = 5;
    // Marks the layer as kept in the project, which the stream constructor relies on to skip any
    // download.
    data->m_StoreInProject = 1;
    data->m_CoordinateSystemId = 2;
    data->m_Name = base;
    m_ShapeData = data.release();
    m_Data = m_ShapeData;
    m_ShapeData->m_Item = this;
    // The data stays with the item even when loading fails.
    return m_ShapeData->LoadFromFile(info.absoluteFilePath());
}

bool XShapeItem::downloadAndLoad()
{
    ZShapeData& d = *m_ShapeData;
    if (d.DownloadFromServer())
        return d.LoadFromFile(d.downloadPath(QStringLiteral(".shp")));
    // Every status other than 6 reports the failure to the user.
    if (d.m_DownloadStatus != 6) {
        XPrompt::critical(GAppData::dialogParent(), GAppData::applicationName(),
            QStringLiteral("Failed to download the shapefile ") + d.m_StoredFileName
                + QStringLiteral(".dbf (or .shp). Please try again later!"));
    }
    // Removes any downloaded pieces; extensions without a path are skipped.
    for (const QString extension : { ".shp", ".dbf", ".prj" }) {
        const QString path = d.downloadPath(extension);
        if (!path.isEmpty())
            QFile::remove(path);
    }
    return false;
}

void XShapeItem::finishLayer(bool newLayer)
{
    // Captioned before the visual exists: the tree reports the caption
    // change as a check change, which must not take a layer off the map.
    setText(0, m_ShapeData->m_Name);
    m_ShapeVisual = new VShapefile(this, m_ShapeData);
    m_Visual = m_ShapeVisual;
    // A failed build leaves m_Created false and no tables are made.
    if (!m_ShapeVisual->Build())
        return;
    m_Created = true;
    // A new layer starts drawn, expanded and checked; a restored one keeps its stored states.
    if (newLayer) {
        m_ShapeData->m_Drawn = true;
        m_ShapeData->m_ItemExpanded = true;
        m_ShapeData->m_ItemChecked = true;
        setChecked(true, false);
    }
    m_SettingTable = new XShapeSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XShapefilePropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
    // The stored expanded state is read before legendPixmap and then applied through
    // XItem::setExpanded.
    const bool expanded = m_ShapeData->m_ItemExpanded;
    legendPixmap();
    XItem::setExpanded(expanded);
}

int XShapeItem::type() const
{
    return TypeId;
}

ZObjectData* XShapeItem::data()
{
    return m_ShapeData;
}

void XShapeItem::setVisible(bool checked)
{
    if (!m_ShapeData)
        return;
    ShapeWaitCursor cursor;
    // The check is recorded even when an unchecked ancestor keeps the layer hidden.
    m_ShapeData->m_ItemChecked = checked;
    if (checked && isCheckedUpToRoot())
        Show(true);
    else
        Hide(true);
}

void XShapeItem::Show(bool render)
{
    ShapeWaitCursor cursor;
    // Does nothing when an ancestor is unchecked, there is no visual, or the layer is already
    // drawn.
    if (!isCheckedUpToRoot() || !m_ShapeVisual || m_ShapeData->m_Drawn || !g_AppData)
        return;
    m_ShapeVisual->Rebuild(false, true);
    m_ShapeVisual->addToRenderer(g_AppData->m_Renderer, render);
    m_ShapeData->m_Drawn = true;
    XObjectItem::Show(true);
}

void XShapeItem::Hide(bool render)
{
    ShapeWaitCursor cursor;
    // Only a drawn layer is taken off the renderer and has its pick released.
    if (!m_ShapeVisual || !m_ShapeData->m_Drawn || !g_AppData)
        return;
    m_ShapeVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_ShapeData->m_Drawn = false;
    XUtility::releasePick(m_ShapeVisual, true);
    XObjectItem::Hide(true);
}

void XShapeItem::Redraw(bool render)
{
    if (!m_ShapeVisual || !g_AppData)
        return;
    vtkRenderer* renderer = g_AppData->m_Renderer;
    // A drawn layer is taken off before rebuilding and put back only if the rebuild succeeds.
    if (m_ShapeData->m_Drawn)
        m_ShapeVisual->removeFromRenderer(renderer, false);
    if (m_ShapeVisual->Rebuild(false, render) && m_ShapeData->m_Drawn) {
        m_ShapeVisual->addToRenderer(renderer, g_AppData->m_RenderImmediately);
    } else if (g_AppData->m_RenderImmediately && g_AppData->m_RenderWindow) {
        g_AppData->m_RenderWindow->Render();
    }
}

void XShapeItem::OnClicked()
{
    // Clicking an unchecked layer clears the pick instead of selecting it.
    if (!isChecked() || !g_AppData) {
        XUtility::clearPick();
        return;
    }
    // Selecting a different layer shows its tables and restores the feature picked on it last.
    if (g_AppData->m_SelectedItem != m_ShapeVisual) {
        showTables();
        g_AppData->m_SelectedFeatureID = m_PickedFeature;
        g_AppData->m_SelectedItem = m_ShapeVisual;
        XUtility::clearHighlight(true);
    }
    QTreeWidget* tree = treeWidget();
    QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
    // Makes this item current unless the current item is this one or one of its children.
    if (tree && current != this && (!current || current->parent() != this))
        tree->setCurrentItem(this);
}

void XShapeItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    Q_UNUSED(callerId);
    // The base is called with an empty number and −1 before this layer's pick is recorded.
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    m_PickedFeature = recordNumber;
    if (auto* table = qobject_cast<XShapefilePropertyTable*>(m_PropertyTable))
        table->showRecord(recordNumber.toInt());
    g_AppData->m_SelectedItem = m_ShapeVisual;
    g_AppData->m_SelectedFeatureID = recordNumber;
    XUtility::clearHighlight(true);
}

void XShapeItem::FeaturePicked(const QString& recordNumber)
{
    FeaturePicked(recordNumber, -1);
}
