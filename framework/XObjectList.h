#pragma once

#include <QAction>
#include <QList>
#include <QPointer>
#include <QTreeWidget>

#include <functional>

class QContextMenuEvent;
class QDataStream;
class QTreeWidgetItem;
class XFolder;
class XItem;

// The object tree in the "Table of Contents" dock: a fixed hierarchy of
// folders, one per layer family plus four group folders (those of the
// program's family registry, registered before the first tree), that holds every
// layer of the map. It dispatches clicks, check changes, expansions and
// context menus to the nodes, removes the current layer on request, passes
// the time period to the folders and hands stored layers to the folder whose
// type key matches.
class XObjectList : public QTreeWidget
{
    Q_OBJECT
public:
    // Reads a legacy "My Places" record (positioned after its first type
    // string) into the place collection of the given item.
    using MyPlacesReader = std::function<void(XItem* item, QDataStream& in)>;

    explicit XObjectList(QWidget* parent = nullptr);
    ~XObjectList() override;

    // Passes the time period to every folder.
    void setTimePeriod(int periodId);
    // Asks every folder, in list order, to apply its saved expanded and
    // shown state.
    void restoreFolderStates();
    // Snaps an edge of the dragged legend to a legend of the first folder
    // that has one within tolerance; false when none does.
    bool snapLegend(int edge, XItem* dragged, double* position, double tolerance);
    // The first selected node, or null.
    XItem* selectedXItem();
    // The View menu's pan and select tool actions. The select tool is
    // offered only while a site collection is current; leaving one while it
    // is active triggers the pan tool, whose View menu slot installs the
    // pan style.
    void setMapToolActions(QAction* panTool, QAction* selectTool);

public slots:
    // Restores one stored layer: ObjectType is its first type string, the
    // stream stands at the second. Types no folder accepts are skipped.
    void addObject(QString ObjectType, QDataStream& in);
    // Asks, then removes the current layer item.
    void removeObject();
    void expandedItem(QTreeWidgetItem* item);
    void collapsedItem(QTreeWidgetItem* item);
    // Makes the node current and, unless layers are loading, activates it
    // (XItem::OnClicked).
    void ClickedItem(QTreeWidgetItem* item, int column);
    // A check box was clicked: shows or hides the node, except while the
    // tree is built or a project is opening.
    void ChangedItem(QTreeWidgetItem* item, int column);
    void currentItemChanged_Slot(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

public:
    bool m_Ready = false;       // the hierarchy is built; check changes count from now on
    // Every folder of the tree, group folders included, in creation order.
    // The tree widget owns them.
    QList<XFolder*> m_Folders;
    // Reads legacy "My Places" records; while none is set (the place
    // collections are not built yet) such records are skipped with a log line.
    MyPlacesReader m_MyPlacesReader;

private:
    // Creates the folders of the program's family registry, in its order.
    void buildFolders();
    // Sets the folder's icon and appends it to m_Folders.
    XFolder* addFolder(XFolder* folder, const QString& icon);
    void restoreMyPlaces(QDataStream& in);

    QPointer<QAction> m_PanToolAction;
    QPointer<QAction> m_SelectToolAction;
    // Clear the application-state members that point to this tree's folders.
    QList<std::function<void()>> m_Unpublish;
};
