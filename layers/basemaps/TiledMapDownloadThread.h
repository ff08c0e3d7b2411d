#pragma once

#include <QMutex>
#include <QQueue>
#include <QThread>

struct TileRequest;

// A worker of the aerial-tile download pool: a first-in first-out queue of
// tile requests under its own lock. The application state creates five of
// them, not started; the tiled-map layers feed and start them.
class TiledMapDownloadThread : public QThread
{
    Q_OBJECT
public:
    TiledMapDownloadThread();
    // Frees the requests still queued.
    ~TiledMapDownloadThread() override;

    QQueue<TileRequest*> m_Requests;    // guarded by m_Lock
    QMutex m_Lock;
};
