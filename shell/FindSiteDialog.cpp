// The shared part of the find-well and find-station dialogs: the sites of
// the checked layers, the list of their texts, the query prefix of the
// displayed ids, and the flight to and pick of a found site.
#include "shell/FindSiteDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "framework/XObjectList.h"
#include "service/DBGetList.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

#include <vtkCamera.h>

// The geometry group names the settings section in which initialize restores and saveSettings
// stores the dialog's place; the two combo pointers stay null until attachForm runs.
FindSiteDialog::FindSiteDialog(QWidget* parent, const QString& geometryGroup)
    : XToolDialog(parent)
    , m_GeometryGroup(geometryGroup)
{
}

// Needs the subclass's widgets, so it runs after setupUi in the subclass constructor; initialize,
// fillList and findSite use the stored combos without a null check.
void FindSiteDialog::attachForm(QComboBox* searchBy, QComboBox* sites, QPushButton* panTo, QPushButton* zoomTo,
    QPushButton* close)
{
    m_SearchBy = searchBy;
    m_Sites = sites;
    connect(panTo, &QPushButton::clicked, this, &FindSiteDialog::panto_clicked);
    connect(zoomTo, &QPushButton::clicked, this, &FindSiteDialog::zoomto_clicked);
    connect(close, &QPushButton::clicked, this, &FindSiteDialog::accept);
    // activated comes only from a user's choice, so the setCurrentIndex in initialize does not
    // refill the site list; selecting the same entry again still refills it.
    connect(searchBy, QOverload<int>::of(&QComboBox::activated), this, &FindSiteDialog::SearchByClicked);
}

// A layer counts when its tree item is checked and carries data; a checked layer whose sites are
// all hidden still appears, with an empty site list. With no folder the result is empty.
QList<QPair<XObjectItem*, QList<FindSiteDialog::Site>>> FindSiteDialog::checkedLayers() const
{
    QList<QPair<XObjectItem*, QList<Site>>> layers;
    XFolder* sites = folder();
    for (int i = 0; sites && i < sites->childCount(); ++i) {
        auto* item = dynamic_cast<XObjectItem*>(sites->child(i));
        if (item && item->isChecked() && item->m_Data)
            layers.append({ item, displayedSites(item->m_Data) });
    }
    return layers;
}

// Unlike checkedLayers this asks siteCount, so hidden sites count too, and it stops at the first
// checked layer that holds any.
bool FindSiteDialog::checkedLayerHoldsSites() const
{
    XFolder* sites = folder();
    for (int i = 0; sites && i < sites->childCount(); ++i) {
        auto* item = dynamic_cast<XObjectItem*>(sites->child(i));
        if (item && item->isChecked() && item->m_Data && siteCount(item->m_Data) > 0)
            return true;
    }
    return false;
}

void FindSiteDialog::initialize()
{
    if (m_Initialized)
        return;
    // Clearing first keeps the entries from piling up, and the refill picks up entries that
    // changed since the last call, such as alias source names.
    m_SearchBy->clear();
    m_SearchBy->addItems(searchByEntries());
    m_SearchBy->setCurrentIndex(defaultSearchBy());
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(m_GeometryGroup));
}

void FindSiteDialog::init()
{
    m_Initialized = false;
}

void FindSiteDialog::SearchByClicked(int)
{
    setupList();
}

// Sorting is by character code, so upper case comes first: {"b", "B", "b", ""} becomes "B", "b".
void FindSiteDialog::fillList(QStringList texts)
{
    texts.removeAll(QString());
    texts.removeDuplicates();
    texts.sort(Qt::CaseSensitive);
    m_Sites->clear();
    m_Sites->addItems(texts);
}

// Each id goes in as a quoted literal into the int column; the result only declares and fills the
// table, so callers append the select that joins it. With ids 7 and 12 and column "WellId" it
// holds one DECLARE and two INSERTs, one per id.
QString FindSiteDialog::idTablePrefix(const QString& column) const
{
    QString sql = QStringLiteral("DECLARE @t table (%1 int) ").arg(column);
    const QString insert = QStringLiteral(" INSERT INTO @t (%1) VALUES('%2') ");
    for (const auto& layer : checkedLayers()) {
        for (const Site& site : layer.second)
            sql += insert.arg(column).arg(site.id);
    }
    return sql;
}

// value(0) gives an empty string when the query returns nothing, which findSite then fails to read
// as a number.
QString FindSiteDialog::firstString(const QString& sql)
{
    DBGetList list;
    list.m_SQL1 = sql;
    list.m_SQL2 = QStringLiteral("Select 1");
    list.run();
    return list.m_List.value(0);
}

void FindSiteDialog::siteFound(const QString&)
{
}

// The first checked layer in folder order that displays the id wins; the break leaves later layers
// alone. Pan keeps the camera's parallel scale, zoom takes the application's point zoom scale. The
// trackball update and cursor restore run whether or not a site was found.
void FindSiteDialog::findSite(bool zoom)
{
    bool cursor = XUtility::setWaitCursor();
    GAppData& app = *g_AppData;
    bool isNumber = false;
    const int id = wantedId(m_Sites->currentText()).toInt(&isNumber);
    XCanvas3D* canvas = app.m_Canvas;
    if (isNumber && canvas) {
        for (const auto& layer : checkedLayers()) {
            auto site = std::find_if(
                layer.second.begin(), layer.second.end(), [id](const Site& s) { return s.id == id; });
            if (site == layer.second.end())
                continue;
            siteFound(QString::number(id));
            const double scale = zoom ? app.pointZoomScale() : canvas->m_Camera->GetParallelScale();
            canvas->flyTo(site->x, site->y, scale, 50, 1000.0);
            if (app.m_ObjectList)
                app.m_ObjectList->setCurrentItem(layer.first);
            layer.first->FeaturePicked(QString::number(id), -1);
            break;
        }
    }
    if (canvas)
        canvas->m_TrackballStyle->Update();
    XUtility::restoreCursor(cursor);
}

void FindSiteDialog::panto_clicked()
{
    findSite(false);
}

void FindSiteDialog::zoomto_clicked()
{
    findSite(true);
}

void FindSiteDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(m_GeometryGroup));
}
