// The "Places" dialog: its form, the working and backup models, the buttons
// and actions, and how it keeps in step with the collection's tree item.
#include "layers/places/PlacesDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "layers/places/AddPlaceDialog.h"
#include "layers/places/PlaceLookup.h"
#include "layers/places/PlacesModel.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/XPOIPropertyTable.h"
#include "layers/places/XPlacesProxyModel.h"
#include "layers/places/ZPOI.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <vtkCamera.h>

// The tree item and its property table both come from the collection and either may be null; the
// connections to them below are made only when they exist. The models are made later, by populate.
PlacesDialog::PlacesDialog(QWidget* parent, ZPOI* places)
    : XDialog(parent)
    , m_Places(places)
    , m_Item(places ? dynamic_cast<XPOIItem*>(places->m_Item) : nullptr)
    , m_PropertyTable(m_Item ? qobject_cast<XPOIPropertyTable*>(m_Item->m_PropertyTable) : nullptr)
    , m_Proxy(new XPlacesProxyModel(this))
    , table(new XTableView(this))
    , pbAdd(new QPushButton(tr("&Add"), this))
    , pbDelete(new QPushButton(tr("&Delete"), this))
    , pbMoreActions(new QPushButton(tr("More Actions"), this))
    , pbOK(new QPushButton(tr("&OK"), this))
    , pbCancel(new QPushButton(tr("&Cancel"), this))
{
    // The wait cursor stays on for the whole construction and is restored at its end.
    bool cursor = XUtility::setWaitCursor();
    setObjectName(QStringLiteral("PlacesDialog"));
    setWindowTitle(tr("Places"));
    resize(834, 580);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { pbAdd, pbDelete, pbMoreActions })
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    layout->addLayout(buttons);
    // Only OK is the default button, so Enter closes the dialog with OK; the menu button keeps its
    // own behaviour.
    for (QPushButton* button : { pbAdd, pbDelete, pbCancel })
        button->setAutoDefault(false);
    pbOK->setDefault(true);

    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);
    table->setModel(m_Proxy);

    auto* menu = new QMenu(pbMoreActions);
    m_PanToAction = menu->addAction(tr("Pan To"), this, &PlacesDialog::PanToClicked);
    m_ZoomToAction = menu->addAction(tr("Zoom To"), this, &PlacesDialog::ZoomToClicked);
    m_ImportAction = menu->addAction(tr("Import..."), this, &PlacesDialog::ImportClicked);
    m_SaveAction = menu->addAction(tr("Save..."), this, &PlacesDialog::SaveClicked);
    menu->addSeparator();
    m_DeleteAllAction = menu->addAction(tr("Delete All..."), this, &PlacesDialog::DeleteAllClicked);
    pbMoreActions->setMenu(menu);
    pbAdd->setToolTip(tr("Add a place by address."));
    m_ImportAction->setToolTip(tr("Import places from a text file."));
    m_SaveAction->setToolTip(tr("Save places to a text file."));
    m_DeleteAllAction->setToolTip(tr("Delete all places"));
    // Adding a place always needs geocoding, so Add is hidden from users without the geocoding
    // role.
    if (!PlaceLookup::mayGeocode())
        pbAdd->hide();

    connect(pbAdd, &QPushButton::clicked, this, &PlacesDialog::AddClicked);
    connect(pbDelete, &QPushButton::clicked, this, &PlacesDialog::DeleteClicked);
    connect(pbOK, &QPushButton::clicked, this, &PlacesDialog::OKClicked);
    connect(pbCancel, &QPushButton::clicked, this, &PlacesDialog::CancelClicked);
    // A change of current row reaches the item as currentChangedSignal, and a place picked on the
    // map comes back through featurePickedSignal, keeping the table and the map in step.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PlacesDialog::currentChanged);
    if (m_Item) {
        connect(this, &PlacesDialog::currentChangedSignal, m_Item, &XPOIItem::PickPlace);
        connect(m_Item, &XPOIItem::featurePickedSignal, this, &PlacesDialog::FeaturePickedSlot);
    }
    // Edits in the property table go into the working model's row.
    if (m_PropertyTable)
        connect(m_PropertyTable, qOverload<int, POIRecord*>(&XPOIPropertyTable::ValueChanged), this,
            &PlacesDialog::PropertyChanged);

    XDialogSettings::restorePosition(this, geometryGroup());
    XUtility::restoreCursor(cursor);
}

PlacesDialog::~PlacesDialog()
{
    deleteModels();
}

QString PlacesDialog::geometryGroup()
{
    // The group's name as the program has always written it.
    return XDialogSettings::versionGroup(QStringLiteral("PlacesDialogialogGeometry"));
}

// The proxy is detached before the models are deleted so it never refers to a deleted model; the
// pointers are then nulled, which the checks in the other methods rely on.
void PlacesDialog::deleteModels()
{
    m_Proxy->setSourceModel(nullptr);
    delete m_Model;
    delete m_Backup;
    m_Model = nullptr;
    m_Backup = nullptr;
}

// Both models read the same collection: m_Model takes the edits, m_Backup keeps the collection as
// it was for Cancel. An unfilled model leaves the proxy detached.
void PlacesDialog::populate()
{
    deleteModels();
    m_Model = new PlacesModel(m_Places, this);
    m_Backup = new PlacesModel(m_Places, this);
    if (!m_Model->m_Filled)
        return;
    m_Proxy->setSourceModel(m_Model);
    // Column widths and the hidden X and Y columns are set only on the first fill, so later fills
    // keep what the user changed.
    if (m_FirstTime) {
        for (int column = 0; column < m_Model->m_ColumnWidths.size(); ++column)
            table->setColumnWidth(column, m_Model->m_ColumnWidths.at(column));
        table->setColumnHidden(PlacesModel::XColumn, true);
        table->setColumnHidden(PlacesModel::YColumn, true);
        m_FirstTime = false;
    }
    // The first sorted row becomes current when there is one, which also picks that place on the
    // map.
    if (m_Proxy->rowCount() > 0)
        table->selectRow(0);
}

void PlacesDialog::storeGeometry()
{
    // Saving the position marks the application data as modified.
    XDialogSettings::savePosition(this, geometryGroup());
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void PlacesDialog::OKClicked()
{
    // OK writes the working model into the collection, then saves the position, deletes the
    // models, accepts and reports the close.
    if (m_Model)
        m_Model->writeBack();
    storeGeometry();
    deleteModels();
    accept();
    emit dialogClosed();
}

// Several actions write the working model back at once, so Cancel writes the backup back to
// restore the collection as populate found it, then redraws the layer.
void PlacesDialog::CancelClicked()
{
    if (m_Backup)
        m_Backup->writeBack();
    storeGeometry();
    deleteModels();
    QDialog::reject();
    redrawLayer();
    emit dialogClosed();
}

// Escape and other rejections go through CancelClicked and so restore the backup too.
void PlacesDialog::reject()
{
    CancelClicked();
}

// Neither model is written back nor deleted here, so the collection keeps whatever the earlier
// write-backs put into it.
void PlacesDialog::closeEvent(QCloseEvent* event)
{
    // The close button keeps the edits.
    storeGeometry();
    event->accept();
    emit dialogClosed();
}

bool PlacesDialog::event(QEvent* event)
{
    // Each activation of the window calls the item's OnClicked, when there is an item.
    if (event->type() == QEvent::WindowActivate && m_Item)
        m_Item->OnClicked();
    return XDialog::event(event);
}

// The current table row is a sorted proxy row; it is mapped to the model row, giving -1 when there
// is no model or no current row.
int PlacesDialog::currentSourceRow() const
{
    const QModelIndex current = table->currentIndex();
    if (!m_Model || !current.isValid())
        return -1;
    return m_Proxy->mapToSource(current).row();
}

// Rows outside the model are ignored; a row that is already current is not selected again, so it
// causes no new currentRowChanged.
void PlacesDialog::selectSourceRow(int row)
{
    if (!m_Model || row < 0 || row >= m_Model->rowCount())
        return;
    const QModelIndex index = m_Proxy->mapFromSource(m_Model->index(row, PlacesModel::NameColumn));
    if (index.isValid() && table->currentIndex().row() != index.row())
        table->selectRow(index.row());
}

void PlacesDialog::redrawLayer()
{
    if (m_Item)
        m_Item->Redraw(true);
}

void PlacesDialog::AddClicked()
{
    if (!m_Model)
        return;
    POIRecord place;
    place.m_Name = tr("My Place");
    // The address is always required here, overriding the role check made in init; a cancelled
    // dialog adds nothing.
    AddPlaceDialog dialog(GAppData::dialogParent());
    dialog.m_AddressRequired = true;
    dialog.setData(place);
    dialog.leAddress->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.getData(place);
    m_Model->appendPlace(place);
    redrawLayer();
}

void PlacesDialog::DeleteClicked()
{
    // The table's current row is mapped to the model row before deleting, since the table may be
    // sorted differently.
    const int row = currentSourceRow();
    if (row < 0)
        return;
    m_Model->deleteRow(row);
    redrawLayer();
}

void PlacesDialog::flyToCurrent(bool zoom)
{
    const int row = currentSourceRow();
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    // The current place is written back to the collection even when there is no canvas to move.
    if (row < 0)
        return;
    m_Model->writeBack();
    if (!canvas)
        return;
    const POIRecord place = m_Model->place(row);
    if (zoom)
        g_AppData->UpdateViewSizePerScale();
    // Zoom To updates the view size first and uses the point zoom scale; Pan To keeps the camera's
    // current parallel scale.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(place.m_X, place.m_Y, scale, 50, 1000.0);
    if (canvas->m_TrackballStyle)
        canvas->m_TrackballStyle->Update();
}

void PlacesDialog::PanToClicked()
{
    flyToCurrent(false);
}

void PlacesDialog::ZoomToClicked()
{
    flyToCurrent(true);
}

void PlacesDialog::ImportClicked()
{
    if (!m_Model)
        return;
    // The current model row is remembered before the import and selected again afterwards if the
    // model still has that many rows.
    const int row = currentSourceRow();
    // The imported places are written into the collection at once; Cancel can still restore the
    // backup.
    m_Model->importPlaces();
    m_Model->writeBack();
    if (row >= 0 && m_Model->rowCount() > row)
        selectSourceRow(row);
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (canvas && canvas->m_TrackballStyle)
        canvas->m_TrackballStyle->Update();
}

void PlacesDialog::SaveClicked()
{
    if (m_Model)
        m_Model->savePlaces();
}

void PlacesDialog::DeleteAllClicked()
{
    if (!m_Model)
        return;
    // All places leave the collection at once; Cancel restores them from the backup.
    m_Model->clear();
    m_Model->writeBack();
    redrawLayer();
}

void PlacesDialog::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    Q_UNUSED(previous);
    if (!m_Model || !current.isValid())
        return;
    const int row = m_Proxy->mapToSource(current).row();
    if (row < 0)
        return;
    // The model row is sent as decimal text, the same id form FeaturePickedSlot reads back, for
    // example row 4 as "4".
    emit currentChangedSignal(QString::number(row));
}

void PlacesDialog::FeaturePickedSlot(const QString& id)
{
    bool ok = false;
    const int row = id.toInt(&ok);
    // The id is the place's index in the collection, the model's row; the
    // proxy finds where the sorted table shows it.
    if (ok && m_Model && m_Model->rowCount() > row)
        selectSourceRow(row);
}

void PlacesDialog::PropertyChanged(int row, POIRecord* place)
{
    // The edited place replaces the model's row; with no model or no place the edit is dropped.
    if (m_Model && place)
        m_Model->updateRow(row, *place);
}

// Places added from outside the dialog go into the working model only, and are ignored when there
// is no model.
void PlacesDialog::addPlace(const POIRecord& place)
{
    if (m_Model)
        m_Model->appendPlace(place);
}

// Rows removed from outside the dialog leave the working model only, and are ignored when there is
// no model.
void PlacesDialog::removePlaceRow(int row)
{
    if (m_Model)
        m_Model->deleteRow(row);
}
