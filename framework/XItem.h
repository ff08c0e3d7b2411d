#pragma once

#include <QObject>
#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;
class VObject;
class XObjectItem;
class XvtkLogoRepresentation;
class XvtkLogoWidget;
class ZObjectData;
class ZPolygon2D;

// A node of the object tree: a QObject for slots and menus, and a tree item
// with a caption and a check box in column 0. Folders (XFolder) hold layer
// items (XObjectItem) or, as group folders, other folders.
//
// A node is effectively visible when it and every ancestor are checked
// (isCheckedUpToRoot); layers are drawn only then. Nodes never delete a
// layer's data object, visual, tables or legend objects: the family code
// and the close and remove paths decide their fate.
class XItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    XItem(XItem* parent, const QString& text);
    XItem(QTreeWidget* tree, const QString& text);
    ~XItem() override;

    using QTreeWidgetItem::childCount;

    // The node as a layer node, or null for folders.
    virtual XObjectItem* asObjectItem();
    // The first child, or null.
    virtual QTreeWidgetItem* firstChild();
    virtual void setExpanded(bool expand);
    // Number of children, or of checked children only.
    virtual int childCount(bool checkedOnly);
    // Applies a new shown state: showing the checked children (Show) or
    // hiding them (Hide); nothing when the state is already applied.
    virtual void setVisible(bool checked);
    // Releases data the layer keeps outside the project, such as temporary
    // rasters; called before a removal by the user.
    virtual void cleanupData();
    virtual void Show(bool render) = 0;
    virtual void Hide(bool render) = 0;
    // The object type id of the node's class.
    virtual int type() const;
    // Stops pending work (downloads) before the node is removed.
    virtual void aboutToRemove();
    // The node's menu in the tree, the menu of a feature on the map and
    // the map's menu while the node is current; families build them.
    virtual void contextMenu();
    virtual void mapFeatureMenu(const QString& featureId);
    virtual void mapMenu();
    // The node was activated in the tree.
    virtual void OnClicked();
    // The select tool's rectangle (with Shift: deselect) and polygon
    // selections; site collections select their displayed sites.
    virtual void selectSites(double xmin, double xmax, double ymin, double ymax);
    virtual void deselectSites(double xmin, double xmax, double ymin, double ymax);
    virtual void selectSitesInPolygon(ZPolygon2D polygon);
    virtual void deselectSitesInPolygon(ZPolygon2D polygon);
    // The main window's time period changed.
    virtual void setTimePeriod(int periodId);

    // The column-0 check state is Checked.
    bool isChecked() const;
    // This node and every node up to the root are checked.
    bool isCheckedUpToRoot() const;
    // Sets the check state; with propagate, applies it (setVisible).
    void setChecked(bool checked, bool propagate);
    // Checks (unchecks) and applies the state on this node and every
    // node up to the root.
    void setCheckedUpToRoot(bool checked);
    // The sibling after (before) the given node, this node when none is
    // given, among the parent's children or the tree's top-level items;
    // null at the end or when that node is not an XItem.
    XItem* nextSiblingItem(XItem* node = nullptr);
    XItem* previousSiblingItem(XItem* node = nullptr);
    // Takes the node out of the tree at once and deletes it when control is
    // back in the event loop, so that a node may be removed from inside its
    // own running slot or menu.
    void discard();

    XvtkLogoRepresentation* m_LegendRepresentation = nullptr;  // the on-map legend's representation
    XvtkLogoWidget* m_LegendWidget = nullptr;                  // the on-map legend's widget
    VObject* m_Visual = nullptr;        // the layer's visual; items only
    ZObjectData* m_Data = nullptr;      // the layer's data object; items only
    bool m_IsFolder = false;
    QString m_LastDirectory;            // last directory of the node's file dialogs
    XItem* m_ParentItem;                // null for top-level nodes
    bool m_Shown = false;               // the state setVisible applied last

public slots:
    // Menu and feature actions that families implement.
    virtual void AddXItem();
    virtual void ImportXItem();
    virtual void importFromFile();
    virtual void AddCustomXItem();
    virtual void SelectFeature(const QString& featureID);
    virtual void DeselectFeature(const QString& featureID);
    virtual void RemoveFeature(const QString& featureID);
    // The on-map legend; layer items implement it.
    virtual void LogoWidgetOpacityChanged(int opacity);
    virtual void DrawOnMapLegend();
    virtual void UpdateOnMapLegend();
    virtual void DeleteOnMapLegend(bool refresh);
    void DeleteOnMapLegend();
    virtual void CreateOnMapLegend();
    virtual void ToggleOnMapLegend();
    // Moves the node one place towards the front (back) of its siblings,
    // keeping its expanded state, and makes it current; false when it is
    // already first (last).
    virtual bool moveUp();
    virtual bool moveDown();

private:
    XItem* siblingAt(XItem* node, int step);
    bool move(int step);
};
