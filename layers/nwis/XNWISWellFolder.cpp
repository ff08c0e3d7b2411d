// The NWIS folder of USGS well sites.
#include "layers/nwis/XNWISWellFolder.h"

XNWISWellFolder::XNWISWellFolder(XItem* parent, const QString& text)
    : XNWISKindFolder(parent, text, 14, QStringLiteral("NWISWELL"), QStringLiteral("NWIS - Wells"),
        QStringLiteral("XNWISWellFolder::AddXItem"))
{
}
