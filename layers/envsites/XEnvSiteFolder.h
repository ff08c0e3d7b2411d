#pragma once

#include "framework/XStateFolder.h"

#include <QString>

class XEnvSiteItem;
class ZEnvSiteData;

// What the environmental-site and monitoring-well folders share: "Add..." runs
// the family's dialog and makes "Collection #n" from the chosen area,
// stored layers are rebuilt from a project, and the folder menu offers
// adding and, while it has layers, showing, hiding and removing them all.
class XEnvSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    ~XEnvSiteFolder() override;

    int type() const override;
    void contextMenu() override;
    // A stored layer that cannot be rebuilt is dropped silently.
    void restoreItem(QDataStream& in) override;

public slots:
    // A cancelled dialog leaves no trace; a layer without sites is dropped
    // after its warning.
    void AddXItem() override;

protected:
    XEnvSiteFolder(XItem* parent, const QString& text, int folderType, int stateIndex, const QString& typeKey,
        const QString& usageTag);

    virtual ZEnvSiteData* newData() const = 0;
    // The family's dialog, shown non-modal and then run, fills the data; whether it was accepted.
    virtual bool runDialog(ZEnvSiteData* data) const = 0;
    virtual XEnvSiteItem* newItem(ZEnvSiteData* data) = 0;
    virtual XEnvSiteItem* restoredItem(QDataStream& in) = 0;

private:
    int m_FolderType;
    QString m_UsageTag;
};
