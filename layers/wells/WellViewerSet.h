#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class WellData;
class XStationItem;

// The viewers of a well collection that are open (level, production,
// quality and efficiency time series, the multiple-well Piper diagram, the
// multivariate charts and the cross-section viewer), seen from the
// selection code: each operation is one named update that every open viewer
// applies in its own way, and closed viewers are skipped.
//
// The set reaches the viewers through the collection item that owns it (its
// parent); each viewer kind adds its calls to these operations when it is
// built.
class WellViewerSet : public QObject
{
    Q_OBJECT
public:
    explicit WellViewerSet(QObject* parent = nullptr);
    ~WellViewerSet() override;

    // How many of the level, efficiency, quality and production viewers, the
    // multiple-well Piper diagram and the chart dialog are open.
    virtual int openViewerCount() const;

    // One well became selected (its record), or deselected.
    virtual void selectOneWell(const QString& wellID, const WellData& record);
    virtual void deselectOneWell(const QString& wellID);
    // One of several newly selected wells; afterAdding follows once at the
    // end (withPiperTable: the Piper diagram refreshes its table as well as
    // its plot).
    virtual void addOneByOne(const QString& wellID);
    virtual void afterAdding(bool withPiperTable);
    // Wells newly selected (deselected) by a rectangle or polygon.
    virtual void addList(const QStringList& wellIDs);
    virtual void removeList(const QStringList& wellIDs);
    // Every well of the collection was deselected; cached series are kept.
    virtual void deselectAll(const QStringList& wellIDs);
    // Wells taken off the display (dropData: their cached series go too),
    // and wells shown again.
    virtual void removeOneFromDisplay(const QString& wellID, bool replot);
    virtual void removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData);
    virtual void addListBack(const QStringList& wellIDs, bool replot);
    // The viewers show no current well: empty data table and well label.
    virtual void clearCurrentWell();
    // A legend class: the well goes into (out of, keeping its series) each
    // open viewer counted by openViewerCount, advance runs after each one.
    virtual void addToEachViewer(const QString& wellID, const std::function<void()>& advance);
    virtual void removeFromEachViewer(const QString& wellID, const std::function<void()>& advance);
    // The project's time period changed.
    virtual void timePeriodChanged();
    // The collection was renamed: the viewers take the new name into their
    // window titles.
    virtual void collectionRenamed(const QString& name);
    // The legend changed: the viewers' lists follow the collection's
    // selected and displayed wells.
    virtual void synchronizeWells();
    // The collection's alias source changed.
    virtual void updateAliasColumn();
    // The collection's label setting changed: the curves take the new legend names.
    virtual void labelChanged();
    // The collection's baselines changed: the cross-section viewer reloads
    // its current baseline and redraws.
    virtual void refreshCrossSection();

private:
    XStationItem* item() const;
};
