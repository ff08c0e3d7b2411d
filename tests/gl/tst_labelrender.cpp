// What a map label looks like on screen: the program's own bitmap font
// through the label quads, drawn upright, unmirrored and with the glyph
// cell's empty parts letting the map show through.

#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/labelQuads.h"
#include "support/FakeHostInfo.h"
#include "support/TestPaths.h"

#include <QTest>

#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

namespace {
constexpr int WindowSize = 120;
constexpr double PixelsPerFontPixel = 4.0;

// The rendered window, read back, with the glyph box of one character.
class Screen
{
public:
    Screen(vtkRenderWindow* window, vtkRenderer* renderer, const BitmapFont::Glyph& glyph, double anchor[3])
    {
        window->Render();
        window->GetPixelData(0, 0, WindowSize - 1, WindowSize - 1, 0, m_Pixels);
        // World corners of the glyph box (font y hangs below the anchor).
        double corners[2][2] = { { anchor[0] + glyph.xoffset, anchor[1] - glyph.yoffset - glyph.height },
                                 { anchor[0] + glyph.xoffset + glyph.width, anchor[1] - glyph.yoffset } };
        for (int i = 0; i < 2; ++i) {
            renderer->SetWorldPoint(corners[i][0], corners[i][1], 0.0, 1.0);
            renderer->WorldToDisplay();
            double display[3];
            renderer->GetDisplayPoint(display);
            m_Box[i][0] = display[0];
            m_Box[i][1] = display[1];
        }
    }

    // Pixels brighter than half white in a part of the glyph box given in
    // fractions of its width and height, y from the bottom.
    int brightIn(double left, double right, double bottom, double top) const
    {
        int count = 0;
        for (int y = yAt(bottom); y < yAt(top); ++y) {
            for (int x = xAt(left); x < xAt(right); ++x) {
                const unsigned char* p = pixel(x, y);
                count += p[0] > 128 && p[1] > 128 && p[2] > 128;
            }
        }
        return count;
    }

    const unsigned char* pixel(int x, int y) const { return m_Pixels->GetPointer(3 * (y * WindowSize + x)); }
    int xAt(double fraction) const { return int(m_Box[0][0] + fraction * (m_Box[1][0] - m_Box[0][0])); }
    int yAt(double fraction) const { return int(m_Box[0][1] + fraction * (m_Box[1][1] - m_Box[0][1])); }

private:
    vtkNew<vtkUnsignedCharArray> m_Pixels;
    double m_Box[2][2];
};
} // namespace

class TestLabelRender : public QObject
{
    Q_OBJECT
private slots:
    void labelIsUprightAndTransparent();
};

void TestLabelRender::labelIsUprightAndTransparent()
{
    FakeHostInfo host;
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    GAppData app;
    XUtility::setProgramDataFolder(QString());
    QVERIFY(app.m_Font && app.m_FontTexture);
    const BitmapFont::Glyph glyph = app.m_Font->glyph('L');
    QVERIFY(glyph.width > 4 && glyph.height > 4);

    vtkNew<vtkRenderWindow> window;
    window->SetOffScreenRendering(1);
    window->SetSize(WindowSize, WindowSize);
    vtkNew<vtkRenderer> renderer;
    renderer->SetBackground(0.0, 0.0, 1.0);
    window->AddRenderer(renderer);

    vtkNew<vtkPropCollection> props;
    double anchor[3] = { 0.0, 0.0, 0.0 };
    double white[3] = { 1.0, 1.0, 1.0 };
    addTextLabel(props, QStringLiteral("L"), anchor, 1.0, app.m_Font, app.m_FontTexture, white, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 1);
    renderer->AddViewProp(vtkProp::SafeDownCast(props->GetItemAsObject(0)));

    // A map view centred on the glyph, one font pixel four screen pixels.
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    const double centreX = glyph.xoffset + glyph.width / 2.0;
    const double centreY = -(glyph.yoffset + glyph.height / 2.0);
    camera->SetFocalPoint(centreX, centreY, 0.0);
    camera->SetPosition(centreX, centreY, 100.0);
    camera->SetViewUp(0.0, 1.0, 0.0);
    camera->SetParallelScale(WindowSize / PixelsPerFontPixel / 2.0);
    renderer->ResetCameraClippingRange();

    const Screen screen(window, renderer, glyph, anchor);
    // An L: a stem on the left, a bar along the bottom, open top right.
    const int stem = screen.brightIn(0.0, 0.3, 0.3, 1.0);
    const int bar = screen.brightIn(0.3, 1.0, 0.0, 0.2);
    const int open = screen.brightIn(0.5, 1.0, 0.5, 1.0);
    QVERIFY2(stem > 20 && bar > 20, qPrintable(QStringLiteral("stem %1, bar %2").arg(stem).arg(bar)));
    QCOMPARE(open, 0);
    // The open part of the glyph cell shows the map's blue, not the page's
    // empty pixels.
    const unsigned char* inside = screen.pixel(screen.xAt(0.8), screen.yAt(0.8));
    QVERIFY2(inside[2] > 200 && inside[0] < 60,
             qPrintable(QStringLiteral("%1 %2 %3").arg(inside[0]).arg(inside[1]).arg(inside[2])));
}

QTEST_MAIN(TestLabelRender)
#include "tst_labelrender.moc"
