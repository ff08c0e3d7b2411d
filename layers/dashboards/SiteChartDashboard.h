#pragma once

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteTableRows.h"
#include "charts/XChart.h"
#include "charts/XTableWidget.h"
#include "layers/dashboards/AddChartDialog.h"
#include "layers/dashboards/DashboardExtent.h"
#include "layers/dashboards/DashboardRecords.h"
#include "layers/dashboards/XChartDashboard.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The part of a chart dashboard that depends only on its layer's site collection (wells,
// surface-water stations): the collection's saved layout, finding a site by id, the listed sites,
// a site's dashboard fields, position and pick, listing and removing sites, a site's graph and the
// add-chart SQL. Where the families keep the same thing under other names, a Family table of member
// pointers says where; what each draws and its control-table row stay with the dashboard, which
// names its chart kinds in a table (ChartKind) that the frame's kind questions read.
template <class Item, class Collection, class Record>
class SiteChartDashboard : public XChartDashboard
{
public:
    struct Family {
        QMap<QString, Record> Collection::*records;         // site id -> record
        QString (*key)(const QString& id);                   // the canonical form of an id
        int Record::*id;
        bool Collection::*showDubiousData;
        QString (Collection::*label)(const Record& record) const;  // a site's legend name
        const char* sqlColumn;                               // the id column of the add-chart SQL
    };

    // A chart kind the dashboard draws.
    struct ChartKind {
        int kind;
        const char* objectName;     // of its charts
        bool quality;               // results of one analyte
        // Inserts a chart of the kind at a position, with what the add-chart dialog chose.
        std::function<XChart*(int position, const AddChartDialog& choice)> insert;
        // Draws a site's curves in the charts of the kind, without refitting.
        std::function<void(const QString& id)> draw;
    };

    // The SQL that fills @t with the listed sites and the current one, for the add-chart dialog.
    // Only ids of sites the collection holds reach the SQL, and as integers: the current site may
    // be a pick of another layer.
    QString addChartSqlPrefix() const;

    // The owning item; null once it is gone (a dashboard deleted later than its item).
    QPointer<Item> m_Item;
    Collection* m_Collection;   // the item's collection

protected:
    SiteChartDashboard(QWidget* parent, Item* item, Qt::WindowFlags flags, const QString& className,
        const Family& family);
    // The layout goes to the collection while the item, which owns it, is still there.
    ~SiteChartDashboard() override;

    // The kinds in the order a site's curves are drawn; set before the saved charts are restored.
    void setChartKinds(const QList<ChartKind>& kinds);
    QString chartName(int kind) const override;
    bool isQualityKind(int kind) const override;
    void drawFeature(const QString& id) override;
    // Runs an add-chart dialog and inserts the chosen kind's chart at position.
    void insertChosenChart(AddChartDialog& dialog, int position);

    QList<ComboChart>& chartLayout() override;
    QList<int>& chartSplitterSizes() override;
    bool& chartShowDubiousData() override;
    QStringList listedFeatures() const override;
    bool featureStyle(const QString& id, FeatureStyle* style) override;
    bool featurePosition(const QString& id, double* x, double* y) const override;
    void pickFeature(const QString& id) override;
    void fillControlTable() override;

    // Writes the control-table row of a site.
    virtual void fillSiteRow(int row, const Record& record) = 0;
    // The row's On box, colour picker and symbol cells from the site's dashboard fields.
    void fillStyleCells(int row, const Record& record);

    // The site of an id; null when the collection lacks it.
    Record* site(const QString& id) const;
    // The start of a site's redraw: the project is marked modified; the site's record when the
    // dashboard shows it, else null.
    Record* shownSite(const QString& id) const;
    // The sites of a whole-collection pass: the listed ones and the current one, in key order.
    QStringList passSites() const;
    // Lists a site of the collection and draws it when it is shown; false when the collection
    // lacks it or it is listed already.
    bool addSite(const QString& id);
    // Takes a site's row off the table and its curves off the charts; dropData runs in between,
    // with the site's key, for what the family keeps of a site beside its record.
    void removeSite(const QString& id, const std::function<void(const QString& key)>& dropData = nullptr);
    // Runs remove for each id under the wait cursor.
    static void removeEach(const QStringList& ids, const std::function<void(const QString&)>& remove);
    // A site's graph in a chart: black and transient when the site is not selected.
    void addSiteGraph(XChart* chart, const Record& record, const QList<ZPoint2D>& points);
    // In a chart without the site's graph, the graph from points (none without points); the
    // chart's first x range fitted to fitted, its y range to extent.
    void addFittedSiteGraph(XChart* chart, const Record& record, const QList<ZPoint2D>& points,
        DashboardExtent& extent, const DashboardExtent& fitted, bool refitY);

private:
    using Records = DashboardRecords<Record>;

    const ChartKind* chartKind(int kind) const;

    const Family m_Family;
    QList<ChartKind> m_Kinds;
};

// The members are instantiated once, in the source of each dashboard (which knows the item and
// collection classes); the dashboards' headers declare that instantiation extern.

template <class Item, class Collection, class Record>
SiteChartDashboard<Item, Collection, Record>::SiteChartDashboard(QWidget* parent, Item* item, Qt::WindowFlags flags,
    const QString& className, const Family& family)
    : XChartDashboard(parent, flags, className)
    , m_Item(item)
    , m_Collection(item ? item->m_CollectionData : nullptr)
    , m_Family(family)
{
}

template <class Item, class Collection, class Record>
SiteChartDashboard<Item, Collection, Record>::~SiteChartDashboard()
{
    if (m_Item && m_Collection)
        saveSettings();
    releaseCharts();
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::setChartKinds(const QList<ChartKind>& kinds)
{
    m_Kinds = kinds;
}

template <class Item, class Collection, class Record>
const typename SiteChartDashboard<Item, Collection, Record>::ChartKind*
SiteChartDashboard<Item, Collection, Record>::chartKind(int kind) const
{
    for (const ChartKind& entry : m_Kinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

template <class Item, class Collection, class Record>
QString SiteChartDashboard<Item, Collection, Record>::chartName(int kind) const
{
    const ChartKind* entry = chartKind(kind);
    return entry ? QString::fromLatin1(entry->objectName) : QString();
}

template <class Item, class Collection, class Record>
bool SiteChartDashboard<Item, Collection, Record>::isQualityKind(int kind) const
{
    const ChartKind* entry = chartKind(kind);
    return entry && entry->quality;
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::drawFeature(const QString& id)
{
    for (const ChartKind& entry : qAsConst(m_Kinds))
        entry.draw(id);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::insertChosenChart(AddChartDialog& dialog, int position)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const ChartKind* entry = chartKind(dialog.GetChartType()))
        entry->insert(position, dialog);
}

template <class Item, class Collection, class Record>
QString SiteChartDashboard<Item, Collection, Record>::addChartSqlPrefix() const
{
    const QString column = QLatin1String(m_Family.sqlColumn);
    auto row = [this, &column](const Record& record) {
        return QStringLiteral(" INSERT INTO @t (") + column + QStringLiteral(") VALUES('")
            + QString::number(record.*m_Family.id) + QStringLiteral("') ");
    };
    QString sql = QStringLiteral("DECLARE @t table (") + column + QStringLiteral(" int) ");
    for (const QString& id : listedFeatures())
        sql += row(*site(id));
    if (const Record* current = site(m_CurrentFeatureID))
        sql += row(*current);
    return sql;
}

template <class Item, class Collection, class Record>
QList<ComboChart>& SiteChartDashboard<Item, Collection, Record>::chartLayout()
{
    return m_Collection->m_ChartLayout;
}

template <class Item, class Collection, class Record>
QList<int>& SiteChartDashboard<Item, Collection, Record>::chartSplitterSizes()
{
    return m_Collection->m_ChartSplitterSizes;
}

template <class Item, class Collection, class Record>
bool& SiteChartDashboard<Item, Collection, Record>::chartShowDubiousData()
{
    return m_Collection->*m_Family.showDubiousData;
}

template <class Item, class Collection, class Record>
QStringList SiteChartDashboard<Item, Collection, Record>::listedFeatures() const
{
    return m_Collection ? Records::listed(m_Collection->*m_Family.records) : QStringList();
}

template <class Item, class Collection, class Record>
bool SiteChartDashboard<Item, Collection, Record>::featureStyle(const QString& id, FeatureStyle* style)
{
    return Records::style(site(id), style);
}

template <class Item, class Collection, class Record>
bool SiteChartDashboard<Item, Collection, Record>::featurePosition(const QString& id, double* x, double* y) const
{
    return Records::position(site(id), x, y);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::pickFeature(const QString& id)
{
    if (m_Item)
        m_Item->FeaturePicked(id, -1);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::fillControlTable()
{
    for (const QString& id : listedFeatures())
        addSite(id);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::fillStyleCells(int row, const Record& record)
{
    SiteTableRows::fillStyleCells(m_ControlTable, row, record.DashboardShown, record.DashboardColor,
        record.DashboardSymbol);
}

template <class Item, class Collection, class Record>
Record* SiteChartDashboard<Item, Collection, Record>::site(const QString& id) const
{
    if (!m_Collection || id.isEmpty())
        return nullptr;
    return Records::find(m_Collection->*m_Family.records, m_Family.key(id));
}

template <class Item, class Collection, class Record>
Record* SiteChartDashboard<Item, Collection, Record>::shownSite(const QString& id) const
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    Record* record = site(id);
    return record && record->DashboardShown ? record : nullptr;
}

template <class Item, class Collection, class Record>
QStringList SiteChartDashboard<Item, Collection, Record>::passSites() const
{
    if (!m_Collection)
        return QStringList();
    const Record* current = site(m_CurrentFeatureID);
    return Records::pass(
        m_Collection->*m_Family.records, current ? QString::number(current->*m_Family.id) : QString());
}

template <class Item, class Collection, class Record>
bool SiteChartDashboard<Item, Collection, Record>::addSite(const QString& id)
{
    const Record* record = site(id);
    if (!record)
        return false;
    return addFeature(QString::number(record->*m_Family.id), record->DashboardShown,
        [this, record](int row) { fillSiteRow(row, *record); });
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::removeSite(const QString& id,
    const std::function<void(const QString& key)>& dropData)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    const QString key = m_Family.key(id);
    if (!RemoveFeatureRow(key))
        return;
    if (dropData)
        dropData(key);
    removeCurvesAndReplot(key);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::removeEach(const QStringList& ids,
    const std::function<void(const QString&)>& remove)
{
    bool cursor = XUtility::setWaitCursor();
    for (const QString& id : ids)
        remove(id);
    XUtility::restoreCursor(cursor);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::addSiteGraph(XChart* chart, const Record& record,
    const QList<ZPoint2D>& points)
{
    addFeatureGraph(chart, QString::number(record.*m_Family.id), (m_Collection->*m_Family.label)(record), points,
        record.Selected, record.DashboardColor, record.DashboardSymbol);
}

template <class Item, class Collection, class Record>
void SiteChartDashboard<Item, Collection, Record>::addFittedSiteGraph(XChart* chart, const Record& record,
    const QList<ZPoint2D>& points, DashboardExtent& extent, const DashboardExtent& fitted, bool refitY)
{
    if (chart->GetGraph(QString::number(record.*m_Family.id)) || points.isEmpty())
        return;
    addSiteGraph(chart, record, points);
    extent.fitFirstX(chart, fitted);
    extent.fitY(chart, refitY);
}
