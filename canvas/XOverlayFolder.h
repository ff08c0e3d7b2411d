#pragma once

#include "framework/XStateFolder.h"

// What the folders of captions and saved views share: their tree menu
// (the add action, then "Show All Items", "Hide All Items" and "Remove All
// Items" while they hold items).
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

private:
    QString m_AddText;
};
