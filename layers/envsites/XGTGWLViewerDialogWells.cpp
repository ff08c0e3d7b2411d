// The GeoTracker groundwater-level viewer's own share of its "Wells" table: the widths, the "On"
// header as an icon, the header texts, the level fields of the well record, the progress text of
// wells added and the cached level series dropped with a well.
#include "layers/envsites/XGTGWLViewerDialog.h"

#include "charts/XTableWidget.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWLElevationData.h"

void XGTGWLViewerDialog::SetupControlTable(QWidget* parent)
{
    setUpWellTable(parent, { 24, 80, 80, 80, 80, 150, 80, 80, 120 });
    // At first the "On" header shows only its icon.
    m_WellTable->setHorizontalHeaderItem(GTWellTable::OnColumn,
        new QTableWidgetItem(QIcon(QStringLiteral(":/images/onoff.png")), QString()));
}

void XGTGWLViewerDialog::setControlTableHeaders()
{
    if (!m_WellTable)
        return;
    const QStringList texts = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Well ID"),
        tr("Well Name"), tr("Longitude"), tr("Latitude"), tr("County") };
    for (int column = 0; column < texts.size(); ++column) {
        if (QTableWidgetItem* header = m_WellTable->horizontalHeaderItem(column))
            header->setText(texts.at(column));
        else
            m_WellTable->setHorizontalHeaderItem(column, new QTableWidgetItem(texts.at(column)));
    }
}

XPlotCurve* XGTGWLViewerDialog::drawCurve(QString id)
{
    return PlotWell(id);
}

XPlotCurve* XGTGWLViewerDialog::curveOf(QString id) const
{
    return findCurve(id);
}

void XGTGWLViewerDialog::addWells(QStringList wellIDs)
{
    addWellList(wellIDs, tr("Downloading groundwater level data..."));
}

void XGTGWLViewerDialog::dropSeries(const QString& id)
{
    if (m_Item && m_Item->m_WellsData)
        delete m_Item->m_WellsData->m_GWLData.take(id);
}
