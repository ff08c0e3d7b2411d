#pragma once

#include <QString>

#include "devservice/DatabaseCatalog.h"
#include "devservice/DevServiceSettings.h"
#include "devservice/DevWebLink.h"
#include "devservice/FaultInjector.h"
#include "devservice/FileStore.h"
#include "devservice/RequestLog.h"
#include "devservice/SqlRunner.h"

// What every connection of the data service shares: its settings, its
// databases, its file store, the faults it is asked to play, the log of
// the texts it received and the address of devweb. Only the fault list and
// the request log change while the service runs (each under its own lock).
class DevServiceContext
{
public:
    explicit DevServiceContext(const QString& dataFolder, const QString& webAddress = QString())
        : settings(DevServiceSettings::load(dataFolder)),
          catalog(dataFolder),
          store(dataFolder + QStringLiteral("/store")),
          faults(dataFolder + QStringLiteral("/control")),
          runner(catalog),
          requests(dataFolder),
          web(webAddress)
    {
    }

    const DevServiceSettings settings;
    const DatabaseCatalog catalog;
    const FileStore store;
    FaultInjector faults;
    const SqlRunner runner;
    RequestLog requests;
    const DevWebLink web;
};
