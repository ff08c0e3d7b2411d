#pragma once

#include <QString>
#include <QtGlobal>

// The most tiles that one view of a base map may load, and the status-bar
// notice that asks the user to zoom in when a view would need more. A map
// whose minimum zoom (or level) is fine for the view would otherwise ask
// for every tile of the view at that zoom: about a million for the world
// at zoom 10. Each map's visual keeps one.
class TileBudget
{
public:
    // About four 4K screens' worth of 256-pixel tiles, and eight times what
    // a full-HD window needs at the zoom that suits it.
    static constexpr int MaxViewTiles = 512;

    TileBudget() = default;
    TileBudget(const TileBudget&) = delete;
    TileBudget& operator=(const TileBudget&) = delete;
    ~TileBudget();

    // Whether a view that needs that many tiles of the map may load them.
    // When it may not, the status bar asks to zoom in for the map; when it
    // may, the map's earlier notice leaves the status bar.
    bool admits(qint64 tiles, const QString& mapName);
    // Takes the map's notice off the status bar, if it still shows there.
    void clear();
    // The map's notice; empty when it has none.
    const QString& notice() const { return m_Notice; }

private:
    QString m_Notice;
};
