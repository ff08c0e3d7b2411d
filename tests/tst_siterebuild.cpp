// The start of a station visual's rebuild: its four collections emptied, and whether anything is to
// be drawn, with the pick released when the zoom hides a picked layer.
#include "app/GAppData.h"
#include "framework/SiteMarks.h"
#include "framework/VObject.h"
#include "support/FakeHostInfo.h"

#include <QTest>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>

#include <memory>

namespace {
// A VObject built with a null data pointer, so the test can fill and check its four prop
// collections with no site layer behind it.
class PlainVisual : public VObject
{
public:
    PlainVisual()
        : VObject(nullptr)
    {
    }
};
}

class TestSiteRebuild : public QObject
{
    Q_OBJECT
private slots:
    void start_data();
    void start();
};

void TestSiteRebuild::start_data()
{
    QTest::addColumn<bool>("application");
    QTest::addColumn<bool>("drawable");
    QTest::addColumn<bool>("pickedHere");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<bool>("pickKept");

    QTest::newRow("drawable, its pick kept") << true << true << true << true << true;
    QTest::newRow("hidden by the zoom, its pick released") << true << false << true << false << false;
    QTest::newRow("hidden by the zoom, another layer's pick kept") << true << false << false << false << true;
    QTest::newRow("no application, nothing drawn") << false << true << false << false << true;
}

void TestSiteRebuild::start()
{
    QFETCH(bool, application);
    QFETCH(bool, drawable);
    QFETCH(bool, pickedHere);
    QFETCH(bool, drawn);
    QFETCH(bool, pickKept);

    FakeHostInfo host;
    auto app = std::make_unique<GAppData>();
    PlainVisual visual;
    PlainVisual other;
    // The row decides whose visual holds the pick: with pickedHere it is the visual being rebuilt,
    // otherwise a second visual, whose pick must survive even when the zoom hides the first.
    app->m_SelectedItem = pickedHere ? &visual : &other;
    app->m_SelectedFeatureID = QStringLiteral("7");
    VObject* const picked = app->m_SelectedItem;
    vtkNew<vtkActor> actor;
    // The one actor goes into every collection, so each starts with one item and the count of 0
    // afterwards shows beginRebuild emptied all four.
    for (vtkPropCollection* props : { visual.m_MainProps, visual.m_SecondProps, visual.m_OverlayProps,
             visual.m_FourthProps })
        props->AddItem(actor);
    // With the application gone, beginRebuild must report nothing to draw even for a drawable row,
    // and it still empties the collections.
    if (!application)
        app.reset();

    QCOMPARE(SiteMarks::beginRebuild(&visual, drawable, false), drawn);
    for (vtkPropCollection* props : { visual.m_MainProps, visual.m_SecondProps, visual.m_OverlayProps,
             visual.m_FourthProps })
        QCOMPARE(props->GetNumberOfItems(), 0);
    // Without an application there is no pick to check; a released pick shows both as a changed
    // item and as a cleared feature id.
    if (app) {
        QCOMPARE(app->m_SelectedItem == picked, pickKept);
        QCOMPARE(app->m_SelectedFeatureID.isEmpty(), !pickKept);
    }
}

QTEST_MAIN(TestSiteRebuild)
#include "tst_siterebuild.moc"
