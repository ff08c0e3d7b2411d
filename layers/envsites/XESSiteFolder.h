#pragma once

#include "framework/XStateFolder.h"

// The "EnviroStor Sites" folder: EnviroStor sites. It shares its state entries
// with the cleanup sites folder.
class XESSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    XESSiteFolder(XItem* parent, const QString& text);

    int type() const override;
};
