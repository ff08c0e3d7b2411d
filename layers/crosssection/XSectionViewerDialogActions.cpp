// The cross-section viewer's actions: adding, deleting and zooming to
// baselines, the options, saving and printing the plot, sorting and
// recolouring from the table header, the time period, and the ground
// profile fetched from the elevation client.
#include "layers/crosssection/XSectionViewerDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "layers/crosssection/XSectionOptionDialog.h"
#include "layers/crosssection/XSetionPlot.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/LinkedSaveFile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageWriter>
#include <QTimer>

#include <cmath>

namespace {

// The baseline's vertex distances as a profile of no-value elevations.
QList<ZPoint2D> xsectionNoValueProfile(const CrossSectionBaseline* baseline)
{
    // Each vertex distance becomes one point at -999, the no-value elevation the ground line
    // skips. No vertices give an empty profile.
    QList<ZPoint2D> profile;
    for (double d : baseline->m_VertexDistances)
        profile << ZPoint2D(d, -999.0);
    return profile;
}

// Writes the image through a save file, so an older file survives a failed save.
bool xsectionSaveImage(const QImage& image, const QString& fileName, const char* format)
{
    LinkedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    // The quality setting matters only to formats that use it, such as JPEG.
    writer.setQuality(95);
    if (!writer.write(image)) {
        // A failed write discards the partial output, so commit never runs and the old file stays.
        file.cancelWriting();
        return false;
    }
    // Success also depends on the commit, so a failed replacement is reported like a failed write.
    return file.commit();
}

QString xsectionTitle()
{
    // The application name titles message boxes; it is empty when there is no application data.
    return g_AppData ? g_AppData->m_ApplicationName : QString();
}

} // namespace

// Looks the id up in the collection and does nothing if it is unknown. Otherwise it makes that
// baseline current on the station item and, when it is visible and its profile is outdated,
// refetches the ground profile. Only then does it hand the id to the plot, whose setBaseline loads
// the baseline's data and repaints. The profile request blocks until it is answered or given up,
// so the plot draws with the new profile.
void XSectionViewerDialog::BaselinePickedSlot(QString m_id)
{
    ZStationData* data = collection();
    CrossSectionBaseline* baseline = data ? data->findBaseline(m_id) : nullptr;
    if (!baseline)
        return;
    m_StationItem->m_CurrentBaseline = baseline;
    if (baseline->m_Visible && baseline->m_ProfileOutdated)
        requestGroundProfile(m_id);
    m_Plot->setBaseline(m_id);
}

void XSectionViewerDialog::addClicked()
{
    ZStationData* data = collection();
    // The new baseline is taken to be the last one in the list. It is given a table row, selected
    // and picked, so the plot shows it before the map redraws.
    if (!data || !data->createCrossSectionBaseline())
        return;
    CrossSectionBaseline* baseline = data->m_Baselines.last();
    InsertRow2ControlTable(baseline);
    SetCurrentRowOnControlTable(baseline->m_id);
    BaselinePickedSlot(baseline->m_id);
    redrawMap();
}

void XSectionViewerDialog::deleteClicked()
{
    ZStationData* data = collection();
    // baselineIdOfRow yields an empty id when no row is current, and that ends the call before
    // anything is removed.
    const int row = m_ControlTable->currentRow();
    const QString id = baselineIdOfRow(row);
    if (!data || id.isEmpty())
        return;
    if (CrossSectionBaseline* baseline = data->findBaseline(id)) {
        data->m_Baselines.removeOne(baseline);
        // The station item's current pointer is cleared before the delete, so it never points at a
        // freed baseline.
        if (m_StationItem->m_CurrentBaseline == baseline)
            m_StationItem->m_CurrentBaseline = nullptr;
        delete baseline;
    }
    // The table row goes even when no baseline with that id was found in the collection.
    m_ControlTable->removeRow(row);
    // After a deletion the first remaining baseline is picked. With none left, the plot gets an
    // empty id, which matches no baseline, so it paints nothing.
    if (!data->m_Baselines.isEmpty()) {
        const QString first = data->m_Baselines.first()->m_id;
        SetCurrentRowOnControlTable(first);
        BaselinePickedSlot(first);
    } else {
        m_Plot->setBaseline(QString());
        m_StationItem->m_CurrentBaseline = nullptr;
    }
    redrawMap();
}

void XSectionViewerDialog::zoomToClicked()
{
    ZStationData* data = collection();
    const CrossSectionBaseline* baseline = data ? data->findBaseline(currentBaselineId()) : nullptr;
    if (!baseline || baseline->m_Vertices.isEmpty() || !g_AppData || !g_AppData->m_Canvas)
        return;
    // Refreshes the view-per-scale ratios first, so the scale computed below fits the current view
    // size.
    g_AppData->UpdateViewSizePerScale();
    double xmin = baseline->m_Vertices.first().m_X, xmax = xmin;
    double ymin = baseline->m_Vertices.first().m_Y, ymax = ymin;
    for (const ZVertex2D& vertex : baseline->m_Vertices) {
        xmin = std::min(xmin, vertex.m_X);
        xmax = std::max(xmax, vertex.m_X);
        ymin = std::min(ymin, vertex.m_Y);
        ymax = std::max(ymax, vertex.m_Y);
    }
    // Each extent of the vertices' bounding box is divided by its view-per-scale ratio, and the
    // larger result, times 1.1 for a margin, is the fly-to scale. For example, extents 2000 by 500
    // with ratios 10 and 5 give 200 and 100, so the scale is 220.
    const double w = std::fabs(xmax - xmin) / g_AppData->m_ViewWidthPerScale;
    const double h = std::fabs(ymax - ymin) / g_AppData->m_ViewHeightPerScale;
    g_AppData->m_Canvas->flyTo((xmin + xmax) / 2.0, (ymin + ymax) / 2.0, 1.1 * std::max(w, h), g_AppData->m_FlySteps,
        1000.0);
    g_AppData->m_Canvas->m_TrackballStyle->Update();
}

void XSectionViewerDialog::optionsClicked()
{
    ZStationData* data = collection();
    if (!data)
        return;
    XSectionOptionDialog dialog(this);
    CrossSectionOption& options = data->m_CrossSectionOptions;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    bool cursor = XUtility::setWaitCursor();
    // The old values are kept because getOptions overwrites the collection's options in place.
    // Without them, the loop could not tell what changed.
    const int logType = options.m_GeophysicalLogType;
    const bool showLog = options.m_ShowGeophysicalLog;
    const bool showScreen = options.m_ShowWellScreen;
    const bool online = options.m_GetGSElevation;
    dialog.getOptions(options);
    // Each baseline reloads only what changed: logs when the log type or its visibility changes,
    // perforations when screens are toggled. Its profile is marked outdated when online elevation
    // is toggled.
    for (CrossSectionBaseline* baseline : qAsConst(data->m_Baselines)) {
        if (logType != options.m_GeophysicalLogType || showLog != options.m_ShowGeophysicalLog)
            baseline->LoadGeophysicalData();
        if (showScreen != options.m_ShowWellScreen)
            baseline->LoadPerforations();
        if (online != options.m_GetGSElevation)
            baseline->m_ProfileOutdated = true;
    }
    // Re-picking refetches the current baseline's outdated profile now. Every other baseline keeps
    // the outdated mark until it is picked.
    BaselinePickedSlot(currentBaselineId());
    XUtility::restoreCursor(cursor);
}

void XSectionViewerDialog::Save_Clicked()
{
    QString filter;
    const QString fileName = XPrompt::getSaveFileName(GAppData::dialogParent(), tr("Save Image"), QString(),
        QStringLiteral("SVG Files (*.svg);;PNG Files (*.png);;JPEG Files (*.jpg);;TIFF Files (*.tif)"), &filter);
    if (fileName.isEmpty())
        return;
    bool saved = false;
    // The chosen format comes from the filter text, which must match the filter list exactly. Any
    // other filter, an empty one included, writes SVG.
    if (filter == QLatin1String("PNG Files (*.png)"))
        saved = xsectionSaveImage(m_Plot->renderImage(), fileName, "PNG");
    else if (filter == QLatin1String("JPEG Files (*.jpg)"))
        saved = xsectionSaveImage(m_Plot->renderImage(), fileName, "JPEG");
    else if (filter == QLatin1String("TIFF Files (*.tif)"))
        saved = xsectionSaveImage(m_Plot->renderImage(), fileName, "TIFF");
    else
        saved = m_Plot->saveSvg(fileName);
    if (!saved)
        XPrompt::warning(GAppData::dialogParent(), xsectionTitle(), tr("Failed to save the image."));
}

void XSectionViewerDialog::Print_Clicked()
{
    // The preview gets the image rendered at the options' output size and resolution, not the
    // on-screen picture.
    PrintPreviewDialog dialog(this, m_Plot->renderImage(), QStringLiteral("XSectionViewerDialog"),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog.exec();
}

void XSectionViewerDialog::ControlTableHeaderClicked(int column)
{
    ZStationData* data = collection();
    if (!data)
        return;
    // A header click on the colour column gives every row one colour. A cancelled picker returns
    // an invalid colour and changes nothing.
    if (column == ColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, nullptr);
        if (!color.isValid())
            return;
        // Table signals are reconnected with the third flag off while the pickers are recoloured,
        // and with it on again afterwards.
        connectTableSignals(true, false, false);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            if (CrossSectionBaseline* baseline = data->findBaseline(baselineIdOfRow(row)))
                baseline->m_Color = color;
            if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
                picker->setColor(color);
        }
        redrawMap();
        connectTableSignals(true, false, true);
        return;
    }
    // The range check comes before m_SortDescending is indexed by the column.
    if (column < 0 || column >= ColumnCount)
        return;
    const QString id = currentBaselineId();
    // A nonzero flag sorts ascending and clears itself; otherwise the column sorts descending and
    // the flag is set, so clicks alternate.
    if (m_SortDescending[column]) {
        m_SortDescending[column] = 0;
        m_ControlTable->sortItems(column, Qt::AscendingOrder);
    } else {
        m_SortDescending[column] = 1;
        m_ControlTable->sortItems(column, Qt::DescendingOrder);
    }
    m_ControlTable->clearSelection();
    // Sorting moves rows, so each picker's m_Row is renumbered to its new row, and the baseline
    // that was current is reselected by id.
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
            picker->m_Row = row;
        if (baselineIdOfRow(row) == id) {
            m_ControlTable->setFocus();
            m_ControlTable->selectRow(row);
        }
    }
}

void XSectionViewerDialog::TimePeriodChanged()
{
    ZStationData* data = collection();
    if (!data)
        return;
    data->updateBaselines();
    // Without a current user the unit system falls back to 1.
    data->m_CrossSectionOptions.setUnitSystem(g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1);
    if (CrossSectionBaseline* current = m_StationItem->m_CurrentBaseline) {
        // The profile is fetched before LoadData. The pick below then selects the baseline on the
        // plot again.
        requestGroundProfile(current->m_id);
        current->LoadData();
    }
    BaselinePickedSlot(currentBaselineId());
}

void XSectionViewerDialog::requestGroundProfile(const QString& id)
{
    ZStationData* data = collection();
    CrossSectionBaseline* baseline = data ? data->findBaseline(id) : nullptr;
    if (!baseline)
        return;
    // The old profile is dropped first. With online elevation off, the no-value profile is set at
    // once and no request is sent.
    baseline->m_GroundProfile.clear();
    if (!data->m_CrossSectionOptions.m_GetGSElevation) {
        baseline->m_GroundProfile = xsectionNoValueProfile(baseline);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    // The flag is set before the request, so an answer delivered inside RequestProfile clears it
    // and the wait below is skipped.
    m_WaitingForProfile = true;
    m_Elevation.RequestProfile(id, baseline->GeographicVertices());
    // The client answers by ProfileReady; it stays silent when offline or
    // closing, and a service may never answer: the wait ends then too, with
    // the no-value profile an empty answer gives.
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    // Every 20 ms the poll ends the wait once the flag is cleared, the client refuses requests, or
    // m_ProfileWaitLimitMs has passed. The lambda holds locals by reference, which works because
    // the loop and timer live only within this call.
    connect(&poll, &QTimer::timeout, &loop, [&]() {
        if (!m_WaitingForProfile || !m_Elevation.acceptsRequests() || elapsed.elapsed() >= m_ProfileWaitLimitMs)
            loop.quit();
    });
    connect(&m_Elevation, &ZMapQuestElevation::ProfileReady, &loop, &QEventLoop::quit);
    if (m_WaitingForProfile) {
        poll.start();
        // User input is excluded, so the dialog cannot be used while the local loop waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A wait that ended without an answer is finished here with an empty answer. That stores the
    // no-value profile and clears the flag.
    if (m_WaitingForProfile)
        GSProfileReady(id, QList<ZPoint2D>());
    XUtility::restoreCursor(cursor);
}

void XSectionViewerDialog::GSProfileReady(QString m_id, QList<ZPoint2D> profile)
{
    ZStationData* data = collection();
    if (CrossSectionBaseline* baseline = data ? data->findBaseline(m_id) : nullptr) {
        // An empty answer becomes the no-value profile. An answer of the same length as the vertex
        // list takes the vertices' distances. Any other length is stored as received.
        if (profile.isEmpty()) {
            profile = xsectionNoValueProfile(baseline);
        } else if (profile.size() == baseline->m_VertexDistances.size()) {
            // Point i belongs to vertex i: it takes the vertex's distance.
            for (int i = 0; i < profile.size(); ++i)
                profile[i].x = baseline->m_VertexDistances.at(i);
        }
        baseline->m_GroundProfile = profile;
        baseline->m_ProfileOutdated = false;
    }
    // The flag is cleared even when the baseline no longer exists, so a pending wait still ends.
    m_WaitingForProfile = false;
}
