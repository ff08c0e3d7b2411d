#pragma once

#include "layers/wells/WellViewerSet.h"

class XStationItem;

// The viewer set of a well collection with the viewer families known: each
// named update reaches the item's open level, production, quality and
// efficiency viewers, its Piper diagrams, its chart dashboard and its
// cross-section viewer. Made for every item through the set's maker.
class WellViewers : public WellViewerSet
{
    Q_OBJECT
public:
    explicit WellViewers(XStationItem* item);

    // Opens the collection's chart dashboard, or shows the open one again.
    static void showDashboard(XStationItem* item);

    int openViewerCount() const override;
    void selectOneWell(const QString& wellID, const WellData& record) override;
    void deselectOneWell(const QString& wellID) override;
    void addOneByOne(const QString& wellID) override;
    void afterAdding(bool withPiperTable) override;
    void addList(const QStringList& wellIDs) override;
    void removeList(const QStringList& wellIDs) override;
    void deselectAll(const QStringList& wellIDs) override;
    void removeOneFromDisplay(const QString& wellID, bool replot) override;
    void removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData) override;
    void addListBack(const QStringList& wellIDs, bool replot) override;
    void clearCurrentWell() override;
    void addToEachViewer(const QString& wellID, const std::function<void()>& advance) override;
    void removeFromEachViewer(const QString& wellID, const std::function<void()>& advance) override;
    void timePeriodChanged() override;
    void collectionRenamed(const QString& name) override;
    void synchronizeWells() override;
    void updateAliasColumn() override;
    void labelChanged() override;
    void refreshCrossSection() override;
    void crossSectionTimePeriodChanged() override;
    void storeDashboardLayout() override;
};
