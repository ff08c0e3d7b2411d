#pragma once

#include "framework/XStateFolder.h"

#include <QString>

class XNWISItem;
class ZNWISData;

// What the two NWIS folders share: "Add..." runs the site search on a new
// data object and makes "Collection #n" from the accepted sites, stored
// layers are rebuilt from a project, the folder menu offers adding and,
// while it has layers, showing, hiding and removing them all, and a change
// of the time period redraws the checked layers and refreshes every open viewer.
class XNWISSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    ~XNWISSiteFolder() override;

    int type() const override;
    void contextMenu() override;
    // A stored layer that cannot be rebuilt is dropped silently.
    void restoreItem(QDataStream& in) override;
    void setTimePeriod(int periodId) override;

public slots:
    // A cancelled search leaves no trace.
    void AddXItem() override;

protected:
    XNWISSiteFolder(XItem* parent, const QString& text, int stateIndex, const QString& typeKey,
        const QString& dialogTitle, const QString& usageTag);

    virtual ZNWISData* newData() const = 0;
    virtual XNWISItem* newItem(ZNWISData* data) = 0;
    virtual XNWISItem* restoredItem(QDataStream& in) = 0;

private:
    QString m_DialogTitle;
    QString m_UsageTag;
};
