/*
 * Adapts the groundwater report dialog to surface water by overriding its hooks: report type 2,
 * the surface-water station folder, the report's station and surface-water analyte flags, the
 * record fields for its choices, and the parameter names. initialize prepares the dialog with the
 * station-collection label and applies the current collection and delivery method. It then
 * disables and hides the identifier-kind row before marking the dialog initialized. The site
 * parameter is a single comma-separated list of station IDs taken from the chosen collection.
 */
#include "shell/SWReportDialog.h"

#include "app/GAppData.h"
#include "app/ReportSetting.h"
#include "app/XPrompt.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/ReportData.h"

SWReportDialog::SWReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : GWReportDialog(parent, flags, QStringLiteral("SWReportDialogGeometry"))
{
}

void SWReportDialog::initialize()
{
    prepare(tr("Station Collection: "));
    CollectionChanged(cbCollection->currentText());
    deliveryMethodChanged(cbDeliveryMethod->currentIndex());
    LabelAliasID->setEnabled(false);
    cbAliasID->setEnabled(false);
    LabelAliasID->hide();
    cbAliasID->hide();
    m_Initialized = true;
}

int SWReportDialog::reportType() const
{
    return 2;
}

XFolder* SWReportDialog::collectionFolder() const
{
    return g_AppData->m_SWStationFolder;
}

bool SWReportDialog::needsSites(const ReportData& report) const
{
    return report.NeedStations != 0;
}

bool SWReportDialog::needsAnalytes(const ReportData& report) const
{
    return report.NeedAnalyteIDsSW != 0;
}

QString SWReportDialog::selectedOnlyText() const
{
    return tr("Generate Report for Selected Stations Only.");
}

GWReportDialog::SiteFields SWReportDialog::siteFields(ReportSetting& setting) const
{
    // The record keeps the surface-water selected-only flag and analyte group in the two fields
    // that follow the station identifier kind.
    return {&setting.m_StationCollection, &setting.m_StationAliasSource, &setting.m_SpareInt2,
            &setting.m_StationAnalyteOption, &setting.m_SpareText4};
}

bool SWReportDialog::appendSiteParameters(const ReportData& report, QStringList& names, QStringList& values)
{
    Q_UNUSED(report);
    QStringList ids;
    if (XFolder* folder = collectionFolder()) {
        const QStringList captions = folder->childNames(true);
        const QStringList dataNames = folder->childDataNames(true);
        // The combo box shows captions; the caption's index in one list is taken as the index of
        // the collection's data name in the other.
        const int position = captions.indexOf(cbCollection->currentText());
        // A caption that is not found (-1), or that lies beyond the data names, gives no item and
        // so no stations.
        XObjectItem* item = position >= 0 && position < dataNames.size()
            ? folder->findItemByDataName(dataNames.at(position))
            : nullptr;
        // Only a surface-water station collection yields stations; any other data type leaves the
        // list empty.
        if (const auto* collection = item ? dynamic_cast<const ZSWStationData*>(item->m_Data) : nullptr) {
            const bool selectedOnly = cbUseSelectedOnly->isChecked();
            for (const SWStationData& station : collection->m_Stations) {
                // Stations that are not displayed never count, and with the box checked unselected
                // ones are left out too: displayed stations 4 and 9, with only 9 selected, give
                // "9", or "4,9" when unchecked.
                if (station.Displayed && (!selectedOnly || station.Selected))
                    ids << QString::number(station.SWStationID);
            }
        }
    }
    // An empty list stops the request with a warning, rather than sending a report order with no
    // stations.
    if (ids.isEmpty()) {
        XPrompt::warning(this, g_AppData->m_ApplicationName,
                         tr("Could not find any stations that match the specified criteria. A report will not be "
                            "created. \n\n"));
        return false;
    }
    names << QStringLiteral("StationIDs");
    values << ids.join(QLatin1Char(','));
    return true;
}

QString SWReportDialog::analyteParameterName() const
{
    return QStringLiteral("AnalyteIDsSW");
}

// Adds nothing, so surface-water requests carry no closing parameters such as a unit system.
void SWReportDialog::appendClosingParameters(QStringList& names, QStringList& values)
{
    Q_UNUSED(names);
    Q_UNUSED(values);
}
