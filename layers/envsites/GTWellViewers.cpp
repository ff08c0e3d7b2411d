// The open-viewer requests of a GeoTracker well collection. No GeoTracker
// viewer kind is built yet, so no viewer is open and every request reaches
// none; the level and quality viewers add their calls here.
#include "layers/envsites/GTWellViewers.h"

#include "layers/envsites/GTWellRecord.h"

GTWellViewers::GTWellViewers(QObject* parent)
    : QObject(parent)
{
}

GTWellViewers::~GTWellViewers() = default;

void GTWellViewers::selectOneWell(const GTWellRecord& well)
{
    Q_UNUSED(well);
}

void GTWellViewers::deselectOneWell(const QString& wellID)
{
    Q_UNUSED(wellID);
}

void GTWellViewers::addOneByOne(const QString& wellID)
{
    Q_UNUSED(wellID);
}

void GTWellViewers::afterAdding()
{
}

void GTWellViewers::addList(const QStringList& wellIDs)
{
    Q_UNUSED(wellIDs);
}

void GTWellViewers::removeList(const QStringList& wellIDs)
{
    Q_UNUSED(wellIDs);
}

void GTWellViewers::deselectAll(const QStringList& wellIDs)
{
    Q_UNUSED(wellIDs);
}

void GTWellViewers::removeOneFromDisplay(const QString& wellID, bool replot)
{
    Q_UNUSED(wellID);
    Q_UNUSED(replot);
}

void GTWellViewers::removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData)
{
    Q_UNUSED(wellIDs);
    Q_UNUSED(replot);
    Q_UNUSED(dropData);
}

void GTWellViewers::clearCurrentWell()
{
}
