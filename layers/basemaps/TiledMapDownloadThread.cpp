#include "layers/basemaps/TiledMapDownloadThread.h"

#include "layers/basemaps/TileRequest.h"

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
