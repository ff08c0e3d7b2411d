#pragma once

#include "devweb/WebRoute.h"

#include <QColor>
#include <QMap>

// Map tiles: "/tiles/<set>/<z>/<x>/<y>.png" (or ".jpg") answers the picture
// of that tile of the set, drawn by TilePainter. The sets and their colours
// are those of the data folder's "tiles/sets.txt" (lines "<name> #rrggbb");
// an unknown set, a tile outside the zoom level or another form of path is
// not found.
class TileRoute : public WebRoute
{
public:
    explicit TileRoute(const QString& dataFolder);

    static QString setsFile() { return QStringLiteral("tiles/sets.txt"); }

    QString family() const override { return QStringLiteral("tiles"); }
    QString prefix() const override { return QStringLiteral("/tiles/"); }
    WebReply answer(const WebRequest& request) override;

private:
    QMap<QString, QColor> m_Sets;
};
