#pragma once

#include "framework/XObjectItem.h"

#include <QPointer>

class QMenu;
class XFolder;

// What the tree items of captions and saved views share: a layer with a
// setting table and no property table, shown and hidden by its own check
// state (kept in the data object), named after the count of its folder's
// layers, with "Remove Item", "Move Up" and "Move Down" in its tree menu.
// The item owns its setting table.
class XOverlayItem : public XObjectItem
{
    Q_OBJECT
public:
    ~XOverlayItem() override;

    // Stores the state as the data's m_ItemChecked, then shows the layer
    // when it and every ancestor are checked, else hides it; both render.
    void setVisible(bool checked) override;
    // A checked item puts its setting table in the setting dock and the
    // empty page in the property dock (each unless already shown) and its
    // visual becomes the current picked one; then it becomes the current
    // tree item unless it or a child of it already is.
    void OnClicked() override;

protected:
    XOverlayItem(XFolder* folder, const QString& text);

    // The data object's name followed by " #" and the number of the
    // folder's layers, raised until no child has that caption. Call it
    // before the item takes its data object.
    QString uniqueName(const QString& name) const;
    // The item's setting table, deleted with the item.
    void setSettingTable(QWidget* table);
    // "Remove Item", a separator, then "Move Up" and "Move Down" where the
    // item has a sibling before (after) it.
    void addRemoveAndMoveActions(QMenu* menu);
    // Renders the map window.
    static void renderMap();

    XFolder* m_OwnerFolder;

private:
    QPointer<QWidget> m_OwnedTable;
};
