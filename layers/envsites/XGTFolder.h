#pragma once

#include "framework/XGroupFolder.h"

// The group of the environmental-site folders ("GeoTracker/EnviroStor").
class XGTFolder : public XGroupFolder
{
    Q_OBJECT
public:
    XGTFolder(QTreeWidget* tree, const QString& text);

    int type() const override;
};
