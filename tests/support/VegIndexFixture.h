#pragma once

#include "support/DevService.h"

#include "app/ZPolygon2D.h"

#include <QList>
#include <QPointF>
#include <QTemporaryDir>

#include <memory>

class GAppData;

// What the vegetation-index tests share: the local data service with the demo Landsat scenes, an
// application state signed in to the demo project, a writable project file in a temporary folder, and
// regions drawn on the demo scenes' grid (UTM zone 10 North, lower-left 560000 / 4240000, 1 km cells,
// 100 columns and 140 rows). Project 1 spans the valley.
class VegIndexFixture
{
public:
    static constexpr double GridXll = 560000.0;
    static constexpr double GridYll = 4240000.0;
    static constexpr double GridCell = 1000.0;
    static constexpr int GridColumns = 100;
    static constexpr int GridRows = 140;
    // A scene of image type 1 on the grid, and one on a coarser grid.
    static QString referenceScene() { return QStringLiteral("LC80440332014068LGN00"); }
    static QString coarseScene() { return QStringLiteral("LC80440332015247LGN00"); }

    VegIndexFixture();
    ~VegIndexFixture();
    VegIndexFixture(const VegIndexFixture&) = delete;
    VegIndexFixture& operator=(const VegIndexFixture&) = delete;

    // Starts the service and makes the application state; false with the reason.
    bool start(QString* error);
    // A fresh, empty project file for the next test.
    void newProjectFile();
    void stop();

    // A polygon in degrees (longitude as x) through the given points of the grid, each a column and a
    // row position in cells from the grid's top-left corner (fractions allowed).
    static ZPolygon2D gridRegion(const QList<QPointF>& cellPositions);
    // The rectangle of the cells col0..col1 × row0..row1, its edges a quarter of a cell from their centres.
    static ZPolygon2D cellBlock(int col0, int row0, int col1, int row1);
    // The requests of an operation in the service's log.
    int requestCount(const QString& operation) const;

    DevService service;
    std::unique_ptr<GAppData> app;

private:
    std::unique_ptr<QTemporaryDir> m_Dir;
};
