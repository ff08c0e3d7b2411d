#pragma once

#include <QString>

#include "devservice/DatabaseCatalog.h"
#include "devservice/DevServiceSettings.h"
#include "devservice/DevWebLink.h"
#include "devservice/FaultInjector.h"
#include "devservice/FileStore.h"
#include "devservice/PageSnapshots.h"
#include "devservice/RequestLog.h"
#include "devservice/SqlRunner.h"

// What every connection of the data service shares: its settings, its
// databases, its file store, the faults it is asked to play, the log of
// the texts it received, the address of devweb and the whole answers of paged
// queries. Only the fault list, the request log and the kept answers change
// while the service runs (each under its own lock).
class DevServiceContext
{
public:
    explicit DevServiceContext(const QString& dataFolder, const QString& webAddress = QString())
        : settings(DevServiceSettings::load(dataFolder)),
          catalog(dataFolder),
          store(dataFolder + QStringLiteral("/store")),
          faults(dataFolder + QStringLiteral("/control")),
          runner(catalog, &snapshots),
          requests(dataFolder),
          web(webAddress)
    {
    }

    const DevServiceSettings settings;
    const DatabaseCatalog catalog;
    const FileStore store;
    FaultInjector faults;
    PageSnapshots snapshots;
    const SqlRunner runner;
    RequestLog requests;
    const DevWebLink web;
};
