// The import of a rectilinear grid text file: a header of keywords (size, origin, corners, cell
// sizes or width and height lists, NODATA, azimuth, unit) ended by "matrix", then dated grids of
// cell values, each stored as a time step of the layer. Errors name the line they were found at.
#include "layers/grids/ZRG.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/grids/GridStepStore.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cfloat>
#include <cmath>

namespace {

const QString kRgExpectsMatrix = QStringLiteral("\nExpects the word 'matrix'");

// The file read line by line, each line counted (blank and comment lines too).
class RgGridLines
{
public:
    RgGridLines(QIODevice& file, int& counter) : m_Stream(&file), m_Counter(counter) {}

    bool atEnd() const { return m_Stream.atEnd(); }
    // The next line reduced to single blanks; false at the end of the file.
    bool next(QString& line)
    {
        if (m_Stream.atEnd())
            return false;
        line = m_Stream.readLine().simplified();
        ++m_Counter;
        return true;
    }
    // The next line of a width or height list in lower case; false at the end of the file or
    // when the list's first line (first, then cleared) does not start with the list's word.
    bool nextListLine(QString& line, const QString& word, bool& first)
    {
        if (!next(line))
            return false;
        line = line.toLower();
        if (first && !line.startsWith(word))
            return false;
        first = false;
        return true;
    }

private:
    QTextStream m_Stream;
    int& m_Counter;
};

bool rgSkipped(const QString& line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char('#'));
}

QString rgWithoutComment(const QString& line)
{
    const int hash = line.indexOf(QLatin1Char('#'));
    return hash < 0 ? line : line.left(hash);
}

QStringList rgTokens(const QString& line)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s\\t]"));
    return line.split(separators, Qt::SkipEmptyParts);
}

bool rgNumeric(const QString& token)
{
    static const QRegularExpression number(QStringLiteral("[-+]?[0-9]*.?[0-9]+([eE][-+]?[0-9]+)?"));
    return number.match(token).hasMatch();
}

// A keyword's number: the token converted when it is numeric and converts whole, else 0.
double rgNumber(const QString& token)
{
    if (!rgNumeric(token))
        return 0.0;
    bool ok = false;
    const double value = token.toDouble(&ok);
    return ok ? value : 0.0;
}

double rgKeywordValue(const QStringList& tokens)
{
    return tokens.size() > 1 ? rgNumber(tokens.at(1)) : 0.0;
}

// A width or height list announced by "ndx"/"ndy" with the value announced. Fills sizes with count
// entries (unless a cell size above 0 already did); false for a malformed list.
bool rgReadSizeList(RgGridLines& lines, const QString& word, double announced, int count, double cellsize,
                    QList<double>& sizes)
{
    QString line;
    if (XUtility::isNearlyEqual(announced, 1.0, 0.001)) {
        bool first = true;
        if (!lines.nextListLine(line, word, first))
            return false;
        if (cellsize > 0.0)
            return true;
        const QStringList tokens = rgTokens(line.mid(word.size()));
        if (tokens.isEmpty() || !rgNumeric(tokens.first()))
            return false;
        sizes = QList<double>();
        sizes.reserve(count);
        const double size = rgNumber(tokens.first());
        for (int i = 0; i < count; ++i)
            sizes.append(size);
        return true;
    }
    if (!XUtility::isNearlyEqual(announced, double(count), 0.001))
        return false;
    if (cellsize > 0.0) {
        // The list is skipped: its tokens are counted, the word itself as the first (from -1).
        int seen = -1;
        bool firstLine = true;
        while (seen < count) {
            if (!lines.nextListLine(line, word, firstLine))
                return false;
            seen += rgTokens(line).size();
        }
        return true;
    }
    sizes.clear();
    bool firstLine = true;
    while (sizes.size() < count) {
        if (!lines.nextListLine(line, word, firstLine))
            return false;
        const QStringList tokens = rgTokens(line.remove(word));
        for (const QString& token : tokens) {
            if (!rgNumeric(token))
                return false;
            if (sizes.size() < count)
                sizes.append(rgNumber(token));
        }
    }
    return true;
}

} // namespace

bool ZRG::importGridFile()
{
    m_ColumnWidths.clear();
    m_RowHeights.clear();
    m_ColumnOffsets.clear();
    m_RowOffsets.clear();
    m_Corners.clear();
    m_UnitID = 0;
    m_GridData.minValue = DBL_MAX;
    m_GridData.maxValue = -DBL_MAX;
    m_GridData.sumOfCellValues = 0.0;
    m_GridData.numberOfCellValues = 0;
    m_GridData.results.clear();
    m_GridData.cellSums.clear();
    m_GridData.cellCounts.clear();
    m_CellsInArea.clear();

    QWidget* parent = GAppData::dialogParent();
    const QString path = XPrompt::getOpenFileName(parent, QObject::tr("Open File"), QString(),
                                                  QStringLiteral("All files (*.*)"));
    if (path.isEmpty())
        return false;
    m_Name = QFileInfo(path).fileName();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        XPrompt::warning(parent, GAppData::applicationName(),
                         QObject::tr("Could not open the selected file for reading.\n\n"), QMessageBox::Ok);
        return false;
    }

    bool cursorSet = XUtility::setWaitCursor();
    int lineNumber = 0;
    QString errorText;
    const bool read = readGridFile(file, lineNumber, errorText);
    file.close();
    XUtility::restoreCursor(cursorSet);
    m_GridTypeID = -1;
    if (read)
        return true;

    XPrompt::warning(parent, GAppData::applicationName(),
                     QObject::tr("The selected file does not contain valid data.\nError found in line number %1%2\n\n")
                         .arg(QString::number(lineNumber), errorText),
                     QMessageBox::Ok);
    m_GridData.results.clear();
    m_GridData.cellSums.clear();
    m_GridData.cellCounts.clear();
    // Steps of a failed import would otherwise stay in the project file and be saved with it.
    DeleteTempRasters();
    return false;
}

bool ZRG::readGridFile(QIODevice& file, int& lineNumber, QString& errorText)
{
    GridData& grid = m_GridData;
    grid.azimuth = 90.0;
    grid.cellsize = -1.0;
    grid.ncols = 0;
    grid.nrows = 0;
    RgGridLines lines(file, lineNumber);
    QString line;

    // The header, up to "matrix" or the end of the file.
    bool matrix = false;
    while (!matrix && lines.next(line)) {
        line = line.toLower();
        if (rgSkipped(line))
            continue;
        line = rgWithoutComment(line);
        const QStringList tokens = rgTokens(line);
        if (tokens.isEmpty())
            continue;   // a line of separators only
        const QString& word = tokens.first();
        const double value = rgKeywordValue(tokens);
        if (rgNumeric(word)) {
            errorText = kRgExpectsMatrix;
            return false;
        }
        if (word == QLatin1String("ncols") || word == QLatin1String("nrows")) {
            // Truncated to a whole number, which must be at least 1 and fit the grid's counts.
            if (!(value >= 1.0 && value <= double(GridData::MaxCells))) {
                errorText = QStringLiteral("\nExpects a positive value after '%1'").arg(word);
                return false;
            }
            (word == QLatin1String("ncols") ? grid.ncols : grid.nrows) = qint32(value);
        } else if (word == QLatin1String("xllcorner")) {
            grid.xllcorner = value;
        } else if (word == QLatin1String("yllcorner")) {
            grid.yllcorner = value;
        } else if (word == QLatin1String("nodata_value")) {
            grid.nodata = value;
        } else if (word == QLatin1String("azimuth")) {
            grid.azimuth = value;
        } else if (word == QLatin1String("corners")) {
            const QStringList numbers = rgTokens(QString(line).remove(QStringLiteral("corners")));
            if (numbers.size() >= 8) {
                constexpr double radians = M_PI / 180.0;
                m_Corners.clear();
                for (int i = 0; i < 4; ++i)
                    m_Corners.append(ZPoint2D(rgNumber(numbers.at(2 * i + 1)) * radians,
                                              rgNumber(numbers.at(2 * i)) * radians));
            }
        } else if (word == QLatin1String("cellsize")) {
            grid.cellsize = value;
            if (value > 0.0) {
                m_ColumnWidths = QList<double>();
                m_RowHeights = QList<double>();
                for (int i = 0; i < grid.ncols; ++i)
                    m_ColumnWidths.append(value);
                for (int i = 0; i < grid.nrows; ++i)
                    m_RowHeights.append(value);
            }
        } else if (word == QLatin1String("unit")) {
            grid.unitAbbreviation = QString(line).remove(QStringLiteral("unit")).simplified();
            if (grid.unitAbbreviation.isEmpty())
                grid.unitAbbreviation = QStringLiteral("-");
        } else if (word == QLatin1String("ndx")) {
            if (!rgReadSizeList(lines, QStringLiteral("dx"), value, grid.ncols, grid.cellsize, m_ColumnWidths))
                return false;
        } else if (word == QLatin1String("ndy")) {
            if (!rgReadSizeList(lines, QStringLiteral("dy"), value, grid.nrows, grid.cellsize, m_RowHeights))
                return false;
        } else if (word == QLatin1String("matrix")) {
            matrix = true;
        }
    }
    // Without ncols widths and nrows heights the grid cannot be placed: refused where the header
    // ends, as is a grid too large to hold a step of in memory.
    if (!hasCompleteAxes() || qint64(grid.ncols) * grid.nrows > GridData::MaxCells)
        return false;

    QDate firstDate;
    QDate lastDate;
    if (matrix) {
        const int cells = grid.ncols * grid.nrows;
        grid.cellSums = QList<double>();
        grid.cellCounts = QList<int>();
        grid.cellSums.reserve(cells);
        grid.cellCounts.reserve(cells);
        m_CellsInArea.reserve(cells);
        for (int i = 0; i < cells; ++i) {
            grid.cellSums.append(0.0);
            grid.cellCounts.append(0);
            m_CellsInArea.append(i);
        }

        GridStepStore store(*this, GridStepStore::Writing);
        if (!store.beginChunk())
            return false;
        GridResult step;
        const auto addValue = [&grid, &step](int cell, double value) {
            step.values[cell] = value;
            if (XUtility::isNearlyEqual(value, grid.nodata, 0.001))
                return;
            grid.minValue = qMin(grid.minValue, value);
            grid.maxValue = qMax(grid.maxValue, value);
            grid.sumOfCellValues += value;
            ++grid.numberOfCellValues;
            grid.cellSums[cell] += value;
            ++grid.cellCounts[cell];
            step.sumOfCellValues += value;
            ++step.numberOfCellValues;
        };

        // The next line that is neither blank nor a comment; false at the end of the file.
        const auto nextContent = [&lines](QString& text) {
            while (lines.next(text)) {
                if (!rgSkipped(text))
                    return true;
            }
            return false;
        };

        bool failed = false;
        while (!lines.atEnd()) {
            // The date line, or "end"; blank lines up to the end of the file leave no values.
            if (!nextContent(line)) {
                failed = true;
                break;
            }
            line = line.toLower();
            if (line.startsWith(QLatin1String("end")))
                break;
            const QStringList dateTokens = line.startsWith(QLatin1String("date"))
                ? rgTokens(rgWithoutComment(line).remove(QStringLiteral("date")).simplified())
                : QStringList();
            const QDate date =
                dateTokens.isEmpty() ? QDate() : QDate::fromString(dateTokens.first(), QStringLiteral("M/d/yyyy"));
            if (!date.isValid()) {
                failed = true;
                break;
            }
            step = GridResult();
            step.year = date.year();
            step.month = date.month();
            step.day = date.day();
            step.values.reserve(cells);
            for (int i = 0; i < cells; ++i)
                step.values.append(grid.nodata);
            firstDate = firstDate.isValid() ? qMin(firstDate, date) : date;
            lastDate = lastDate.isValid() ? qMax(lastDate, date) : date;

            // The values, row by row from the top: n numbers over any lines (more on the last line
            // are ignored), or one "constant" line as the grid's first value line.
            int k = 0;
            bool bad = false;
            while (k < cells && !bad && nextContent(line)) {
                const QStringList tokens = rgTokens(rgWithoutComment(line));
                if (k == 0 && tokens.size() >= 2 && tokens.first().toLower() == QLatin1String("constant")) {
                    bool ok = false;
                    const double value = tokens.at(1).toDouble(&ok);
                    bad = !ok;
                    for (int cell = 0; ok && cell < cells; ++cell)
                        addValue(cell, value);
                    k = ok ? cells : k;
                    continue;
                }
                for (const QString& token : tokens) {
                    bool ok = false;
                    const double value = token.toDouble(&ok);
                    if (!ok) {
                        bad = true;
                        break;
                    }
                    addValue(k, value);
                    if (++k == cells)
                        break;
                }
            }
            if (bad || k < cells || !store.store(step)) {
                failed = true;
                break;
            }
        }
        if (failed || !store.commitChunk()) {
            store.rollbackChunk();
            return false;
        }
    }

    m_MinColumn = 0;
    m_MinRow = 0;
    m_MaxColumn = grid.ncols - 1;
    m_MaxRow = grid.nrows - 1;
    if (firstDate.isValid())
        m_ObservationStart.setDate(firstDate);
    if (lastDate.isValid())
        m_ObservationEnd = QDateTime(lastDate, QTime(23, 59, 59, 999));
    buildGridNodes();
    computeCellAreas();
    computeValueRange(0);
    computeValueRange(1);
    m_AverageStepClasses = m_AverageClasses;
    m_SumStepClasses = m_SumClasses;
    m_HasData = true;
    return true;
}
