// Times a rectilinear model grid (run it under an X server, for example xvfb-run):
//   bench_rectilineargrid [columns] [rows] [steps]     (default 400 × 300 cells, 36 monthly steps)
// Builds the map visual of a rotated 500 × 400 grid in 5 classes with the whole grid and a quarter
// of it in view (build time and polygon count). Writes a grid text file with widths and heights per
// column and row and one dated grid per month, imports it into a project file, rebuilds the
// geometry, finds the cell under 100 000 map points of the rotated grid, aggregates the stored
// steps over one year and the whole span, and writes the US customary report.
#include "BenchHome.h"
#include "BenchMap.h"
#include "BenchPrompts.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XPrompt.h"
#include "layers/grids/VRG.h"
#include "layers/grids/ZRG.h"

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>

namespace {

// Answers the open-file dialog with the generated grid file.
class RgBenchPrompts : public BenchPrompts
{
public:
    explicit RgBenchPrompts(const QString& path) : m_Path(path) {}
    QString fileName(const FileRequest&, QString*) override { return m_Path; }

private:
    QString m_Path;
};

bool writeGridFile(const QString& path, int columns, int rows, int steps)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "ncols " << columns << "\nnrows " << rows << "\nxllcorner -121.8\nyllcorner 38.1\n"
        << "nodata_value -9999\nazimuth 60\nunit ft\nndx " << columns << "\ndx";
    for (int c = 0; c < columns; ++c)
        out << ' ' << 200 + (c % 7) * 50;
    out << "\nndy " << rows << "\ndy";
    for (int r = 0; r < rows; ++r)
        out << ' ' << 150 + (r % 5) * 100;
    out << "\nmatrix\n";
    for (int s = 0; s < steps; ++s) {
        out << "date " << (s % 12) + 1 << "/1/" << 2000 + s / 12 << '\n';
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int cell = r * columns + c;
                if (cell % 31 == 7)
                    out << "-9999 ";
                else
                    out << 0.5 * ((cell * 3 + s * 11) % 97) << ' ';
            }
            out << '\n';
        }
    }
    return out.status() == QTextStream::Ok;
}

// A grid of columns × rows cells 200 to 500 m wide and 300 m high, rotated to azimuth 60, every
// cell in the area; the span averages fall into five classes in runs of three cells that shift
// from row to row.
void fillRgBenchVisualGrid(ZRG& grid, int columns, int rows)
{
    grid.m_GridData.ncols = columns;
    grid.m_GridData.nrows = rows;
    grid.m_GridData.xllcorner = -121.8;
    grid.m_GridData.yllcorner = 38.1;
    grid.m_GridData.azimuth = 60.0;
    for (int c = 0; c < columns; ++c)
        grid.m_ColumnWidths.append(200.0 + (c % 4) * 100.0);
    for (int r = 0; r < rows; ++r)
        grid.m_RowHeights.append(300.0);
    grid.buildGridNodes();
    grid.computeCellAreas();
    grid.findAreaCells();
    for (int cell : qAsConst(grid.m_CellsInArea)) {
        const int r = cell / columns;
        const int c = cell % columns;
        grid.m_GridData.cellSums.append(double(((c + 7 * r) / 3) % 5) + 0.5);
        grid.m_GridData.cellCounts.append(1);
    }
    const QColor colours[6] = { Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::red, Qt::black };
    for (int k = 0; k <= 5; ++k)
        grid.m_AverageClasses.m_ClassColors.insert(double(k), colours[k]);
    grid.m_AverageClasses.m_ClassVisible = { true, true, true, true, true, true };
}

// Times one build of the visual for the current view; a ring of n points is n - 2 triangles.
void timeRgBenchBuild(VRG& visual, const char* what)
{
    QElapsedTimer timer;
    timer.start();
    visual.Rebuild(false, false);
    const double seconds = timer.elapsed() / 1000.0;
    vtkIdType points = 0;
    vtkIdType triangles = 0;
    visual.m_MainProps->InitTraversal();
    while (vtkProp* prop = visual.m_MainProps->GetNextProp()) {
        auto* actor = vtkActor::SafeDownCast(prop);
        if (auto* data = actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr) {
            points += data->GetNumberOfPoints();
            triangles += data->GetNumberOfPolys();
        }
    }
    const ZRG& grid = *visual.m_RGData;
    std::printf("visual of %d × %d cells in 5 classes, %s: built in %.2f s, %lld polygons (%lld points)\n",
                grid.m_GridData.ncols, grid.m_GridData.nrows, what, seconds,
                static_cast<long long>((points - triangles) / 2), static_cast<long long>(points));
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::AnyPlatform);
    QApplication app(argc, argv);
    const int columns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 400;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;
    const int steps = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 36;
    if (columns <= 0 || rows <= 0 || steps <= 0) {
        std::fprintf(stderr, "bench_rectilineargrid: columns, rows and steps must be positive\n");
        return 2;
    }

    GAppData appData;

    // The visual of a large grid: the whole grid in view, then a quarter of it.
    {
        XCanvas3D canvas;
        if (!showBenchCanvas(canvas, appData))
            return 1;
        ZRG large;
        fillRgBenchVisualGrid(large, 500, 400);
        VRG visual(nullptr, &large);
        const double* e = large.m_Extents;
        const double width = e[4] - e[0];
        canvas.jumpTo((e[0] + e[4]) / 2.0, (e[1] + e[5]) / 2.0, 0.6 * width);
        timeRgBenchBuild(visual, "whole grid in view");
        canvas.jumpTo(e[0] + width / 4.0, e[1] + (e[5] - e[1]) / 4.0, 0.3 * width);
        timeRgBenchBuild(visual, "a quarter in view");
    }

    const QString project = home.filePath(QStringLiteral("bench.quorvel"));
    { ObjectStore create(project, true); }
    appData.m_ProjectFile = project;
    const QString gridFile = home.filePath(QStringLiteral("grid.txt"));
    if (!writeGridFile(gridFile, columns, rows, steps)) {
        std::fprintf(stderr, "bench_rectilineargrid: the grid file could not be written\n");
        return 1;
    }
    RgBenchPrompts prompts(gridFile);
    XPrompt::setHandler(&prompts);

    ZRG grid;
    QElapsedTimer timer;
    timer.start();
    if (!grid.importGridFile()) {
        std::fprintf(stderr, "bench_rectilineargrid: the import failed\n");
        return 1;
    }
    const double importSeconds = timer.elapsed() / 1000.0;
    std::printf("%d × %d cells, %d steps (file %.1f MB) imported: %.2f s (%.0f values/s)\n", columns, rows, steps,
                QFileInfo(gridFile).size() / 1048576.0, importSeconds,
                double(columns) * rows * steps / importSeconds);

    timer.restart();
    grid.m_Corners.clear();
    grid.buildGridNodes();
    grid.computeCellAreas();
    grid.findAreaCells();
    std::printf("geometry rebuilt (%d nodes, %d area cells): %.2f s\n", int(grid.m_GridNodes.size()),
                int(grid.m_CellsInArea.size()), timer.elapsed() / 1000.0);

    QRandomGenerator random(7);
    const int probes = 100000;
    int found = 0;
    timer.restart();
    for (int i = 0; i < probes; ++i) {
        const ZPoint2D& centre = grid.m_CellCentersMercator.at(random.bounded(grid.m_CellCentersMercator.size()));
        int column = 0;
        int row = 0;
        found += grid.findCell(centre.x + random.bounded(20.0) - 10.0, centre.y + random.bounded(20.0) - 10.0,
                               column, row)
            ? 1
            : 0;
    }
    std::printf("%d map points located (%d in a cell): %.2f s\n", probes, found, timer.elapsed() / 1000.0);

    for (int years : {1, (steps + 11) / 12}) {
        timer.restart();
        grid.aggregateTimeSteps(QDate(2000, 1, 1), QDate(2000 + years - 1, 12, 31));
        std::printf("aggregated over %d year(s), %d steps: %.2f s\n", years, grid.m_StepCount,
                    timer.elapsed() / 1000.0);
    }

    // The US customary report, which writes every step's matrix of an imported grid.
    const QString report = home.filePath(QStringLiteral("report.txt"));
    timer.restart();
    grid.exportTextAcre(report, true);
    const double reportSeconds = timer.elapsed() / 1000.0;
    std::printf("US customary report of %d steps (%.1f MB): %.2f s (%.0f values/s)\n", steps,
                QFileInfo(report).size() / 1048576.0, reportSeconds, double(columns) * rows * steps / reportSeconds);
    XPrompt::setHandler(nullptr);
    return 0;
}
