/*
 * Prepares and checks the shared state of the station dialog tests around one running test
 * service. setUp runs once to add a period and a views folder to the application's data. startTest
 * and endTest bracket each test: they reset the injected faults, saved dialog settings, modified
 * flag and current period, and hold a fresh prompt recorder. The other helpers build saved views,
 * inject a page failure through the progress bar's callback, compare icons, and read and write
 * files in a temporary folder.
 */
#include "support/StationDialogBed.h"

#include "support/PageProgressBar.h"
#include "support/SelectionTableText.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "service/ZTimePeriod.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolBox>

StationDialogBed::StationDialogBed(WellTestService& service)
    : m_Service(service)
{
}

StationDialogBed::~StationDialogBed() = default;

void StationDialogBed::setUp(int periodID, const QDate& first, const QDate& last)
{
    GAppData* app = m_Service.app.get();
    auto* period = new ZTimePeriod;
    period->m_TimePeriodID = periodID;
    // The period covers whole days, from 00:00 of first to 23:59:59 of last.
    period->m_StartDateTime = QDateTime(first, QTime(0, 0));
    period->m_EndDateTime = QDateTime(last, QTime(23, 59, 59));
    app->m_DBTimePeriod.m_TimePeriods.append(period);
    m_PeriodID = periodID;
    app->m_TimePeriodID = periodID;
    m_Views = new XFolder(&m_Tree, QStringLiteral("Views"));
    app->m_ViewFolder = m_Views;
    QVERIFY(m_Dir.isValid());
}

void StationDialogBed::startTest()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    // No test sees dialog settings saved by another.
    QFile::remove(XDialogSettings::fileName());
    m_Service.app->m_Modified = false;
    m_Service.app->m_TimePeriodID = m_PeriodID;
    prompts = std::make_unique<PromptRecorder>();
}

void StationDialogBed::endTest()
{
    // The application keeps no pointer to the progress widget of a finished test.
    m_Service.app->m_ProgressBar = nullptr;
    prompts.reset();
}

void StationDialogBed::failSecondPage(PageProgressBar& bar)
{
    // The callback sees each progress value. Once it reports page 1, the first page is already in,
    // and the fault injected now makes the next request fail.
    bar.onValue = [this](int page) {
        if (page == 1)
            QVERIFY(m_Service.service.injectFault(QStringLiteral("GetMappedListGZip fail 3")));
    };
}

void StationDialogBed::verifyFailedSecondPage(const QTableWidget* table, const QLabel* countText,
    const PageProgressBar& bar, int rows, const QString& lastID) const
{
    QCOMPARE(prompts->texts(), QStringList({ "Failed to query the list of stations. Possible reason: SQL Server timed "
                                             "out.\nPlease try again later!" }));
    QCOMPARE(prompts->messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(table->rowCount(), rows);
    // lastID is compared with the highest id, because the column is sorted numerically first.
    QCOMPARE(SelectionTableText::numericallySorted(SelectionTableText::column(table, 0)).last(), lastID);
    QVERIFY(table->isSortingEnabled());
    QCOMPARE(countText->text(), stationCount(rows));
    QCOMPARE(bar.events.last(), QStringLiteral("hidden"));
    QVERIFY(!m_Service.app->m_Loading);
}

QString StationDialogBed::stationCount(int count)
{
    return QStringLiteral("Number of stations in this list: %1").arg(count);
}

XObjectItem* StationDialogBed::addSavedView(const QString& key, const QString& name, const QPointF& southWest,
    const QPointF& northEast, const QList<QPointF>& polygon)
{
    const QString wge = QStringLiteral("WGE");
    auto mercator = [&wge](const QPointF& degrees) {
        double x = 0.0, y = 0.0;
        // QTest::qVerify is called directly because QVERIFY returns from the enclosing function,
        // which a lambda returning a point cannot do. Latitude is passed before longitude.
        QTest::qVerify(XUtility::geodeticToMercator(degrees.y(), degrees.x(), wge, &x, &y, wge) == 0,
            "geodeticToMercator", "a view corner off the map", __FILE__, __LINE__);
        return ZPoint2D(x, y);
    };
    const ZPoint2D low = mercator(southWest);
    const ZPoint2D high = mercator(northEast);
    auto* view = new ZViewData;
    view->m_GuidKey = key;
    view->m_Extent = QRectF(low.x, high.y, high.x - low.x, high.y - low.y);
    for (const QPointF& corner : polygon)
        view->m_Polygon.m_Points.append(mercator(corner));
    // A single part starting at the first corner makes the polygon one ring.
    view->m_Polygon.m_PartStarts = { 0 };
    auto* item = new XObjectItem(m_Views, name);
    item->m_Data = view;
    return item;
}

QList<bool> StationDialogBed::pageMarks(const QToolBox* pages)
{
    const QImage checked = QIcon(QStringLiteral(":/images/check.png")).pixmap(16).toImage();
    const QImage unchecked = QIcon(QStringLiteral(":/images/uncheck.png")).pixmap(16).toImage();
    QList<bool> marks;
    // With a missing or indistinguishable icon no mark can be read, so an empty list is returned.
    // The same holds when any page's icon is neither of the two.
    if (checked.isNull() || checked == unchecked)
        return marks;
    for (int page = 0; page < pages->count(); ++page) {
        const QImage icon = pages->itemIcon(page).pixmap(16).toImage();
        marks << (icon == checked);
        if (icon != checked && icon != unchecked)
            return {};
    }
    return marks;
}

QString StationDialogBed::filePath(const QString& name) const
{
    return m_Dir.filePath(name);
}

void StationDialogBed::writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray StationDialogBed::readFile(const QString& path)
{
    QFile file(path);
    // A missing file gives a marker text, so it never compares equal to empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
