// The single-well Piper diagram: the single-site dialog on a well
// collection's samples, settings and colour-ramp choices, and its header
// choices of colour and symbol for every row.
#include "layers/chemistry/XSwPiperDiagramDialog.h"

#include "app/XPrompt.h"
#include "charts/PiperSampleSetting.h"
#include "charts/XTableWidget.h"
#include "layers/chemistry/WellPiperRecords.h"
#include "layers/chemistry/XSwPiperPlot.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "service/DBPiperDiagramData.h"
#include "service/WellData.h"

// The header declares this instantiation extern, so this line is where the frame's code for this
// combination of dialog, item, collection and site types gets compiled.
template class CollectionPiperFrame<XIndividualSitePiperDiagramDialog, XStationItem, ZStationData, WellData>;

// The braced list gives the base frame the collection members and functions it works through, plus
// the site type of the database data.
XSwPiperDiagramDialog::XSwPiperDiagramDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : CollectionPiperFrame(parent, item, flags,
          { &ZStationData::m_Wells, &ZStationData::wellKey, &XStationItem::pickedWellOfThisLayer,
              &WellPiperRecords::dataLabel, &ZStationData::m_SwPiperOptions, DBPiperDiagramData::WellSite })
{
    m_CallerID = WellCallerID;
    m_ClassName = QStringLiteral("XSwPiperDiagramDialog");
    m_GeometryGroup = QStringLiteral("XSwPiperDiagramDialogGeometry");
    m_PrintKey = QStringLiteral("SwPiperDiagram");
    m_CommentsWidth = 80;
    // Without an item the frame is never built and no pick signal is connected.
    if (!item)
        return;
    // The dialog is built before it is connected, so a pick signal only ever reaches a built
    // dialog.
    build();
    connect(item, &XStationItem::WellPickedSignal, this, &XSwPiperDiagramDialog::WellPickedSlot);
}

QMap<QString, PiperSampleSetting>* XSwPiperDiagramDialog::sampleSettings() const
{
    // Null while there is no collection, so callers must check before using the map.
    return collection() ? &collection()->m_SampleSettings : nullptr;
}

int* XSwPiperDiagramDialog::siteColorRamp(const QString& siteKey) const
{
    WellData* well = collectionSite(siteKey);
    // Null when the key names no site of the collection.
    return well ? &well->m_PiperColorRamp : nullptr;
}

XIndividualSitePiperPlot* XSwPiperDiagramDialog::makePlot(QWidget* page)
{
    // The plot receives this dialog so that it can count its rows through GetNumberOfSamples.
    return new XSwPiperPlot(page, m_StationItem, this);
}

MajorIonExport::SiteSheet XSwPiperDiagramDialog::exportSheet() const
{
    return WellPiperRecords::exportSheet(*collection(), m_CurrentSiteID);
}

DBPiperDiagramData* XSwPiperDiagramDialog::GetWellData(QString wellID)
{
    return GetSiteData(wellID);
}

void XSwPiperDiagramDialog::SetCurrentWell(QString wellID, bool force)
{
    SetCurrentSite(wellID, force);
}

int XSwPiperDiagramDialog::GetNumberOfSamples(QString wellID)
{
    const DBPiperDiagramData* data = GetWellData(wellID);
    // An unknown well, or one without data, counts 0 samples.
    return data ? static_cast<int>(data->m_Records.size()) : 0;
}

void XSwPiperDiagramDialog::WellPickedSlot(int wellId, int CallerID)
{
    // The numeric id becomes its decimal text, e.g. 42 becomes "42", the key form the site lookups
    // take.
    FeaturePickedSlot(QString::number(wellId), CallerID);
}

void XSwPiperDiagramDialog::ControlTableHeaderClicked(int column)
{
    // Clicks on any other header column do nothing.
    if (column == ColorColumn)
        chooseColorForAllRows();
    else if (column == SymbolColumn)
        chooseSymbolForAllRows();
}

void XSwPiperDiagramDialog::chooseSymbolForAllRows()
{
    bool ok = false;
    // The list opens on its first symbol and takes no typed text; ok stays false when the prompt
    // is cancelled.
    const QString choice = XPrompt::getItem(this, tr("Select Symbol"), tr("Symbol:"), m_SymbolNames, 0, false, &ok);
    if (ok && !choice.isEmpty() && m_ControlTable) {
        // The chosen text came from m_SymbolNames, so its index is the symbol kind stored in the
        // settings and the cells.
        const int kind = m_SymbolNames.indexOf(choice);
        // Each cell change runs the editing rules for its row.
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            // A row without a setting still has its cell changed.
            if (PiperSampleSetting* setting = rowSetting(row))
                setting->m_SymbolKind = kind;
            if (QTableWidgetItem* cell = m_ControlTable->item(row, SymbolColumn))
                cell->setData(Qt::EditRole, QString::number(kind));
        }
    }
    // The plot is repainted even when the prompt was cancelled.
    if (m_Plot)
        m_Plot->repaint();
}
