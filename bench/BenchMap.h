#pragma once

// What the map benchmarks share: the canvas shown at 1000 x 700 pixels with the view-size factors
// the program derives for it, and a lookup list of four legend classes with pictures of their own.
#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "service/DBGetMappedListWithSymbol.h"

#include <QApplication>
#include <QColor>
#include <QImage>

inline void showBenchCanvas(XCanvas3D& canvas, GAppData& app)
{
    canvas.resize(1000, 700);
    canvas.show();
    QApplication::processEvents();
    app.m_ViewHeightPerScale = 2.0;
    app.m_ViewWidthPerScale = 2.0 * 1000.0 / 700.0;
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
