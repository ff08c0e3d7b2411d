#pragma once

#include "framework/XItem.h"

#include <QPointer>

class AttributeTableDialog;
class QTimer;
class QWidget;
class vtkProp;

// The tree node of one map layer. It ties together the layer's data object,
// its visual, its setting and property tables, an attached attribute table
// and its on-map legend. Families derive their items from it; their
// constructor builds data object, visual and tables and sets m_Created.
// The item owns its timer only: data object, visual, tables and dialog are
// left to the family code and the tree's close and remove paths.
class XObjectItem : public XItem
{
    Q_OBJECT
public:
    // The legend shows at most this many symbol rows.
    static constexpr int MaxLegendRows = 40;

    XObjectItem(XItem* parent, const QString& text);
    XObjectItem(QTreeWidget* tree, const QString& text);
    ~XObjectItem() override;

    using QTreeWidgetItem::data;

    XObjectItem* asObjectItem() override;
    // Shows (hides) the attached attribute table and the on-map legend
    // (a hidden legend stays hidden).
    void Show(bool render) override;
    void Hide(bool render) override;
    // Draws the legend picture into the data object's LogoData: the layer's
    // name as title (when not blank) and its checked symbol rows.
    void DrawOnMapLegend() override;

    // The on-map legend, shown in the overlay renderer by a legend widget.
    // Its placement, opacity and visibility live in the data object's
    // LogoData. Creating draws the picture and makes representation and
    // widget (the widget is switched on while the legend is visible and the
    // item effectively visible); deleting releases both; updating recreates
    // an existing legend; toggling applies LogoData::m_Visible; the opacity
    // is a percentage.
    void LogoWidgetOpacityChanged(int opacity) override;
    void UpdateOnMapLegend() override;
    using XItem::DeleteOnMapLegend;
    void DeleteOnMapLegend(bool refresh) override;
    void CreateOnMapLegend() override;
    void ToggleOnMapLegend() override;

    // Deletes every child node (the legend symbol rows).
    virtual void deleteChildren();
    // The data object's key.
    virtual QString name();
    // Rebuilds the layer on the map: its props leave the main renderer and
    // come back only while the item is effectively visible and the visual
    // built something.
    virtual void Redraw(bool render);
    // Families take the visual's props off the map.
    virtual void removeFromMap(bool render);
    // Families build their legend symbol rows.
    virtual void legendPixmap();
    virtual ZObjectData* data();
    // A pick on the map landed on one of this layer's props: a probe lets
    // the visual show the feature; a pick makes the item current and, for a
    // feature other than the last picked one, reports it (FeaturePicked).
    virtual void OnPick(vtkProp* prop);
    // The map tools on a cross-section baseline the layer draws (a
    // "VBaseline" visual): a right click on its cell cellId, and the end of a
    // drag or click on its vertex. Layers without baselines ignore both.
    virtual void baselineMenu(int cellId);
    virtual void BaselinePicked(int pickedCellId);
    // Stores the attached attribute table's layout and fills it anew.
    virtual void refreshAttributeTable();
    // What every family's "open attribute table" does: sends the usage line,
    // creates the modeless table on first use (parent the main window,
    // titled title) and shows it with the feature's row selected (with
    // firstRowWhenMissing, the first row when the table lacks the feature).
    void openAttributeTable(const QString& usageLine, const QString& title, const QString& featureId,
        bool firstRowWhenMissing = false);
    // Refreshes the information rows of the setting table.
    virtual void refreshSettingTable();
    // Puts the setting and property tables into their docks where another
    // table is shown.
    void showTables();
    // For a family item's destructor: forgets the pick when it is this
    // layer's, takes the tables out of the docks and deletes them.
    void releaseTables();
    // What activating a site layer does (its OnClicked): an unchecked layer
    // drops the application's pick; otherwise, unless its visual holds the
    // pick already, its tables go into the docks and its last picked feature
    // becomes the pick, shown in the property table and highlighted; the
    // layer becomes the tree's current item unless it or one of its legend
    // rows is.
    void activateSiteLayer(const QString& pickedFeatureId);
    // A site layer's removeFromMap: while it is drawn, its props leave the
    // main renderer, a pick on it is released and it is no longer drawn.
    void takeSiteLayerOffMap(bool render);
    // A site layer's setVisible: the data object keeps the check; the layer
    // is shown when it and every ancestor are checked, hidden otherwise.
    void applySiteLayerCheck(bool visible);
    // The first steps of a site layer's destructor: the item is going, its
    // attribute table closes without reporting, a pick on its visual is
    // released, and the tables and the attribute table are deleted.
    void releaseSiteLayer();
    // The visual's props leave the main renderer (no render) and the visual
    // is deleted; m_Visual is cleared.
    void deleteSiteVisual();
    // A site layer's first build of m_Visual: on success the layer counts as
    // created and its props go on the map while it and every ancestor are
    // checked; the drawn flag says whether they did, so that showing a layer
    // built while its folder was hidden still draws it.
    bool buildSiteVisual();

    // The removal question of a site layer over the main window: "&Yes" and
    // "&No", "&No" the default; true for "&Yes".
    static bool confirmSiteRemoval(const QString& question);
    // Flies the camera to a site extent (xmin, xmax, ymin, ymax) with a
    // tenth to spare; an extent within 1000 map units shows 1000 square.
    static void flyToSiteExtent(const double extent[4]);
    // After sites left a site layer: the visual is rebuilt off the map, the
    // legend rows are made again, and the props come back with a render
    // while the layer is drawn.
    void rebuildSiteLayer();

    // What a selection command that keeps the pick does last: the
    // application's picked id becomes the one saved before the change and,
    // when there is one, is picked again on this layer (FeaturePicked with
    // caller -1); with clearHighlight the pick's highlight is drawn anew.
    void restoreKeptPick(const QString& pickedID, bool clearHighlight);

    // For a new layer: the data object's name followed by " #" and the
    // smallest number from firstNumber on (from the count of the folder's
    // items when firstNumber is 0) that no item of the folder has as caption;
    // it becomes the name and the caption.
    void makeNameUnique(int firstNumber = 0);

    bool m_Created = false;         // the family built the layer
    QString m_DataKey;              // the data object's key, set when restored
    bool m_Destroying = false;      // set first in the destructor
    QWidget* m_PropertyTable = nullptr;
    QWidget* m_SettingTable = nullptr;
    QTimer* m_Timer;                // single shot; its timeout redraws the layer
    QPointer<AttributeTableDialog> m_AttributeTableDialog;  // cleared when the dialog goes

public slots:
    // Redraw with rendering.
    void Update();
    // A feature of this layer was picked: on the map (callerId -1) or in a
    // viewer, chart or table (its own id). The item becomes the tree's
    // current item and is activated unless it already is current; layer
    // families add the rest.
    virtual void FeaturePicked(const QString& featureId, int callerId);
    // The same with caller -1.
    void FeaturePicked(const QString& featureId);
    // The attached table was closed: it is destroyed once control is back
    // in the event loop (it is still inside its close handling).
    void AttributeTableDialogClosed();

signals:
    // A feature of the layer was picked on the map; the attribute table
    // selects its row.
    void PointPickedSignal(QString featureId);

private:
    // Makes the item current and activates it as a click in the tree does.
    void activate();
};
