#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class GTWellRecord;
class XGTGWLViewerDialog;
class XGTGWQViewerDialog;

// The chart viewers of a GeoTracker well collection that are open (the
// groundwater-level and the water-quality viewer), seen from the selection
// and removal commands: each operation is one named update that every open
// viewer applies in its own way. A closed viewer gets no request.
class GTWellViewers : public QObject
{
    Q_OBJECT
public:
    explicit GTWellViewers(QObject* parent = nullptr);
    ~GTWellViewers() override;

    // One well became selected (its control-table row, and its curve when
    // the record asks for it), or deselected (row and curve go, the chart
    // is rescaled).
    virtual void selectOneWell(const GTWellRecord& well);
    virtual void deselectOneWell(const QString& wellID);
    // One of several newly selected wells; afterAdding follows once at the
    // end.
    virtual void addOneByOne(const QString& wellID);
    virtual void afterAdding();
    // Wells newly selected (deselected) by a rectangle or polygon.
    virtual void addList(const QStringList& wellIDs);
    virtual void removeList(const QStringList& wellIDs);
    // Every well of the collection was deselected; cached series are kept.
    virtual void deselectAll(const QStringList& wellIDs);
    // Wells taken out of the collection with their cached series (dropData
    // for a list), replotting when asked.
    virtual void removeOneFromDisplay(const QString& wellID, bool replot);
    virtual void removeListFromDisplay(const QStringList& wellIDs, bool replot, bool dropData);
    // The viewers show no current well: empty data table and well label.
    virtual void clearCurrentWell();

    QPointer<XGTGWLViewerDialog> m_Level;       // the open groundwater-level viewer
    QPointer<XGTGWQViewerDialog> m_Quality;     // the open water-quality viewer
};
