#pragma once

#include "app/ServiceCredentials.h"

#include <QMutex>
#include <QQueue>
#include <QThread>

struct TileRequest;
class ZTiledMapData;

// A worker of the aerial-tile download pool: a first-in first-out queue of
// tile requests under its own lock. The application state creates five of
// them, not started; a request starts its thread, which downloads tile after
// tile into the stores, tells each layer's item by a TransactionEndEvent and
// ends when its queue is empty.
class TiledMapDownloadThread : public QThread
{
    Q_OBJECT
public:
    TiledMapDownloadThread();
    // Frees the requests still queued.
    ~TiledMapDownloadThread() override;

    // Queues the request (the thread takes it), counts it in its store's
    // PendingTiles and starts the thread unless it is at work. GUI thread.
    void addRequest(TileRequest* request);
    // Whether the thread has queued work or is working through it.
    bool isBusy();

    // Hands a new request to the first idle thread of the application's
    // pool, else to one drawn at random. GUI thread.
    static void handOver(int tileNumber, int level, ZTiledMapData* owner);
    // Seeds the draw of handOver (tests).
    static void seedRandom(quint32 seed);

    QQueue<TileRequest*> m_Requests;    // guarded by m_Lock
    QMutex m_Lock;

protected:
    void run() override;

private:
    // Set under the lock by addRequest, cleared under the lock when run finds
    // the queue empty: a request added after that restarts the thread.
    bool m_Working = false;
    // The credentials of the last request's adder, for the worker's calls.
    ServiceCredentials m_Credentials;
};
