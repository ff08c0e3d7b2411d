// The aerial-tile download pool: per-thread request queues, the worker loop
// and the choice of a thread for a new request.
#include "layers/basemaps/TiledMapDownloadThread.h"

#include "app/GAppData.h"
#include "framework/XObjectItem.h"
#include "layers/basemaps/TileRequest.h"
#include "layers/basemaps/TransactionEndEvent.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/ZTiledMapData.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
// One generator serves every draw of handOver; it is seeded once from the global generator on
// first use, and seedRandom reseeds it so a test gets the same sequence of threads.
QRandomGenerator& tileThreadDraw()
{
    static QRandomGenerator generator(QRandomGenerator::global()->generate());
    return generator;
}

bool stopRequested()
{
    // Without application state the workers act as if stopped and drop their queues.
    return !g_AppData || g_AppData->m_Stop;
}

// The store belongs to a project being closed.
bool collectedStore(ZTiledMapData* owner)
{
    return g_AppData && g_AppData->m_SaveObjects.contains(static_cast<ZObjectData*>(owner));
}
}

TiledMapDownloadThread::TiledMapDownloadThread()
    : QThread(nullptr)
{
}

TiledMapDownloadThread::~TiledMapDownloadThread()
{
    QMutexLocker locker(&m_Lock);
    qDeleteAll(m_Requests);
    m_Requests.clear();
}

void TiledMapDownloadThread::addRequest(TileRequest* request)
{
    bool start = false;
    {
        QMutexLocker locker(&m_Lock);
        // The store's counter rises under the lock, before the worker can dequeue the request.
        m_Requests.enqueue(request);
        if (request->m_Owner)
            ++request->m_Owner->PendingTiles;
        m_Credentials = ServiceCredentials();
        // Only the adder that finds the thread idle starts it; later adders just queue, because
        // the running loop takes whatever is queued before it clears m_Working.
        start = !m_Working;
        m_Working = true;
    }
    if (start) {
        // A run that found its queue empty may still be returning.
        wait();
        // QThread::start does nothing on a thread that is still running, so without the wait the
        // request could stay queued with m_Working true and no worker.
        QThread::start();
    }
}

bool TiledMapDownloadThread::isBusy()
{
    QMutexLocker locker(&m_Lock);
    return m_Working;
}

void TiledMapDownloadThread::run()
{
    {
        QMutexLocker locker(&m_Lock);
        ServiceCredentials::pinForCurrentThread(m_Credentials);
    }
    // The lock is held while the queue is checked and released only around each download, so
    // addRequest can queue in the meantime.
    QMutexLocker locker(&m_Lock);
    while (!m_Requests.isEmpty()) {
        if (stopRequested()) {
            // On stop, each request still queued is settled with its store and freed without a
            // download.
            for (TileRequest* dropped : qAsConst(m_Requests)) {
                if (dropped->m_Owner)
                    dropped->m_Owner->settleRequest();
                delete dropped;
            }
            m_Requests.clear();
            break;
        }
        TileRequest* request = m_Requests.dequeue();
        locker.unlock();
        ZTiledMapData* owner = request->m_Owner;
        // The event is posted only after a successful download whose store still has a visual with
        // a tree item; Qt owns the event once it is posted.
        if (owner && !collectedStore(owner) && !stopRequested()
            && owner->DownloadTile(request->m_TileNumber, request->m_Level) && owner->Visual
            && owner->Visual->m_OwnerItem) {
            QCoreApplication::postEvent(owner->Visual->m_OwnerItem,
                new TransactionEndEvent(request->m_TileNumber, request->m_Level, owner), Qt::NormalEventPriority);
        }
        delete request;
        locker.relock();
    }
    // This is still under the lock, so an addRequest that follows sees the thread idle and
    // restarts it.
    m_Working = false;
}

void TiledMapDownloadThread::handOver(int tileNumber, int level, ZTiledMapData* owner)
{
    if (!g_AppData || g_AppData->m_TileThreadCount <= 0)
        return;
    TiledMapDownloadThread* chosen = nullptr;
    // Example: with five threads of which the first two are busy, the third is chosen; with all
    // five busy, bounded(5) draws an index from 0 to 4.
    for (int i = 0; i < g_AppData->m_TileThreadCount && !chosen; ++i) {
        TiledMapDownloadThread* thread = g_AppData->m_TileThreads[i];
        if (thread && !thread->isBusy())
            chosen = thread;
    }
    if (!chosen)
        chosen = g_AppData->m_TileThreads[tileThreadDraw().bounded(g_AppData->m_TileThreadCount)];
    if (chosen)
        chosen->addRequest(new TileRequest { tileNumber, level, owner });
}

void TiledMapDownloadThread::seedRandom(quint32 seed)
{
    tileThreadDraw().seed(seed);
}
