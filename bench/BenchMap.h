#pragma once

// What the map benchmarks share: the label font read from the program's data folder (a bench without
// it stops rather than time maps without labels), the canvas shown at 1000 x 700 pixels with the
// view-size factors the program derives for it, a lookup list of four legend classes with pictures of
// their own, and the timing of a layer's rebuilds.
#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "service/DBGetMappedListWithSymbol.h"

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkOpenGLRenderer.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPair>

#include <cstdio>

// Whether the application state read the map label font; says where it was looked for when not.
inline bool benchFontLoaded(const GAppData& app)
{
    if (app.m_Font && app.m_Font->lineHeight() > 0)
        return true;
    std::fprintf(stderr, "the map label font %s could not be read: labels would not be drawn\n",
                 app.m_Font ? qPrintable(app.m_Font->filePath()) : "(none)");
    return false;
}

// False, without showing the canvas, when the label font was not read.
inline bool showBenchCanvas(XCanvas3D& canvas, GAppData& app)
{
    if (!benchFontLoaded(app))
        return false;
    canvas.resize(1000, 700);
    canvas.show();
    QApplication::processEvents();
    app.m_ViewHeightPerScale = 2.0;
    app.m_ViewWidthPerScale = 2.0 * 1000.0 / 700.0;
    return true;
}

// Classes 1 to 4, named prefix and the number, drawn blue, green, yellow and red.
inline void fillBenchClasses(DBGetMappedListWithSymbol& list, const QString& prefix)
{
    const QColor colours[4] = { Qt::blue, Qt::green, Qt::yellow, Qt::red };
    for (int code = 1; code <= 4; ++code) {
        const QString id = QString::number(code);
        list.m_IDs << id;
        list.m_Names << prefix + QLatin1Char(' ') + id;
        list.m_IDToName.insert(id, list.m_Names.last());
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colours[code - 1]);
        list.m_Images << picture;
    }
}

// Milliseconds per rebuild of a layer's visual (taken off the map, rebuilt by rebuild(), put back),
// then per render of the rebuilt layer.
template <typename Visual, typename Rebuild>
QPair<double, double> timeBenchRebuilds(Visual& visual, XCanvas3D& canvas, int rebuilds, Rebuild rebuild)
{
    qint64 building = 0, rendering = 0;
    QElapsedTimer clock;
    for (int i = 0; i < rebuilds; ++i) {
        clock.start();
        visual.removeFromRenderer(canvas.m_Renderer, false);
        rebuild();
        visual.addToRenderer(canvas.m_Renderer, false);
        building += clock.nsecsElapsed();
        clock.start();
        canvas.m_RenderWindow->Render();
        rendering += clock.nsecsElapsed();
    }
    return qMakePair(building / 1e6 / rebuilds, rendering / 1e6 / rebuilds);
}
