#pragma once

// What the NWIS map tests share on top of the environmental-site fixture: devweb as the USGS
// site service, sites made up around the middle of the demo valley, layers of them made as the
// folders' "Add..." makes them or through the real site dialog, views of one site, and for the
// series viewers stored series, layers of made-up or demo sites and the viewers opened on them.
#include "EnvSiteMapFixture.h"

#include "support/DevWeb.h"
#include "support/NWISSeriesFixture.h"

#include "charts/XPlotCurve.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/VNWIS.h"
#include "layers/nwis/XNWISSiteFolder.h"
#include "layers/nwis/XNWISStationItem.h"
#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISStationData.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QSettings>
#include <QTemporaryDir>

#include <functional>

#include <gdal.h>

// The middle of the demo valley.
constexpr double NWISCentreLongitude = -121.7, NWISCentreLatitude = 38.95;

// A site dx, dy map metres from the valley's middle.
inline NWISSite nwisSite(const QString& number, const QString& name, double dx, double dy)
{
    const QPointF centre = mercator(NWISCentreLongitude, NWISCentreLatitude);
    NWISSite site;
    site.m_SiteID = number;
    site.m_SiteName = name;
    site.m_MapX = site.m_DisplayX = centre.x() + dx;
    site.m_MapY = site.m_DisplayY = centre.y() + dy;
    site.m_Latitude = NWISCentreLatitude + dy / 111000.0;
    site.m_Longitude = NWISCentreLongitude + dx / 86000.0;
    return site;
}

// The first day of the series the viewer tests store.
const QDate NWISSeriesStart(2010, 6, 1);

inline double nwisChartSeconds(const QDate& day)
{
    return XUtility::dateTimeToSeconds(QDateTime(day, QTime(0, 0)));
}

// A stored series of the site in the layer's own parameter (depth for wells, discharge for
// stations): one value a day from NWISSeriesStart.
inline NWISTimeSeries* storeNWISSeries(ZNWISData* data, const QString& site, const QString& statistic, int kind,
    const QList<double>& values)
{
    const QString parameter = data->m_SiteKind == ZNWISData::Stations ? QStringLiteral("00060") : QStringLiteral("72019");
    auto* series = new NWISTimeSeries(site, data->m_Sites.value(site).m_SiteName, parameter, statistic, kind);
    for (int i = 0; i < values.size(); ++i) {
        NWISTimeSeriesRecord record;
        record.m_DateTime = QDateTime(NWISSeriesStart.addDays(i), QTime(0, 0));
        record.m_Value = values.at(i);
        series->m_Records << record;
    }
    data->m_Series.insert(site, series);
    return series;
}

// count times the value.
inline QList<double> flatValues(double value, int count)
{
    return QVector<double>(count, value).toList();
}

// Values from first rising by one a day.
inline QList<double> risingValues(double first, int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << first + i;
    return values;
}

// The viewer's listed curves of the site.
inline QList<XPlotCurve*> nwisSiteCurves(const XNWISViewer& viewer, const QString& site)
{
    QList<XPlotCurve*> curves;
    for (XPlotCurve* curve : viewer.m_Curves) {
        if (curve->title().text() == site)
            curves << curve;
    }
    return curves;
}

class NWISMapFixture : public EnvSiteMapFixture
{
protected:
    // The environmental-site fixture, GDAL's drivers and devweb.
    void startNWISFixture();
    void stopNWISFixture();
    // A shown main window with both NWIS folders checked.
    void openNWISWindow();

    XNWISSiteFolder* wellFolder() const;
    XNWISSiteFolder* stationFolder() const;
    // "Add..." of the folder answered in the real site dialog: with search,
    // every site found in the current view is listed; without, the list
    // stays empty; with cancel, the dialog is cancelled. The new layer,
    // null when none was made.
    XNWISItem* addBySearch(XNWISSiteFolder* folder, bool search, bool cancel = false);
    // A layer of the sites made as the folder's "Add..." makes it.
    XNWISItem* addLayer(XNWISSiteFolder* folder, const QList<NWISSite>& sites);
    // The view centred on the site at units map units per pixel (not below), redrawn.
    using EnvSiteMapFixture::viewSite;
    void viewSite(XNWISItem* item, const QString& id, double units);
    // Runs answer on the site dialog once it runs its own loop.
    static void answerDialog(const std::function<void(NWISDialog*)>& answer);

    // A layer of sites A, B (selected) and C (not), displayed, with the options' automatic
    // ranges over the data and symbol size 2; downloads go to devweb.
    XNWISItem* addMadeUpLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo);
    // A layer of the demo sites, all selected and displayed, with the options' automatic ranges
    // over the data; downloads go to devweb.
    XNWISItem* addDemoLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo, const QStringList& numbers);
    // The layer's viewer opened as its display-data command opens it, once shown.
    template <class Viewer>
    static Viewer* openNWISViewer(XNWISItem* item);
    // Waits until the layer's downloads have settled with that many series stored.
    static bool seriesSettled(const XNWISItem* item, int seriesCount);

private:
    // A layer of the sites whose downloads go to devweb, its options' ranges
    // automatic over the data, without field measurements.
    XNWISItem* seriesLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo, const QList<NWISSite>& sites);

protected:

    DevWeb m_Web;
    QTemporaryDir m_Dir;
};

inline void NWISMapFixture::startNWISFixture()
{
    startFixture();
    GDALAllRegister();
    QString error;
    QVERIFY2(m_Web.start(&error), qPrintable(error));
}

inline void NWISMapFixture::stopNWISFixture()
{
    m_Web.stop();
    stopFixture();
}

inline void NWISMapFixture::openNWISWindow()
{
    openWindow();
    for (XNWISSiteFolder* folder : { wellFolder(), stationFolder() }) {
        QVERIFY(folder);
        folder->setCheckedUpToRoot(true);
        folder->setChecked(true, true);
    }
}

inline XNWISSiteFolder* NWISMapFixture::wellFolder() const
{
    return qobject_cast<XNWISSiteFolder*>(m_Service.app->m_NWISWellFolder);
}

inline XNWISSiteFolder* NWISMapFixture::stationFolder() const
{
    return qobject_cast<XNWISSiteFolder*>(m_Service.app->m_NWISStationFolder);
}

inline void NWISMapFixture::answerDialog(const std::function<void(NWISDialog*)>& answer)
{
    // The dialog processes events while it fills itself, before its loop: the answer waits for
    // the loop (exec marks the dialog modal).
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<NWISDialog*>(widget);
            if (!dialog || !dialog->isVisible() || !dialog->testAttribute(Qt::WA_ShowModal))
                continue;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
            return;
        }
    });
    timer->start();
}

inline XNWISItem* NWISMapFixture::addBySearch(XNWISSiteFolder* folder, bool search, bool cancel)
{
    const int before = folder->childCount();
    const QString ini = m_Dir.filePath(QStringLiteral("devweb.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("NWIS/Scheme"), QStringLiteral("http"));
        settings.setValue(QStringLiteral("NWIS/ServicesHost"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port()));
    }
    answerDialog([ini, search, cancel](NWISDialog* dialog) {
            if (cancel) {
                dialog->pbCancel->click();
                return;
            }
            if (search) {
                QSettings settings(ini, QSettings::IniFormat);
                dialog->setEndpoint(WebServiceEndpoint(settings, QStringLiteral("NWIS"), QStringLiteral("https"),
                    QString(), QString()));
                dialog->cbAutoApplyFilters->setChecked(false);
                dialog->cbArea->setChecked(true);
                dialog->comboArea->setCurrentIndex(0);
                dialog->applyFiltersClicked();
                if (!QTest::qWaitFor([dialog]() { return dialog->searchStopped(); }, 30000))
                    qWarning("the site search did not end");
                dialog->addAllClicked();
            }
            dialog->pbOK->click();
            if (dialog->isVisible())
                dialog->pbCancel->click();
    });
    folder->AddXItem();
    if (folder->childCount() == before)
        return nullptr;
    return dynamic_cast<XNWISItem*>(folder->child(folder->childCount() - 1));
}

inline XNWISItem* NWISMapFixture::addLayer(XNWISSiteFolder* folder, const QList<NWISSite>& sites)
{
    const bool stations = folder == stationFolder();
    ZNWISData* data = stations ? static_cast<ZNWISData*>(new ZNWISStationData) : new ZNWISWellData;
    for (const NWISSite& site : sites)
        data->m_Sites.insert(site.m_SiteID, site);
    XNWISItem* item = stations ? static_cast<XNWISItem*>(new XNWISStationItem(folder, data, QStringLiteral("Collection")))
                               : new XNWISWellItem(folder, data, QStringLiteral("Collection"));
    folder->setChecked(true, true);
    return item;
}

inline XNWISItem* NWISMapFixture::addMadeUpLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo)
{
    const QString word = folder == stationFolder() ? QStringLiteral("Station ") : QStringLiteral("Well ");
    QList<NWISSite> sites = { nwisSite(QStringLiteral("A"), word + QStringLiteral("A"), 0, 0),
        nwisSite(QStringLiteral("B"), word + QStringLiteral("B"), 2000, 0),
        nwisSite(QStringLiteral("C"), word + QStringLiteral("C"), 0, 2000) };
    for (NWISSite& site : sites) {
        site.m_Displayed = true;
        site.m_Selected = site.m_SiteID != QLatin1String("C");
    }
    XNWISItem* item = seriesLayer(folder, demo, sites);
    item->m_NWISData->m_ChartOptions.m_SymbolSize = 2;
    return item;
}

inline XNWISItem* NWISMapFixture::addDemoLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo,
    const QStringList& numbers)
{
    QList<NWISSite> sites;
    for (const QString& number : numbers) {
        for (const NWISSeriesFixture::DemoSite& known : demo.demoSites()) {
            if (known.number != number)
                continue;
            NWISSite site;
            site.m_SiteID = known.number;
            site.m_SiteName = known.name;
            site.m_Latitude = known.latitude;
            site.m_Longitude = known.longitude;
            const QPointF map = mercator(known.longitude, known.latitude);
            site.m_MapX = site.m_DisplayX = map.x();
            site.m_MapY = site.m_DisplayY = map.y();
            site.m_Displayed = site.m_Selected = true;
            sites << site;
        }
    }
    return seriesLayer(folder, demo, sites);
}

inline XNWISItem* NWISMapFixture::seriesLayer(XNWISSiteFolder* folder, const NWISSeriesFixture& demo,
    const QList<NWISSite>& sites)
{
    XNWISItem* item = addLayer(folder, sites);
    demo.pointAtDevWeb(*item->m_NWISData->m_Retriever);
    chartOptions& options = item->m_NWISData->m_ChartOptions;
    options.m_XRangeMode = 1;
    options.m_YRangeMode = 0;
    options.m_ShowEDDMarks = false;
    return item;
}

template <class Viewer>
Viewer* NWISMapFixture::openNWISViewer(XNWISItem* item)
{
    item->DisplayData();
    auto* viewer = qobject_cast<Viewer*>(item->m_Viewer.data());
    if (viewer && !QTest::qWaitForWindowExposed(viewer))
        qWarning("the viewer was not shown");
    return viewer;
}

inline bool NWISMapFixture::seriesSettled(const XNWISItem* item, int seriesCount)
{
    const ZNWISData* data = item->m_NWISData;
    return QTest::qWaitFor([data, seriesCount]() {
        return data->m_Retriever->m_Pending == 0 && data->m_Series.size() == seriesCount;
    }, 30000);
}

inline void NWISMapFixture::viewSite(XNWISItem* item, const QString& id, double units)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    const NWISSite& site = item->m_NWISData->m_Sites[id];
    canvas->jumpTo(site.m_MapX, site.m_MapY, 10000.0);
    const double now = canvas->worldUnitsPerPixel(item->m_NWISVisual->depth());
    double scale = 10000.0 * units / now;
    canvas->jumpTo(site.m_MapX, site.m_MapY, scale);
    // Exactly at the boundaries the tests ask for: never a rounding below.
    while (canvas->worldUnitsPerPixel(item->m_NWISVisual->depth()) < units) {
        scale *= 1.0 + 1e-13;
        canvas->jumpTo(site.m_MapX, site.m_MapY, scale);
    }
    item->Redraw(false);
}
