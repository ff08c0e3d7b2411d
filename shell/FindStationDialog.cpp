// The find-station dialog: the stations of the checked surface-water layers
// by id or name, and the query that turns a name into a station id.
#include "shell/FindStationDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/surfacewater/ZSWStationData.h"

// The settings group keeps this dialog's saved place apart from the well dialog's; attachForm
// follows setupUi because the combos and buttons exist only after it.
FindStationDialog::FindStationDialog(QWidget* parent)
    : FindSiteDialog(parent, QStringLiteral("FindStationDialogGeometry"))
{
    setupUi(this);
    attachForm(cbSearchBy, cbStations, pbPanto, pbZoomto, pushButton);
}

XFolder* FindStationDialog::folder() const
{
    return g_AppData ? g_AppData->m_SWStationFolder : nullptr;
}

int FindStationDialog::siteCount(ZObjectData* data) const
{
    // Data that is not station data counts as a layer with no stations.
    auto* stations = dynamic_cast<ZSWStationData*>(data);
    return stations ? stations->m_Stations.size() : 0;
}

// Only stations flagged Displayed become sites, in the order of m_Stations.
QList<FindSiteDialog::Site> FindStationDialog::displayedSites(ZObjectData* data) const
{
    QList<Site> sites;
    if (auto* stations = dynamic_cast<ZSWStationData*>(data)) {
        for (const SWStationData& station : stations->m_Stations) {
            if (station.Displayed)
                sites.append({ station.SWStationID, station.Name, station.MapX, station.MapY });
        }
    }
    return sites;
}

QStringList FindStationDialog::searchByEntries() const
{
    return { tr("Station ID"), tr("Station Name") };
}

// Index 0 is "Station ID", the first entry of searchByEntries.
int FindStationDialog::defaultSearchBy() const
{
    return 0;
}

void FindStationDialog::SetupStationList()
{
    // Any index other than 0 lists names; fillList then drops empty names and the repeats that
    // several layers can give.
    const bool byID = cbSearchBy->currentIndex() == 0;
    QStringList texts;
    for (const auto& layer : checkedLayers()) {
        for (const Site& station : layer.second)
            texts.append(byID ? QString::number(station.id) : station.name);
    }
    fillList(texts);
}

void FindStationDialog::setupList()
{
    SetupStationList();
}

// An id is returned as typed, and findSite parses it. A name is looked up only among the displayed
// stations through the table prefix, and top 1 returns a single id even when several displayed
// stations share the name.
QString FindStationDialog::wantedId(const QString& text)
{
    if (cbSearchBy->currentIndex() == 0)
        return text;
    return firstString(idTablePrefix(QStringLiteral("SWStationID"))
        + QStringLiteral(" Select top 1 s.SWStationID from SWStation as s INNER JOIN @t ON [@t].SWStationID = "
                         "s.SWStationID where s.Name = ")
        + XUtility::sqlString(text));
}

void FindStationDialog::languageChange()
{
    retranslateUi(this);
}
