// The gridded map's project stream: the writer of version "1.07" and the reader of "1.00" to
// "1.07", which moves the steps that streams before 1.07 carried in their grid block into the
// project file's "tempRasters" table. Counts read from the stream are checked against the bytes
// left before anything is reserved.
#include "layers/grids/ZRM.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"
#include "app/XProgressBar.h"
#include "layers/grids/GridStepStore.h"

// Writes the same fields in the same order that read takes back; the version written here is the
// one read later compares through since().
void ZRM::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    writeSquareGridFields(out);
}

void ZRM::writeSquareGridFields(QDataStream& out)
{
    writeSquareGridSettings(out);
    // The flag goes before the grid so that a reader can tell whether a grid block follows or the
    // grid must be downloaded.
    out << m_HasData;
    if (m_HasData)
        out << m_GridData;
    // The section flags come after the grid. A reader of version 1.0 takes three of them, and any
    // later version takes five.
    for (bool open : m_SectionOpen)
        out << open;
}

void ZRM::writeSquareGridSettings(QDataStream& out)
{
    ZObjectData::write(out);
    // The order must match readSquareGridSettings, which reads m_Interval only since 1.02, the
    // grid colour and show flag since 1.04 and the step classes since 1.06.
    out << m_GridTypeID << m_DisplayType << m_AreaType << m_Interval;
    out << m_AreaXMin << m_AreaXMax << m_AreaYMin << m_AreaYMax;
    out << m_ObservationStart << m_ObservationEnd;
    out << m_Layer;
    out << m_GridColor << m_ShowGrid;
    out << m_AreaPolygon;
    out << m_AverageClasses << m_SumClasses << m_AverageStepClasses << m_SumStepClasses;
}

void ZRM::read(QDataStream& in)
{
    GridStreamParts parts;
    parts.settings = [&](const StreamSince& since) {
        readSquareGridSettings(in, since(1.02), since(1.04), since(1.06));
    };
    parts.grid = [&](const StreamSince& since) {
        in >> m_GridData;
        // Streams of 1.07 and later, and those before 1.03, are checked against their window. For
        // example, 1.02 is checked and then still reads its nodes and computes its areas, 1.04
        // skips the check and reads both, and 1.07 builds both.
        const bool fromWindow = since(1.07) || !since(1.03);
        if (fromWindow && !checkSquareGridCells(in)) {
            // A damaged block builds no geometry from its window.
        } else if (since(1.07)) {
            buildGridNodes();
            computeCellAreas();
        } else {
            // ZPoint2D::StoredBytes is the size of one stored point, so the count can be checked
            // against the bytes left.
            StreamRead::list(in, m_GridNodes, ZPoint2D::StoredBytes);
            if (since(1.03))
                StreamRead::list(in, m_CellAreas);
            else
                computeCellAreas();
            if (since(1.05)) {
                StreamRead::list(in, m_RangeMeans);
                StreamRead::list(in, m_RangeSums);
            }
        }
    };
    parts.sections = [&](double version) {
        in >> m_SectionOpen[0] >> m_SectionOpen[1] >> m_SectionOpen[2];
        if (version > 1.0)
            in >> m_SectionOpen[3] >> m_SectionOpen[4];
    };
    readGridStream(in, QStringLiteral("ZRM"), parts);
}

void ZRM::readGridStream(QDataStream& in, const QString& subKind, const GridStreamParts& parts)
{
    in >> m_Version;
    m_SubKind = subKind;
    const double version = m_Version.toDouble();
    // The tolerance lets a version text such as "1.07" that parses just below 1.07 still count as
    // 1.07.
    const StreamSince since = [version](double first) { return version >= first - 1e-9; };
    ZObjectData::read(in);

    // The settings come before m_HasData, in the order the writer used.
    parts.settings(since);

    in >> m_HasData;
    if (in.status() != QDataStream::Ok) {
        // A stream cut short before its grid: nothing is downloaded for it.
    } else if (!m_HasData) {
        // With no stored grid, the grid is downloaded anew from the settings just read.
        Retrieve();
    } else {
        parts.grid(since);
        // Unit conversions use m_UnitID, so it is taken from the stored grid.
        m_UnitID = m_GridData.unitID;
        // The steps are stored only when the part set sets legacySteps.
        if (parts.legacySteps) {
            // The steps of a damaged stream are not stored.
            if (in.status() == QDataStream::Ok)
                moveLegacySteps();
            else
                m_GridData.results.clear();
        }
        completeClassifications();
    }

    // The flag is set after every branch, including a stream cut short.
    m_HasData = true;
    parts.sections(version);
    readAggregateSum();
}

bool ZRM::checkSquareGridCells(QDataStream& in) const
{
    const int cells = cellCount();
    // The window must fit, and cellSums and cellCounts must each hold cellCount() entries. Any
    // mismatch marks the stream ReadCorruptData, so reads that follow fail too.
    if (in.status() == QDataStream::Ok
        && (!GridData::windowFits(m_GridData.ncols, m_GridData.nrows) || m_GridData.cellSums.size() != cells
            || m_GridData.cellCounts.size() != cells))
        in.setStatus(QDataStream::ReadCorruptData);
    // This also returns false when the stream had already failed before the check.
    return in.status() == QDataStream::Ok;
}

void ZRM::readSquareGridSettings(QDataStream& in, bool withInterval, bool withGridLines, bool withStepClasses)
{
    in >> m_GridTypeID >> m_DisplayType >> m_AreaType;
    if (withInterval)
        in >> m_Interval;
    in >> m_AreaXMin >> m_AreaXMax >> m_AreaYMin >> m_AreaYMax;
    in >> m_ObservationStart >> m_ObservationEnd;
    in >> m_Layer;

    // The available range is looked up for the grid type read just above, starting from the
    // current dates.
    QDate first = m_AvailableFrom.date();
    QDate last = m_AvailableTo.date();
    getAvailableDataRange(first, last, m_GridTypeID);
    m_AvailableFrom.setDate(first);
    // The end is the last millisecond of the last day, so that whole day counts.
    m_AvailableTo = QDateTime(last, QTime(23, 59, 59, 999));

    if (withGridLines) {
        StreamRead::color(in, m_GridColor);
        in >> m_ShowGrid;
    }
    in >> m_AreaPolygon;
    in >> m_AverageClasses >> m_SumClasses;
    if (withStepClasses)
        in >> m_AverageStepClasses >> m_SumStepClasses;
}

void ZRM::moveLegacySteps()
{
    QList<GridResult>& steps = m_GridData.results;
    if (steps.isEmpty())
        return;
    // The second bar is used only for more than one step and only when app data exists.
    XProgressBar* bar = steps.size() > 1 && g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (bar) {
        bar->showSecondBar(true);
        bar->setSecondProgress(0, steps.size());
        bar->setSecondMessage(QStringLiteral("Raster Data:"));
    }
    GridStepStore store(*this, GridStepStore::Writing);
    if (store.beginChunk()) {
        bool stored = true;
        for (const GridResult& step : qAsConst(steps)) {
            // After the first failure, store is no longer called, but the bar still advances for
            // every step.
            stored = stored && store.store(step);
            if (bar)
                bar->stepSecondBy(1);
        }
        // A failed store or commit rolls back the whole chunk, so none of the steps are kept.
        if (!stored || !store.commitChunk())
            store.rollbackChunk();
    }
    if (bar)
        bar->showSecondBar(false);
    // The steps are cleared in every case, so the grid data no longer carries them.
    steps.clear();
}
