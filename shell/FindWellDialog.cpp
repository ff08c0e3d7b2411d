// The find-well dialog: the wells of the checked well layers by id, name or
// alias, and the queries that turn a name or an alias into a well id.
#include "shell/FindWellDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wells/ZStationData.h"
#include "service/DBGetMappedList.h"

namespace {
// The organisation whose users search by the first alias source.
constexpr int AliasFirstOrganization = 14;
}

// Same order as the station dialog: setupUi creates the widgets that attachForm keeps; the group
// keeps the well dialog's place separate.
FindWellDialog::FindWellDialog(QWidget* parent)
    : FindSiteDialog(parent, QStringLiteral("FindWellDialogGeometry"))
{
    setupUi(this);
    attachForm(cbSearchBy, cbWells, pbPanto, pbZoomto, pushButton);
}

XFolder* FindWellDialog::folder() const
{
    // Without application data there is no folder, so checkedLayers and the well list come out
    // empty.
    return g_AppData ? g_AppData->m_WellFolder : nullptr;
}

int FindWellDialog::siteCount(ZObjectData* data) const
{
    auto* wells = dynamic_cast<ZStationData*>(data);
    return wells ? wells->m_Wells.size() : 0;
}

// Only wells flagged Displayed become sites, in the order of m_Wells.
QList<FindSiteDialog::Site> FindWellDialog::displayedSites(ZObjectData* data) const
{
    QList<Site> sites;
    if (auto* wells = dynamic_cast<ZStationData*>(data)) {
        for (const WellData& well : wells->m_Wells) {
            if (well.Displayed)
                sites.append({ well.WellID, well.WellName, well.MapX, well.MapY });
        }
    }
    return sites;
}

QStringList FindWellDialog::searchByEntries() const
{
    // Entries from index 2 on are the alias source names, in the order of the alias source list.
    return QStringList{ tr("Well ID"), tr("Well Name") } + g_AppData->m_DBWellAliasSourceList_.m_Names;
}

// Needs the entries already in the combo, as initialize fills them first: count() must exceed 2,
// so at least one alias source exists; with no user data the default is "Well ID".
int FindWellDialog::defaultSearchBy() const
{
    const UserData* user = g_AppData->m_UserData;
    return user && user->m_OrganizationID == AliasFirstOrganization && cbSearchBy->count() > FirstAliasSource
        ? FirstAliasSource
        : ByWellID;
}

// The combo's text is looked up in the name-to-id map; a missing name gives an empty value, which
// fails toInt. Surrounding spaces are stripped first, so " 3 " gives "3".
QString FindWellDialog::aliasSourceID() const
{
    bool isNumber = false;
    const int id = g_AppData->m_DBWellAliasSourceList_.m_NameToID.value(cbSearchBy->currentText()).simplified()
                       .toInt(&isNumber);
    return isNumber ? QString::number(id) : QString();
}

// Aliases of the chosen source come in one query keyed by well id; a well without an alias yields
// an empty text that fillList drops. With no source id the query is skipped after the log entry,
// so every alias text and the list come out empty.
void FindWellDialog::SetupWellList()
{
    const int searchBy = cbSearchBy->currentIndex();
    DBGetMappedList aliases;
    if (searchBy >= FirstAliasSource) {
        const QString source = aliasSourceID();
        if (source.isEmpty()) {
            XUtility::storeRunTimeLogEx(QStringLiteral("FindWellDialog::SetupWellList(): WellAliasSourceID is empty"));
        } else {
            aliases.m_SQL = QStringLiteral("select wellid, alias from wellalias where WellAliasSourceID = ") + source
                + QStringLiteral(" order by wellid");
            aliases.execute(true);
        }
    }
    QStringList texts;
    for (const auto& layer : checkedLayers()) {
        for (const Site& well : layer.second) {
            if (searchBy == ByWellID)
                texts.append(QString::number(well.id));
            else if (searchBy == ByWellName)
                texts.append(well.name);
            else
                texts.append(aliases.m_IDToName.value(QString::number(well.id)).simplified());
        }
    }
    fillList(texts);
}

void FindWellDialog::setupList()
{
    SetupWellList();
}

// Names and aliases are searched only among the displayed wells of the checked layers through the
// table prefix; aliases are also limited to the chosen source. An empty answer is no number for
// findSite, so nothing is flown to.
QString FindWellDialog::wantedId(const QString& text)
{
    const int searchBy = cbSearchBy->currentIndex();
    if (searchBy == ByWellID)
        return text;
    const QString prefix = idTablePrefix(QStringLiteral("WellId"));
    if (searchBy == ByWellName) {
        return firstString(prefix
            + QStringLiteral(" Select top 1 well.wellid from well INNER JOIN @t ON [@t].WellId = well.WellId where "
                             "wellname = ")
            + XUtility::sqlString(text));
    }
    const QString source = aliasSourceID();
    if (source.isEmpty())
        return QString();
    return firstString(prefix
        + QStringLiteral(" Select top 1 wellalias.wellid from wellalias INNER JOIN @t ON [@t].WellId = "
                         "wellalias.WellId where WellAliasSourceID = ")
        + source + QStringLiteral(" and wellalias.alias = ") + XUtility::sqlString(text));
}

// Kept as the decimal text of the id, as findSite formats it.
void FindWellDialog::siteFound(const QString& id)
{
    g_AppData->m_FoundWellID = id;
}

void FindWellDialog::languageChange()
{
    retranslateUi(this);
}
