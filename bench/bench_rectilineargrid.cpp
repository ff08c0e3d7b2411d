// Times a rectilinear model grid:
//   bench_rectilineargrid [columns] [rows] [steps]     (default 400 × 300 cells, 36 monthly steps)
// Writes a grid text file with widths and heights per column and row and one dated grid per
// month, imports it into a project file, rebuilds the geometry, finds the cell under 100 000 map
// points of the rotated grid, aggregates the stored steps over one year and the whole span, and
// writes the US customary report.
#include "BenchPrompts.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XPrompt.h"
#include "layers/grids/ZRG.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const int columns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 400;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;
    const int steps = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 36;
    if (columns <= 0 || rows <= 0 || steps <= 0) {
        std::fprintf(stderr, "bench_rectilineargrid: columns, rows and steps must be positive\n");
        return 2;
    }

    GAppData appData;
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
