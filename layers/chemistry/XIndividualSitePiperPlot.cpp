// The single-site Piper plot of a Piper-layer site: symbols by the control
// table, legend by the sample settings, title, pick of a sample row.
#include "layers/chemistry/XIndividualSitePiperPlot.h"

#include "app/XUtility.h"
#include "charts/PiperOptions.h"
#include "charts/PiperSampleSetting.h"
#include "charts/XColorPicker.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "platform/QtColorPicker.h"

#include <QPainter>
#include <QTableWidget>

XIndividualSitePiperPlot::XIndividualSitePiperPlot(QWidget* parent, XPiperItem* item)
    : XPiperPlotWidget(parent)
    , m_Item(item)
{
}

const PiperOptions* XIndividualSitePiperPlot::plotOptions() const
{
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_SingleSiteOptions : nullptr;
}

void XIndividualSitePiperPlot::drawDiagram(QPainter& painter)
{
    DrawFrame(painter);
    DrawSamples(painter);
    DrawLegend(painter);
}

void XIndividualSitePiperPlot::DrawFrame(QPainter& painter)
{
    if (const PiperOptions* options = plotOptions())
        PiperDrawing::drawFrame(painter, *options, titleLines());
}

void XIndividualSitePiperPlot::DrawSamples(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    if (!options || !m_Model || m_Model->rowCount() == 0)
        return;
    // The device scale is truncated to int for the first pass's pen width, so a scale of 2.7 draws
    // with width 2.
    const float scale = PiperGeometry::scale(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    // drawnRowCount is virtual and may differ from the model's row count; controlRow returns false
    // past the control table's end, so such rows are skipped.
    const int rows = drawnRowCount();
    ControlRow control;
    for (int row = 0; row < rows; ++row) {
        // First pass: fill and outline both take the row's control colour, one symbol per shown
        // row.
        if (controlRow(row, &control) && control.shown)
            DrawSample(painter, row, control.color, control.color, control.kind, static_cast<int>(scale));
    }
    // The highlight pen is the options' outline width times the scale, truncated; width 3 at scale
    // 1.5 gives 4.
    const int highlightWidth = static_cast<int>(options->m_HighlightOutlineWidth * scale);
    for (int row = 0; row < rows; ++row) {
        // Second pass redraws only highlighted rows on top of the first, so their wider outline
        // covers the earlier symbol.
        if (!controlRow(row, &control) || !control.shown || !control.highlighted)
            continue;
        // Without a highlight width every kind keeps its own colour as outline.
        const bool highlightColour = options->m_HighlightOutlineWidth != 0 && PiperGeometry::isFilledKind(control.kind);
        // Filled kinds take the options' highlight colour as outline around their own fill; other
        // kinds redraw in their control colour at the wider pen.
        DrawSample(painter, row, control.color, highlightColour ? options->m_HighlightOutlineColor : control.color,
            control.kind, highlightWidth);
    }
}

void XIndividualSitePiperPlot::DrawSample(QPainter& painter, int row, const QColor& fill, const QColor& outline,
    int kind, int penWidth)
{
    const PiperOptions* options = plotOptions();
    PiperGeometry::Points points;
    // Rows outside the model, or whose ions do not project onto the diagram, draw nothing; model
    // row and control-table row share the same index.
    if (!options || !m_Model || row < 0 || row >= m_Model->rowCount() || !PiperGeometry::project(rowIons(row), &points))
        return;
    PiperDrawing::ViewScope view(painter);
    PiperDrawing::drawSymbol(painter, points, fill, outline, PiperGeometry::symbolSize(*options), penWidth, kind);
}

void XIndividualSitePiperPlot::DrawLegend(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    QMap<QString, PiperSampleSetting>* settings = sampleSettings();
    // The legend needs the model and a non-empty control table, although its rows are built from
    // the sample settings, not from the control cells.
    if (!options || !settings || !m_Model || m_Model->rowCount() == 0 || !m_ControlTable
        || m_ControlTable->rowCount() == 0)
        return;
    // m_Rows survives between paints, so it is emptied first to keep the previous paint's rows
    // out.
    m_Rows.clear();
    for (int row = 0; row < m_Model->rowCount(); ++row) {
        const QString id = rowSampleID(row);
        // The lookup gives a sample without a setting its default one.
        const PiperSampleSetting& setting = (*settings)[id];
        // Legend visibility goes by the sample setting, while the symbols pass goes by the control
        // table's On cell.
        if (setting.m_Shown == 0)
            continue;
        PiperDrawing::LegendRow legendRow;
        legendRow.color = setting.m_Color;
        legendRow.kind = setting.m_SymbolKind;
        legendRow.highlighted = setting.m_Highlighted != 0;
        // Text columns in the order of legendLayout's titles: sample ID, date, comment.
        legendRow.texts[0] = id;
        legendRow.texts[1] = rowDate(row);
        legendRow.texts[2] = setting.m_Comment;
        m_Rows.push_back(legendRow);
    }
    PiperDrawing::drawLegend(painter, *options, m_Rows, legendLayout());
}

void XIndividualSitePiperPlot::DrawPickedSample(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    // Cleared before any check so that a failed or empty pick leaves releasedID empty.
    m_PickedSampleID.clear();
    if (!options || !m_Model)
        return;
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    // The mouse position is mapped from device pixels into diagram coordinates, using the whole
    // paint device as the frame.
    PiperGeometry::NearestSearch search(PiperGeometry::toDiagram(device, QPoint(m_MouseX, m_MouseY)));
    PiperGeometry::Points points;
    ControlRow control;
    int pickedRow = -1;
    // Only rows shown in the control table and projecting onto the diagram are offered; pickedRow
    // keeps the last row whose offer returned true.
    for (int row = 0; row < m_Model->rowCount(); ++row) {
        if (controlRow(row, &control) && control.shown && PiperGeometry::project(rowIons(row), &points)
            && search.offer(points))
            pickedRow = row;
    }
    if (!search.found())
        return;
    m_PickedSampleID = rowSampleID(pickedRow);

    const PiperGeometry::Ions mg = rowIons(pickedRow);
    // Reprojected because points still holds the last row offered in the loop, not necessarily the
    // picked one.
    PiperGeometry::project(mg, &points);
    QStringList lines { QStringLiteral("Sample ID = ") + m_PickedSampleID,
        QStringLiteral("Date = ") + rowDate(pickedRow), PiperDrawing::alkalinityLine(mg) };
    lines << PiperDrawing::elementLines(mg, 6);
    PiperDrawing::drawPickFeedback(painter, points, search.field(), PiperGeometry::symbolSize(*options), lines, 3);
}

QString XIndividualSitePiperPlot::releasedID() const
{
    return m_PickedSampleID;
}

QMap<QString, PiperSampleSetting>* XIndividualSitePiperPlot::sampleSettings() const
{
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_SampleSettings : nullptr;
}

QStringList XIndividualSitePiperPlot::titleLines() const
{
    if (!m_Item || !m_Item->m_PiperData)
        return {};
    // A site the layer does not hold reads as a default record: a well.
    const auto site = m_Item->m_PiperData->m_Sites.constFind(m_SiteID);
    const int kind = site != m_Item->m_PiperData->m_Sites.constEnd() ? site->m_Kind : 0;
    // Kind 0 titles as a well, kind 1 as a station, any other kind gets no title; mid(1) drops the
    // ID's first character.
    if (kind == 0)
        return { QStringLiteral("Well ID = ") + m_SiteID.mid(1) };
    if (kind == 1)
        return { QStringLiteral("Station ID = ") + m_SiteID.mid(1) };
    return {};
}

int XIndividualSitePiperPlot::drawnRowCount() const
{
    // The base visits every model row; with no model it visits none.
    return m_Model ? m_Model->rowCount() : 0;
}

PiperDrawing::LegendLayout XIndividualSitePiperPlot::legendLayout() const
{
    PiperDrawing::LegendLayout layout;
    layout.titles[0] = QStringLiteral("SampleID");
    layout.titles[1] = QStringLiteral("Date");
    layout.titles[2] = QStringLiteral("Comments");
    // Column positions handed to PiperDrawing as given; collectionLegendLayout moves both 25 to
    // the left.
    layout.second = 1000;
    layout.thirdAfterSecond = 1200;
    layout.headerFont = PiperDrawing::boldPixelFont(30);
    return layout;
}

PiperDrawing::LegendLayout XIndividualSitePiperPlot::collectionLegendLayout() const
{
    // The qualified call takes this class's layout even when legendLayout is overridden, so a
    // subclass override can start from it without recursing.
    PiperDrawing::LegendLayout layout = XIndividualSitePiperPlot::legendLayout();
    layout.second = 975;
    layout.thirdAfterSecond = 1175;
    return layout;
}

bool XIndividualSitePiperPlot::controlRow(int row, ControlRow* control) const
{
    // Rows at or past the control table's end report no control, so their samples are neither
    // drawn nor picked.
    if (!m_ControlTable || row >= m_ControlTable->rowCount())
        return false;
    const QTableWidgetItem* shown = m_ControlTable->item(row, ShownColumn);
    // The colour cell is a cell widget, not an item; a row whose cell holds another widget type
    // counts as lacking it.
    const auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn));
    if (!shown || !picker)
        return false;
    const QTableWidgetItem* highlighted = m_ControlTable->item(row, HighlightedColumn);
    const QTableWidgetItem* kind = m_ControlTable->item(row, KindColumn);
    control->shown = shown->data(Qt::EditRole).toInt() != 0;
    // A missing highlight cell reads as not highlighted; a missing kind cell gives kind -1.
    control->highlighted = highlighted && highlighted->data(Qt::EditRole).toInt() != 0;
    control->color = picker->m_Picker->currentColor();
    control->kind = kind ? kind->data(Qt::EditRole).toInt() : -1;
    return true;
}

PiperGeometry::Ions XIndividualSitePiperPlot::rowIons(int row) const
{
    const auto value = [this, row](int column) {
        // No bounds check here; every caller shown keeps row below the model's rowCount.
        return m_Model->m_Cells.at(m_Model->cellIndex(row, column)).toDouble();
    };
    PiperGeometry::Ions ions;
    // The alkalinity field is read from the CaCO3 column.
    ions.alkalinity = value(GWPiperModel::CaCO3Column);
    ions.co3 = value(GWPiperModel::CO3Column);
    ions.hco3 = value(GWPiperModel::HCO3Column);
    ions.so4 = value(GWPiperModel::SO4Column);
    ions.cl = value(GWPiperModel::ClColumn);
    ions.ca = value(GWPiperModel::CaColumn);
    ions.mg = value(GWPiperModel::MgColumn);
    ions.na = value(GWPiperModel::NaColumn);
    ions.k = value(GWPiperModel::KColumn);
    return ions;
}

QString XIndividualSitePiperPlot::rowSampleID(int row) const
{
    return m_Model->m_Cells.at(m_Model->cellIndex(row, GWPiperModel::SampleIdColumn)).toString();
}

QString XIndividualSitePiperPlot::rowDate(int row) const
{
    // The cell holds milliseconds; dividing by 1000 gives the seconds secondsToDateTime takes,
    // e.g. 86400000 becomes 86400.
    const double milliseconds = m_Model->m_Cells.at(m_Model->cellIndex(row, GWPiperModel::DateTimeColumn)).toDouble();
    return XUtility::secondsToDateTime(milliseconds / 1000.0).toString(QStringLiteral("MM/dd/yyyy"));
}
