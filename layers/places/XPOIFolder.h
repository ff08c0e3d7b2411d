#pragma once

#include "framework/XStateFolder.h"

// The "Places" folder: the user's place collections. It also reads the
// legacy "My Places" records of older projects into one collection of that
// name (the object tree's reader seam).
class XPOIFolder : public XStateFolder
{
    Q_OBJECT
public:
    XPOIFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
    void contextMenu() override;
    void restoreItem(QDataStream& in) override;
    // The tree's folder icon is drawn at the size of the other folders'
    // icons, whatever the size of its picture.
    void setData(int column, int role, const QVariant& value) override;

public slots:
    void AddXItem() override;
};
