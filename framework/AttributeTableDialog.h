#pragma once

#include "framework/XDialog.h"
#include "ui_AttributeTableDialog.h"

#include <QModelIndex>
#include <QString>

class AttributeTableModel;
class QCloseEvent;
class QTimer;
class XAttributeTableProxyModel;
class XObjectItem;
class ZObjectData;

// "Attributes": the modeless attribute table of a layer, one row per record,
// sortable by any column. A feature picked on the map selects its row; a row
// the user stays on for 300 ms is reported back to the layer as picked.
// "Save" writes the table to a workbook. The dialog keeps its place, size and
// column layout per layer type in the settings file.
class AttributeTableDialog : public XDialog, public Ui::AttributeTableDialog
{
    Q_OBJECT
public:
    AttributeTableDialog(QWidget* parent, ZObjectData* data);
    ~AttributeTableDialog() override;

    // Builds a new model from the data object and shows it.
    virtual void populateTable();
    // Stores place, size and header layout and marks the project modified.
    void saveSettings();
    // Selects the row of the feature, in the current sort order; an id that
    // matches no row clears the selection.
    void selectFeature(QString featureId);
    // The settings group: version, "/", the data object's first and fourth
    // type strings and "_AttributeTableDialog".
    QString settingsGroup() const;

    static constexpr int HeaderStateVersion = 4;
    static constexpr int ReportDelay = 300;     // ms a row must stay current to be reported

    bool m_Closing = false;
    XAttributeTableProxyModel* m_Proxy;
    AttributeTableModel* m_Model = nullptr;     // owned; replaced by every population
    bool m_Populated = false;
    XObjectItem* m_Item;                        // the layer's tree item, or null
    ZObjectData* m_Data;                        // not owned
    QTimer* m_UpdateTimer;                      // single shot, ReportDelay

signals:
    void dialogClosed();
    void FeaturePickedSignal(QString featureId, int callerId);

public slots:
    // Saves the layout, drops the model, accepts and announces the close.
    void OKClicked();
    void UpdateTimerSlot();
    // Centre the map on the current row's record at the current scale
    // (Pan To, also a double-click) or at the point zoom scale (Zoom To).
    void PanToClicked();
    void ZoomToClicked();
    void SaveClicked();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void FeaturePickedSlot(QString featureId);

protected:
    // Becoming the active window makes the layer the current one in the tree.
    bool event(QEvent* event) override;
    // The window's close button announces the close without saving the layout.
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreSettings();
    // Flies the canvas to the current row's record; nothing without a
    // current row, coordinate columns or a valid conversion.
    void flyToCurrentRecord(bool zoom);
};
