#pragma once

#include "layers/surfacewater/SWStationViewerSet.h"

#include <QStringList>

class ZSWStationData;

// The open dialogs of a station collection as a list of calls: each call names its operation and
// its stations, each station followed by the selected flag ("+" or "-") it has at the time of the
// call, and " loading" while the application's loading flag is set. Per-station calls of a legend
// class advance once per open dialog.
class RecordingStationViewers : public SWStationViewerSet
{
public:
    RecordingStationViewers(ZSWStationData* data, int open);

    int openViewerCount() const override;
    void oneSelected(const QString& id, const SWStationData& station) override;
    void oneDeselected(const QString& id) override;
    void stationAdded(const QString& id, const std::function<void()>& afterEachViewer) override;
    void stationDeselected(const QString& id, const std::function<void()>& afterEachViewer) override;
    void bulkAddFinished() override;
    void allDeselected(const QStringList& ids) override;
    void stationsAdded(const QStringList& ids) override;
    void stationsDeselected(const QStringList& ids) override;
    void stationsShownAgain(const QStringList& ids, bool replot) override;
    void stationLeaves(const QString& id, bool replot) override;
    void stationsLeave(const QStringList& ids, bool replot, bool fromCollection) override;
    void currentStationRemoved(const QString& id) override;
    void refreshAnalyteList() override;
    void synchronizeStations() override;

    QStringList calls;

private:
    QString flag(const QString& id) const;
    QString flags(const QStringList& ids) const;
    void advance(const std::function<void()>& afterEachViewer) const;

    ZSWStationData* m_Data;
    int m_Open;
};
