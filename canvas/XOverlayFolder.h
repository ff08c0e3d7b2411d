#pragma once

#include "framework/XStateFolder.h"

class XObjectItem;

// What the folders of captions and saved views share: their tree menu
// (the add action, then "Show All Items", "Hide All Items" and "Remove All
// Items" while they hold items) and the steps after one of their items was
// made or restored.
class XOverlayFolder : public XStateFolder
{
    Q_OBJECT
public:
    void contextMenu() override;

protected:
    // stateIndex: the folder's entry in the application state's folder
    // arrays; addText: the menu's add action.
    XOverlayFolder(QTreeWidget* tree, const QString& text, int stateIndex, const QString& typeKey,
        const QString& addText);

    // A new item: the folder and its ancestors are checked and shown, the
    // folder expands, and the item becomes current and is activated. An
    // item that was not built is deleted.
    void adoptNewItem(XObjectItem* item);
    // A restored item takes its data object's key; it becomes current when
    // the folder is expanded. An item that was not built is deleted.
    void adoptRestoredItem(XObjectItem* item);

private:
    QString m_AddText;
};
