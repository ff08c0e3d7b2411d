#pragma once

#include <QList>
#include <QTreeWidget>

class QTreeWidgetItem;
class XFolder;

// The object tree: the widget that holds every layer of the map in folders.
class XObjectList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit XObjectList(QWidget* parent = nullptr);
    ~XObjectList() override;

    // Asks every folder, in list order, to apply its saved expanded and
    // shown state.
    void restoreFolderStates();

public slots:
    // Makes the node current and, unless layers are loading, activates it
    // (XItem::OnClicked).
    void ClickedItem(QTreeWidgetItem* item, int column);

public:
    // Every folder of the tree, group folders included, in creation order.
    // The tree widget owns them.
    QList<XFolder*> m_Folders;
};
