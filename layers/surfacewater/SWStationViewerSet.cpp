// The open dialogs of a station collection as the selection code sees them.
#include "layers/surfacewater/SWStationViewerSet.h"

// With no open dialog every operation below is complete as it is.

SWStationViewerSet::SWStationViewerSet(QObject* parent)
    : QObject(parent)
{
}

SWStationViewerSet::~SWStationViewerSet() = default;

int SWStationViewerSet::openViewerCount() const
{
    return 0;
}

void SWStationViewerSet::oneSelected(const QString&, const SWStationData&)
{
}

void SWStationViewerSet::oneDeselected(const QString&)
{
}

void SWStationViewerSet::stationAdded(const QString&, const std::function<void()>&)
{
}

void SWStationViewerSet::stationDeselected(const QString&, const std::function<void()>&)
{
}

void SWStationViewerSet::bulkAddFinished()
{
}

void SWStationViewerSet::allDeselected(const QStringList&)
{
}

void SWStationViewerSet::stationsAdded(const QStringList&)
{
}

void SWStationViewerSet::stationsDeselected(const QStringList&)
{
}

void SWStationViewerSet::stationsShownAgain(const QStringList&, bool)
{
}

void SWStationViewerSet::stationLeaves(const QString&, bool)
{
}

void SWStationViewerSet::stationsLeave(const QStringList&, bool, bool)
{
}

void SWStationViewerSet::currentStationRemoved(const QString&)
{
}

void SWStationViewerSet::refreshAnalyteList()
{
}

void SWStationViewerSet::synchronizeStations()
{
}
