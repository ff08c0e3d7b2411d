#pragma once

#include <QObject>
#include <QTreeWidgetItem>

class QTreeWidget;
class VObject;
class XObjectItem;
class ZObjectData;

// A node of the object tree: a QObject for slots and menus, and a tree item
// with a caption and a check box in column 0.
class XItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    XItem(XItem* parent, const QString& text);
    XItem(QTreeWidget* tree, const QString& text);
    ~XItem() override;

    // The node as a layer node, or null for folders.
    virtual XObjectItem* asObjectItem();

    // The column-0 check state is Checked.
    bool isChecked() const;

    VObject* m_Visual = nullptr;        // the layer's visual; items only
    ZObjectData* m_Data = nullptr;      // the layer's data object; items only
    bool m_IsFolder = false;
    XItem* m_ParentItem;                // null for top-level nodes
};
