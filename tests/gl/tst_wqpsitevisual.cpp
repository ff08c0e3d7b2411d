// The Water Quality Portal site visual on a shown canvas: the symbol of every site type of the
// portal's code list, as drawn on the map and as its legend row shows it, stands out from the map's
// background and from white.
#include "support/ImagePixels.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/VisualCanvasFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/wqp/NWQMCGlyphs.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/VNWQMC.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QTest>
#include <QVTKOpenGLNativeWidget.h>
#include <vtkRenderer.h>

#include <memory>

class TestWQPSiteVisual : public QObject, public VisualCanvasFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everySiteTypeStandsOut_data();
    void everySiteTypeStandsOut();

private:
    std::unique_ptr<ZNWQMCData> m_Data;
    std::unique_ptr<VNWQMC> m_Visual;
};

void TestWQPSiteVisual::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
}

void TestWQPSiteVisual::init()
{
    openCanvas();
    // The site types of devweb's code list, as the lookup keeps them: sorted, "All others" last.
    NWQMCLookup& lookup = *m_App->m_NWQMCLookup;
    lookup.m_SiteTypes = QStringList { "Aggregate groundwater use", "Atmosphere", "Estuary", "Facility", "Land",
        "Lake, Reservoir, Impoundment", "Ocean", "Spring", "Stream", "Well", "Wetland", "All others" };
    lookup.assignSiteTypeColors();
    m_Data = std::make_unique<ZNWQMCData>();
}

void TestWQPSiteVisual::cleanup()
{
    dropVisual(m_Visual);
    m_Data.reset();
    closeCanvas();
}

void TestWQPSiteVisual::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

void TestWQPSiteVisual::everySiteTypeStandsOut_data()
{
    QTest::addColumn<QString>("type");
    // A type the list lacks is drawn as "All others".
    for (const char* type : { "Well", "Stream", "Spring", "Lake, Reservoir, Impoundment", "Ocean", "Estuary",
             "Wetland", "Facility", "Land", "Aggregate groundwater use", "Atmosphere", "Canal Drainage" })
        QTest::newRow(type) << QString::fromLatin1(type);
}

void TestWQPSiteVisual::everySiteTypeStandsOut()
{
    QFETCH(QString, type);
    NWQMCSite site;
    site.m_SiteID = QStringLiteral("S-1");
    site.m_SiteType = type;
    m_Data->m_Sites.insert(site.m_SiteID, site);
    m_Data->m_SiteTypeVisible = QVector<bool>(ZNWQMCData::siteTypeCount(), true).toList();
    // A diamond of 32 pixels in the middle of the map.
    m_Data->m_SymbolSize = 16;
    centreView(0.0, 0.0, 20.0);
    m_Visual = std::make_unique<VNWQMC>(nullptr, m_Data.get());
    m_Visual->Rebuild(false, false);
    m_Visual->addToRenderer(m_App->m_Renderer, false);
    m_App->m_Renderer->ResetCameraClippingRange();
    m_Canvas->render();

    const QImage map = m_Canvas->m_VTKWidget->grabFramebuffer();
    const QRect inside(map.width() / 2 - 7, map.height() / 2 - 7, 14, 14);
    const double share = ImagePixels::shareUnlike(map, inside, { QColor(230, 230, 210), QColor(Qt::white) }, 24);
    QVERIFY2(share > 0.8, qPrintable(QStringLiteral("%1 of the symbol stands out").arg(share)));
    saveScreenshot(map.copy(inside.adjusted(-30, -30, 30, 30)),
        QStringLiteral("wqp-site-type-%1.png").arg(ZNWQMCData::siteTypeIndex(type)));

    // Its legend row's icon, on the tree's white, shows the type's colour as well.
    const QColor colour = m_App->m_NWQMCLookup->m_SiteTypeColors.value(ZNWQMCData::siteTypeIndex(type));
    const QImage icon = NWQMCGlyphs::tintedShape(m_Data->m_SymbolType, colour, 14).toImage().convertToFormat(
        QImage::Format_ARGB32);
    QVERIFY(ImagePixels::shareUnlike(icon, icon.rect(), { QColor(Qt::white) }, 24) > 0.5);
}

QTEST_MAIN(TestWQPSiteVisual)
#include "tst_wqpsitevisual.moc"
