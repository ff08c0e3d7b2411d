// The shared part of the classed layers' items: showing the layer, the legend rows, picks and
// the "Show All Items" / "Hide All Items" commands.
#include "layers/grids/XClassedLayerItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/ClassificationParameters.h"
#include "framework/LegendSwatch.h"
#include "framework/TreeReactionPause.h"
#include "framework/XClassCheckListItem.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/ZObjectData.h"

#include <QColor>
#include <QList>
#include <QMultiMap>
#include <QPixmap>

XClassedLayerItem::XClassedLayerItem(XItem* folder, const QString& name)
    : XObjectItem(folder, name)
{
    // The modified mark is skipped while g_AppData is null.
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void XClassedLayerItem::Show(bool render)
{
    Q_UNUSED(render);
    // m_Drawn makes a second Show a no-op, so a layer already on the map is not redrawn. The
    // render flag is ignored: the base Show always gets true.
    if (!isCheckedUpToRoot() || !m_Visual || m_Data->m_Drawn)
        return;
    Redraw(true);
    // Set only after Redraw, then the base Show runs.
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XClassedLayerItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    Q_UNUSED(callerId);
    // The base pick runs first with an empty id and -1. The application's pick, the property table
    // and m_PickedID below then hold the real record.
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    showPickedFeature(recordNumber);
    g_AppData->m_SelectedItem = m_Visual;
    XUtility::clearHighlight(true);
    m_PickedID = recordNumber;
}

void XClassedLayerItem::legendPixmap()
{
    TreeReactionPause pause(treeWidget());
    deleteChildren();
    const ClassificationParameters* classes = legendClasses();
    if (!classes)
        return;
    // keys() and values() come in the same ascending key order, and duplicate breaks repeat. n
    // breaks give n-1 rows. For example, breaks 0, 10 and 20 give " 0 to 10" and " 10 to 20", and
    // the colour of the last break gets no row.
    const QMultiMap<double, QColor> breaks = classes->m_ClassColors;
    const QList<double> values = breaks.keys();
    const QList<QColor> colors = breaks.values();
    for (int i = 0; i + 1 < values.size(); ++i) {
        const QPixmap swatch = LegendSwatch::square(colors.at(i));
        XClassCheckListItem* row = makeLegendRow(i, legendText(values.at(i), values.at(i + 1)));
        row->setData(0, Qt::DecorationRole, swatch);
        row->syncCheckState();
        // Armed only after the row's check state has been synced.
        row->m_Armed = true;
    }
}

void XClassedLayerItem::showPickedFeature(const QString& featureId)
{
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_PropertyTable))
        table->showFeature(featureId);
}

QString XClassedLayerItem::legendText(double lower, double upper)
{
    // With 'g' and 6 digits, 1234567 shows as "1.23457e+06" and 0.5 as "0.5".
    return QStringLiteral(" ") + QString::number(legendValue(lower), 'g', 6) + QStringLiteral(" to ")
        + QString::number(legendValue(upper), 'g', 6);
}

double XClassedLayerItem::legendValue(double value)
{
    return value;
}

void XClassedLayerItem::setAllClassRows(bool checked)
{
    XClassCheckListItem::setAllRows(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XClassedLayerItem::showAllItems()
{
    setAllClassRows(true);
}

void XClassedLayerItem::hideAllItems()
{
    // The pick is released before the rows are unchecked and the map is redrawn.
    XUtility::releasePick(m_Visual, true);
    setAllClassRows(false);
}
