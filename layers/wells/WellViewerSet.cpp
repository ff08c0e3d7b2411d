// The seam between a well collection and its viewers: the factories of the
// windows it opens, the maker of its viewer set, and the plain set.
#include "layers/wells/WellViewerSet.h"

#include "layers/wells/XStationItem.h"

#include <QMap>

namespace {
// A function-local static creates the registry on first use, whatever the order of static setup
// across files.
QMap<WellViewerSet::Window, WellViewerSet::Factory>& windowFactories()
{
    static QMap<WellViewerSet::Window, WellViewerSet::Factory> factories;
    return factories;
}

WellViewerSet::Maker& viewerSetMaker()
{
    static WellViewerSet::Maker maker;
    return maker;
}
} // namespace

WellViewerSet::WellViewerSet(QObject* parent)
    : QObject(parent)
{
}

WellViewerSet::~WellViewerSet() = default;

// insert replaces any factory already registered for the same kind.
void WellViewerSet::setFactory(Window kind, const Factory& factory)
{
    windowFactories().insert(kind, factory);
}

void WellViewerSet::open(Window kind, XStationItem* item)
{
    // An unregistered kind yields a default Factory whose callables are empty, so nothing opens.
    const Factory factory = windowFactories().value(kind);
    if (factory.open && item)
        factory.open(item);
}

QWidget* WellViewerSet::openWindow(Window kind, const XStationItem* item)
{
    const Factory factory = windowFactories().value(kind);
    // Returns null for an unregistered kind, a factory without a finder, or a null item.
    return factory.find && item ? factory.find(item) : nullptr;
}

void WellViewerSet::setMaker(const Maker& maker)
{
    viewerSetMaker() = maker;
}

WellViewerSet* WellViewerSet::make(XStationItem* item)
{
    // A registered maker takes precedence; otherwise the plain set is made with the item as its
    // QObject parent, so item() finds it and Qt deletes it with the item.
    if (viewerSetMaker())
        return viewerSetMaker()(item);
    return new WellViewerSet(item);
}

XStationItem* WellViewerSet::item() const
{
    // Null when the parent is missing or is not an XStationItem.
    return qobject_cast<XStationItem*>(parent());
}

int WellViewerSet::openViewerCount() const
{
    // The plain set has no viewers.
    return 0;
}

// The plain set ignores every viewer notification below; only a set made by a registered maker can
// act on them.
void WellViewerSet::selectOneWell(const QString&, const WellData&) {}
void WellViewerSet::deselectOneWell(const QString&) {}
void WellViewerSet::addOneByOne(const QString&) {}
void WellViewerSet::afterAdding(bool) {}
void WellViewerSet::addList(const QStringList&) {}
void WellViewerSet::removeList(const QStringList&) {}
void WellViewerSet::deselectAll(const QStringList&) {}
void WellViewerSet::removeOneFromDisplay(const QString&, bool) {}
void WellViewerSet::removeListFromDisplay(const QStringList&, bool, bool) {}
void WellViewerSet::addListBack(const QStringList&, bool) {}
void WellViewerSet::clearCurrentWell() {}
void WellViewerSet::addToEachViewer(const QString&, const std::function<void()>&) {}
void WellViewerSet::removeFromEachViewer(const QString&, const std::function<void()>&) {}
void WellViewerSet::timePeriodChanged() {}
void WellViewerSet::collectionRenamed(const QString&) {}
void WellViewerSet::synchronizeWells() {}
void WellViewerSet::updateAliasColumn() {}
void WellViewerSet::labelChanged() {}
void WellViewerSet::refreshCrossSection() {}
void WellViewerSet::crossSectionTimePeriodChanged() {}
void WellViewerSet::storeDashboardLayout() {}
