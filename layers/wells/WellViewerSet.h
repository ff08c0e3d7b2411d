#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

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
// parent). The viewers live in families above the wells, so the wells reach
// them only through this seam: the set an item uses is made by a maker, and
// each window the item opens by a factory, both set from above at start-up
// (layers/LayerFamilies.cpp). This plain set, made where no maker is set,
// knows no viewer: its updates change nothing.
class WellViewerSet : public QObject
{
    Q_OBJECT
public:
    explicit WellViewerSet(QObject* parent = nullptr);
    ~WellViewerSet() override;

    // The windows a well collection opens from its menus.
    enum class Window {
        LevelViewer,
        ProductionViewer,
        QualityViewer,
        EfficiencyViewer,
        Dashboard,
        SingleWellPiper,
        MultipleWellPiper,
        CrossSection,
        LevelReport,
        ProductionReport,
        QualityReport,
        EfficiencyReport,
        ConstructionReport
    };
    // How one kind of window is opened and found: open makes it once per item
    // and shows it (or shows the open one again; a report runs to its end),
    // find answers the item's open one, null while closed (none for reports).
    struct Factory
    {
        std::function<void(XStationItem*)> open;
        std::function<QWidget*(const XStationItem*)> find;
    };
    static void setFactory(Window kind, const Factory& factory);
    // Opens the kind for the item; nothing without its factory.
    static void open(Window kind, XStationItem* item);
    // The item's open window of that kind, null while closed or without a factory.
    static QWidget* openWindow(Window kind, const XStationItem* item);
    // A window that announced its closing goes once it is out of its own
    // close handling; the item's pointer to it is cleared at once.
    template <typename Dialog>
    static void deleteClosed(Window kind, const XStationItem* item, QPointer<Dialog>& pointer)
    {
        if (QWidget* window = openWindow(kind, item))
            window->deleteLater();
        pointer.clear();
    }

    // The maker of the set an item uses (its parent is the item); the plain
    // set without one.
    using Maker = std::function<WellViewerSet*(XStationItem*)>;
    static void setMaker(const Maker& maker);
    static WellViewerSet* make(XStationItem* item);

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
    // The project's time period changed: the cross-section viewer follows
    // (after the other viewers, which timePeriodChanged updates).
    virtual void crossSectionTimePeriodChanged();
    // The collection is written: an open dashboard puts its layout into the
    // collection's settings first.
    virtual void storeDashboardLayout();

protected:
    XStationItem* item() const;
};
