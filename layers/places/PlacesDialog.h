#pragma once

#include "framework/XDialog.h"
#include "layers/places/POIRecord.h"

#include <QModelIndex>

class PlacesModel;
class QAction;
class QPushButton;
class XPOIItem;
class XPOIPropertyTable;
class XPlacesProxyModel;
class XTableView;
class ZPOI;

// The non-modal "Places" dialog of one place collection: an editable,
// sortable table of its places with adding by address, deleting, flying to a
// place, importing and saving place files and deleting all. Every edit is in
// the collection at once; Cancel puts back the places of the last populate
// from a backup model filled at the same time.
class PlacesDialog : public XDialog
{
    Q_OBJECT
public:
    PlacesDialog(QWidget* parent, ZPOI* places);
    ~PlacesDialog() override;

    static QString geometryGroup();

    ZPOI* m_Places;
    XPOIItem* m_Item;
    XPOIPropertyTable* m_PropertyTable;
    XPlacesProxyModel* m_Proxy;
    PlacesModel* m_Model = nullptr;     // shown
    PlacesModel* m_Backup = nullptr;    // the places of the last populate
    bool m_FirstTime = true;

    XTableView* table;
    QPushButton* pbAdd;
    QPushButton* pbDelete;
    QPushButton* pbMoreActions;
    QPushButton* pbOK;
    QPushButton* pbCancel;
    QAction* m_PanToAction;
    QAction* m_ZoomToAction;
    QAction* m_ImportAction;
    QAction* m_SaveAction;
    QAction* m_DeleteAllAction;

public slots:
    void populate();
    void OKClicked();
    void CancelClicked();
    void AddClicked();
    void DeleteClicked();
    void PanToClicked();
    void ZoomToClicked();
    void ImportClicked();
    void SaveClicked();
    void DeleteAllClicked();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void FeaturePickedSlot(const QString& id);
    void PropertyChanged(int row, POIRecord* place);
    void addPlace(const POIRecord& place);
    void removePlaceRow(int row);
    // Escape and the window's own rejection act as "&Cancel".
    void reject() override;

signals:
    void currentChangedSignal(QString row);
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void storeGeometry();
    void deleteModels();
    // The source row of the table's current row; -1 without one.
    int currentSourceRow() const;
    void selectSourceRow(int row);
    void flyToCurrent(bool zoom);
    void redrawLayer();
};
