#include "support/ProjectSession.h"

#include "charts/PublicSiteViewer.h"
#include "charts/XDataViewerDialog.h"
#include "charts/XWQViewerDialogBase.h"
#include "framework/XObjectItem.h"
#include "platform/HeapRetention.h"
#include "service/SeriesDownload.h"
#include "service/dataRetriever.h"
#include "shell/FileMenu.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <malloc.h>

#include <functional>
#include <memory>
#include <vector>

// The process keeps the memory it frees (HeapRetention::keepFreedMemory), so that downloads and charts
// reuse it; where the program lets large data go, that memory must go back to the system. Each case
// frees a quarter of a gigabyte of small blocks, sees it kept, runs one release event and expects the
// resident memory back near where it was before the blocks existed.

namespace {

constexpr double FreedMB = 256.0;
constexpr double ToleranceMB = 64.0;

double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

// Allocates and touches FreedMB of 4 KiB blocks (a series' records are small blocks), then frees them.
void allocateAndFree()
{
    constexpr std::size_t Block = 4096;
    std::vector<std::unique_ptr<char[]>> blocks(static_cast<std::size_t>(FreedMB * 1024 * 1024 / Block));
    for (auto& block : blocks) {
        block.reset(new char[Block]);
        std::fill_n(block.get(), Block, char(1));
    }
}

const Qt::WindowFlags ViewerFlags = Qt::Window;

// The viewer bases with nothing of their own: what is released is the fixture's.
class QualityViewer : public XWQViewerDialogBase
{
public:
    QualityViewer()
        : XWQViewerDialogBase(nullptr, ViewerFlags)
    {
    }
    bool SetCurrentCurve(QString) override { return false; }
};

class SiteViewer : public PublicSiteViewer
{
public:
    SiteViewer()
        : PublicSiteViewer(nullptr, QStringLiteral("MemoryReleaseViewer"))
    {
    }
    QRectF GetDataBoundingRect(int) override { return {}; }
    void RemoveCurrentCurves() override {}
    void RemoveAllCurves() override {}

protected:
    XTimeSeriesPlot* chart() const override { return nullptr; }
    QTableWidget* controlTable() const override { return nullptr; }
    void stopDownload() override {}
};

using ReleaseEvent = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(ReleaseEvent)

class tst_memoryrelease : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void releaseEventGivesMemoryBack_data();
    void releaseEventGivesMemoryBack();
};

void tst_memoryrelease::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    QSKIP("the resident memory follows the GNU C library's allocator only");
#endif
    HeapRetention::keepFreedMemory();
}

void tst_memoryrelease::init()
{
    // Each case starts from a heap that holds nothing freed, so that its blocks are new pages.
    QApplication::processEvents();
    malloc_trim(0);
}

void tst_memoryrelease::releaseEventGivesMemoryBack_data()
{
    QTest::addColumn<ReleaseEvent>("release");

    QTest::newRow("layer removed") << ReleaseEvent([] {
        QTreeWidget tree;
        delete new XObjectItem(&tree, QStringLiteral("layer"));
    });
    QTest::newRow("series viewer closed") << ReleaseEvent([] { XDataViewerDialog viewer(nullptr, ViewerFlags); });
    QTest::newRow("quality viewer closed") << ReleaseEvent([] { QualityViewer viewer; });
    QTest::newRow("public site viewer closed") << ReleaseEvent([] { SiteViewer viewer; });
    QTest::newRow("series download ended") << ReleaseEvent([] {
        // A download of no records: the page call brings nothing and nothing is missing.
        dataRetriever retriever;
        SeriesDownload download;
        download.pageLimit = 4000;
        download.page = [](DataService2SoapProxy&, int, int) -> const xsd__base64Binary* { return nullptr; };
        download.decode = [](const QByteArray&, int& added) {
            added = 0;
            return true;
        };
        download.fetchPages(retriever, 0);
        QCOMPARE(retriever.m_Status, int(dataRetriever::StatusDone));
    });
    QTest::newRow("project closed") << ReleaseEvent([] {
        ProjectSession session;
        session.menu->closeProject();
    });
}

void tst_memoryrelease::releaseEventGivesMemoryBack()
{
    QFETCH(ReleaseEvent, release);
    const double before = residentMB();
    QVERIFY(before > 0.0);

    allocateAndFree();
    const double kept = residentMB();
    // The fixture holds: the freed blocks stay resident until a release event.
    QVERIFY2(kept > before + FreedMB / 2, qPrintable(QStringLiteral("%1 MB before, %2 MB kept").arg(before).arg(kept)));

    release();
    QApplication::processEvents();
    const double after = residentMB();
    QVERIFY2(after < before + ToleranceMB,
             qPrintable(QStringLiteral("%1 MB before, %2 MB kept, %3 MB after the release").arg(before).arg(kept).arg(after)));
}

QTEST_MAIN(tst_memoryrelease)
#include "tst_memoryrelease.moc"
