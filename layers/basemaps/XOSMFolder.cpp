#include "layers/basemaps/XOSMFolder.h"

XOSMFolder::XOSMFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 4, 5)
{
    m_TypeKey = QStringLiteral("Base Map");
    m_SecondKey = QStringLiteral("Street Map");
}

int XOSMFolder::type() const
{
    return 3007;
}

// The street-map items come with the base-map layer; until they exist the
// folder holds no base map, so there is no download to stop and no tile
// cache to look after.
void XOSMFolder::setStopLoading(bool stop)
{
    Q_UNUSED(stop);
}

void XOSMFolder::maintainTileCaches()
{
}
