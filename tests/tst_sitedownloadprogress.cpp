// The progress widget and loading flag around a download of a site layer's selected sites: what
// one site hides (the bar, or the bar and its label), the value shown, and the widget put back by
// finish or, on an early way out, by the destructor.
#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "framework/SiteDownloadProgress.h"
#include "support/FakeHostInfo.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <memory>

class TestSiteDownloadProgress : public QObject
{
    Q_OBJECT
private slots:
    void download_data();
    void download();
};

void TestSiteDownloadProgress::download_data()
{
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("finished");     // finish called, or only the destructor
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<bool>("labelHidden");

    const int bar = int(SiteDownloadProgress::SingleSite::BarHidden);
    const int both = int(SiteDownloadProgress::SingleSite::BarAndLabelHidden);
    QTest::newRow("one site, the bar hidden") << bar << 1 << true << true << false;
    QTest::newRow("one site, bar and label hidden") << both << 1 << true << true << true;
    QTest::newRow("three sites, the bar counts") << bar << 3 << true << false << false;
    QTest::newRow("three sites, the label stays") << both << 3 << true << false << false;
    QTest::newRow("one site, an early way out") << both << 1 << false << true << true;
    QTest::newRow("three sites, an early way out") << bar << 3 << false << false << false;
}

void TestSiteDownloadProgress::download()
{
    QFETCH(int, single);
    QFETCH(int, total);
    QFETCH(bool, finished);

    FakeHostInfo host;
    auto app = std::make_unique<GAppData>();
    XProgressBar widget;
    app->m_ProgressBar = &widget;
    {
        SiteDownloadProgress progress(
            QStringLiteral("Downloading data..."), total, SiteDownloadProgress::SingleSite(single));
        QVERIFY(widget.isVisible());
        QCOMPARE(widget.m_FirstBar->maximum(), total);
        QTEST(widget.m_FirstBar->isHidden(), "barHidden");
        QTEST(widget.m_FirstLabel->isHidden(), "labelHidden");
        QVERIFY(app->m_Loading);
        progress.setDone(1);
        QCOMPARE(widget.m_FirstBar->value(), 1);
        if (finished)
            progress.finish();
    }
    QVERIFY(widget.isHidden());
    QVERIFY(!widget.m_FirstBar->isHidden());
    QVERIFY(!widget.m_FirstLabel->isHidden());
    QVERIFY(!app->m_Loading);
    app->m_ProgressBar = nullptr;
}

QTEST_MAIN(TestSiteDownloadProgress)
#include "tst_sitedownloadprogress.moc"
