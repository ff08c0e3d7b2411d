/*
 * Wraps a QCustomPlot as a time chart whose keys are seconds since the epoch, shown as dates.
 * Named line graphs and bars are kept in two maps by object name, alongside a threshold line with
 * a caption, a vertical marker line and a hover text giving the date and value under the mouse.
 * The ctGWQ and ctSWQ types also get a measurement-method combo box above the plot, whose choice
 * is emitted as a number. Selecting a plottable emits its name, and mouse presses and wheel turns
 * limit dragging and zooming to a selected axis. A TableViewDialog named after the chart type
 * shows the proxy model that SetModel hands over.
 */
#include "charts/XChart.h"

#include "app/GAppData.h"
#include "app/MapCursors.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "app/ZPoint2D.h"
#include "charts/TableViewDialog.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QSpacerItem>

#include <qcustomplot.h>

#include <cfloat>

namespace {
// Marks "no threshold": LoadMCL yields it when no lookup is set, and SetThresholdLine removes the
// line when given it.
constexpr double NoThreshold = -999999.0;
// Below a visible span of five days the hover text shows hours and minutes.
constexpr double HoverTimeSpan = 432000.0;

// Takes the ChartType enumerator's key name from Qt's meta-object data, so the data table's
// settings are kept per chart type.
QString chartTypeName(XEnum::ChartType type)
{
    const QMetaObject& meta = XEnum::staticMetaObject;
    const QMetaEnum types = meta.enumerator(meta.indexOfEnumerator("ChartType"));
    return QString::fromLatin1(types.valueToKey(type));
}

// QCustomPlot takes keys and values as two parallel vectors; both are reserved to the point count
// before they are filled.
void splitPoints(const QList<ZPoint2D>& points, QVector<double>* keys, QVector<double>* values)
{
    keys->reserve(points.size());
    values->reserve(points.size());
    for (const ZPoint2D& point : points) {
        keys->append(point.x);
        values->append(point.y);
    }
}

QCPDataSelection wholeSelection(QCPAbstractPlottable* plottable, bool selected)
{
    if (!selected)
        return QCPDataSelection();
    // The range 0 to dataCount covers every data point, so the plottable reads as wholly selected;
    // false gives an empty selection.
    return QCPDataSelection(QCPDataRange(0, plottable->interface1D()->dataCount()));
}
} // namespace

XChart::XChart(QWidget* parent, XEnum::ChartType type, const QMap<QString, QString>& measurementMethods)
    : QWidget(parent)
    , m_Type(type)
    , m_MeasurementMethods(measurementMethods)
    , m_ThresholdLookup(&XUtility::getWQStandardThreshold)
{
    SetupChart();
    m_Plot->setCursor(Qt::CrossCursor);
    connect(m_Plot, &QCustomPlot::mousePress, this, &XChart::mousePress);
    connect(m_Plot, &QCustomPlot::mouseWheel, this, &XChart::mouseWheel);
    connect(m_Plot, &QCustomPlot::mouseMove, this, &XChart::mouseMove);
    connect(m_Plot, &QCustomPlot::mouseRelease, this, &XChart::mouseRelease);
    // Every change of the x range, whether from dragging, zooming, SetXRange or a synced chart, is
    // drawn at once.
    connect(m_Plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), m_Plot,
        [this] { m_Plot->replot(); });
}

XChart::~XChart()
{
    // Items the dashboards added and the chart's own go with the plot's item
    // list. The plot is deleted here rather than with the other children, so
    // that nothing it emits while it goes reaches a chart that is half gone.
    // The pointer goes first: a plot under the mouse sends its parent a leave
    // event while it is destroyed, and the chart must not touch it then.
    QCustomPlot* plot = m_Plot;
    m_Plot = nullptr;
    plot->clearItems();
    delete plot;
}

void XChart::SetupChart()
{
    cbMeasurementMethod = nullptr;
    Layout = new QGridLayout(this);
    Layout->setObjectName(QStringLiteral("Layout"));
    Layout->setSpacing(0);
    Layout->setContentsMargins(0, 0, 0, 0);

    Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameShape(QFrame::StyledPanel);
    Frame->setFrameShadow(QFrame::Plain);
    Layout->addWidget(Frame, 0, 0);
    FrameLayout = new QGridLayout(Frame);
    FrameLayout->setObjectName(QStringLiteral("FrameLayout"));
    FrameLayout->setSpacing(0);
    FrameLayout->setContentsMargins(0, 0, 0, 0);

    int plotRow = 0;
    // Only these two types get the method row; the plot then moves down to row 1 of the frame.
    if (m_Type == XEnum::ctGWQ || m_Type == XEnum::ctSWQ) {
        auto* methodRow = new QHBoxLayout();
        methodRow->setObjectName(QStringLiteral("hboxLayout1"));
        methodRow->setSpacing(6);
        methodRow->setContentsMargins(2, 2, 2, 2);
        auto* label = new QLabel(tr("   Measurement Method:"), Frame);
        label->setObjectName(QStringLiteral("labelMeasurementMethod"));
        methodRow->addWidget(label);
        cbMeasurementMethod = new QComboBox(Frame);
        cbMeasurementMethod->setObjectName(QStringLiteral("cbMeasurementMethod"));
        // Each item shows a map value and carries its key as data; QMap iterates in key order, so
        // the items are sorted by key, not by text.
        for (auto it = m_MeasurementMethods.cbegin(); it != m_MeasurementMethods.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
        // Connected after filling, so the first addItem, which makes index 0 current, emits no
        // MeasurementMethodChangedSignal during construction.
        connect(cbMeasurementMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &XChart::MeasurementMethodChangedSlot);
        methodRow->addWidget(cbMeasurementMethod);
        methodRow->addItem(new QSpacerItem(235, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
        FrameLayout->addLayout(methodRow, 0, 0);
        plotRow = 1;
    }

    m_Plot = new QCustomPlot(Frame);
    m_Plot->setObjectName(QStringLiteral("XQCustomPlot"));
    m_Plot->setMinimumSize(0, 120);
    m_Plot->setBaseSize(0, 120);
    FrameLayout->addWidget(m_Plot, plotRow, 0);
    m_Plot->setNotAntialiasedElements(QCP::aeAll);
    m_Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables | QCP::iSelectAxes);
    m_Plot->setPlottingHint(QCP::phFastPolylines, true);
    QSharedPointer<QCPAxisTickerDateTime> dateTicker(new QCPAxisTickerDateTime);
    dateTicker->setDateTimeFormat(QStringLiteral("MM/dd/yyyy"));
    m_Plot->xAxis->setTicker(dateTicker);
    // Only the axis line is selectable, not its labels, and the selected part is what
    // dragZoomOrientations tests.
    m_Plot->xAxis->setSelectableParts(QCPAxis::spAxis);
    m_Plot->yAxis->setSelectableParts(QCPAxis::spAxis);

    m_DataTable = new TableViewDialog(this, chartTypeName(m_Type));
    m_DataTable->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void XChart::SetThresholdLookup(const ThresholdLookup& lookup)
{
    m_ThresholdLookup = lookup;
}

void XChart::SetModel(QAbstractItemModel* model, QSortFilterProxyModel* proxy)
{
    // The chart takes both models as children, so they are deleted with it, and the proxy reads
    // from the model.
    m_Model = model;
    m_ProxyModel = proxy;
    if (m_Model)
        m_Model->setParent(this);
    if (m_ProxyModel) {
        m_ProxyModel->setParent(this);
        m_ProxyModel->setSourceModel(m_Model);
    }
}

void XChart::HideDataColumns(const QList<int>& columns)
{
    if (!m_DataTable || !m_DataTable->tableView)
        return;
    for (int column : columns)
        m_DataTable->tableView->hideColumn(column);
}

void XChart::ShowDataTable(const QList<int>& hiddenColumns)
{
    if (!m_DataTable || !m_DataTable->tableView || !m_ProxyModel)
        return;
    // Model, header state and hidden columns are set only while the table does not already show
    // the proxy. The header is restored again after SetModel because the stored layout needs the
    // model's columns. Columns are hidden after that, so a restored state cannot show them again.
    if (m_DataTable->tableView->model() != m_ProxyModel) {
        m_DataTable->SetModel(m_ProxyModel);
        m_DataTable->RestoreHeaderState();
        HideDataColumns(hiddenColumns);
    }
    m_DataTable->show();
}

void XChart::SetDataTableLabel(const QString& text)
{
    if (m_DataTable)
        m_DataTable->label->setText(text);
}

void XChart::SetXAxisLabel(const QString& label)
{
    m_Plot->xAxis->setLabel(label);
}

void XChart::SetYAxisLabel(const QString& label)
{
    m_Plot->yAxis->setLabel(label);
}

void XChart::ShowXTickLabels(bool show)
{
    m_Plot->xAxis->setTickLabels(show);
}

void XChart::ShowYTickLabels(bool show)
{
    m_Plot->yAxis->setTickLabels(show);
}

void XChart::SetXRange(double lower, double upper)
{
    m_Plot->xAxis->setRange(lower, upper);
}

void XChart::SetYRange(double lower, double upper)
{
    m_Plot->yAxis->setRange(lower, upper);
}

void XChart::LoadMCL()
{
    // The analyte ID string goes through toInt, so a non-numeric ID gives 0.
    m_MCL = m_ThresholdLookup ? m_ThresholdLookup(m_AnalyteID.toInt(), g_Preferences.WQStandardID) : NoThreshold;
}

void XChart::SetThresholdLine(double value, const QString& caption)
{
    // An empty caption or NoThreshold removes both items instead of drawing them.
    if (caption.isEmpty() || value == NoThreshold) {
        if (m_ThresholdLine)
            m_Plot->removeItem(m_ThresholdLine);
        if (m_ThresholdCaption)
            m_Plot->removeItem(m_ThresholdCaption);
        m_Plot->replot();
        return;
    }
    // The caption anchor is in pixels: 10 right of the axis rect's left margin and 2 above the
    // threshold's pixel row. It is fixed at this call, so it does not follow later zooming or
    // dragging.
    const double anchorX = m_Plot->axisRect()->margins().left() + 10;
    const double anchorY = m_Plot->yAxis->coordToPixel(value) - 2;

    if (!m_ThresholdLine) {
        m_ThresholdLine = new QCPItemStraightLine(m_Plot);
        m_ThresholdLine->setSelectable(false);
    }
    // A straight line item runs through its two points and beyond, so only their shared value
    // matters; it is drawn across the whole axis rect.
    m_ThresholdLine->point1->setCoords(-8.64e8, value);
    m_ThresholdLine->point2->setCoords(8.64e8, value);

    if (!m_ThresholdCaption) {
        m_ThresholdCaption = new QCPItemText(m_Plot);
        m_ThresholdCaption->setSelectable(false);
        QFont captionFont = font();
        captionFont.setPointSize(10);
        captionFont.setItalic(true);
        m_ThresholdCaption->setFont(captionFont);
    }
    m_ThresholdCaption->setText(caption);
    // Bottom-left alignment puts the caption's lower left corner at the anchor, just above the
    // line.
    m_ThresholdCaption->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_ThresholdCaption->position->setType(QCPItemPosition::ptAbsolute);
    m_ThresholdCaption->position->setCoords(anchorX, anchorY);
    m_Plot->replot();
}

QCPGraph* XChart::AddGraph(const QString& name, const QString& legendName, const QList<ZPoint2D>& points,
    const QColor& color, int scatterShape)
{
    // A duplicate name or no points gives nullptr and adds nothing; name is the map key and object
    // name, while legendName is the legend text.
    if (m_Graphs.contains(name) || points.isEmpty())
        return nullptr;
    QCPGraph* graph = m_Plot->addGraph();
    if (!graph)
        return nullptr;
    QVector<double> keys;
    QVector<double> values;
    splitPoints(points, &keys, &values);

    graph->setName(legendName);
    graph->setObjectName(name);
    graph->setData(keys, values);
    graph->setPen(QPen(color, 1.0));
    // A selected graph keeps its colour, drawn with a pen twice as wide.
    graph->selectionDecorator()->setPen(QPen(color, 2.0));
    graph->setLineStyle(QCPGraph::lsLine);
    // scatterShape is cast straight to QCPScatterStyle::ScatterShape, so callers pass that enum's
    // values; the markers are 6 pixels.
    graph->setScatterStyle(QCPScatterStyle(static_cast<QCPScatterStyle::ScatterShape>(scatterShape), 6));

    m_Graphs.insert(name, graph);
    connect(graph, qOverload<bool>(&QCPAbstractPlottable::selectionChanged), this, &XChart::graphSelected);
    return graph;
}

QCPGraph* XChart::GetGraph(const QString& name)
{
    return m_Graphs.value(name, nullptr);
}

void XChart::RemoveGraph(const QString& name)
{
    QCPGraph* graph = m_Graphs.take(name);
    if (!graph)
        return;
    // Cleared first so that no member keeps the graph that removePlottable deletes.
    if (m_CurrentGraph == graph)
        m_CurrentGraph = nullptr;
    m_Plot->removePlottable(graph);
}

void XChart::RemoveGraph(QCPGraph* graph)
{
    // Goes by the object name, so a graph that is not in m_Graphs under that name is left alone.
    if (graph)
        RemoveGraph(graph->objectName());
}

void XChart::SelectGraph(const QString& name)
{
    // An unknown name changes nothing, not even the current selection.
    if (!m_Graphs.contains(name))
        return;
    // The named graph is wholly selected and every other graph deselected; then the plot is
    // redrawn.
    for (QCPGraph* graph : qAsConst(m_Graphs))
        graph->setSelection(wholeSelection(graph, graph->objectName() == name));
    m_Plot->replot();
}

void XChart::DeselectAllGraphs()
{
    for (QCPGraph* graph : qAsConst(m_Graphs))
        graph->setSelection(QCPDataSelection());
    m_Plot->replot();
}

QMap<QString, QCPGraph*> XChart::GetGraphMap()
{
    // Returns a copy of the map; the graphs in it still belong to the plot.
    return m_Graphs;
}

QMap<QString, QCPBars*> XChart::GetBarsMap()
{
    return m_Bars;
}

QCPBars* XChart::AddBars(const QString& name, const QString& legendName, const QStringList& stackOrder, int index,
    const QList<ZPoint2D>& points, const QColor& color, double width)
{
    if (m_Bars.contains(name) || points.isEmpty())
        return nullptr;
    QVector<double> keys;
    QVector<double> values;
    splitPoints(points, &keys, &values);

    QColor fill = color;
    // Alpha 225 lets the fill show a little of what lies behind it; selected bars turn opaque with
    // a black outline.
    fill.setAlpha(225);
    QColor selectedFill = color;
    selectedFill.setAlpha(255);
    auto* bars = new QCPBars(m_Plot->xAxis, m_Plot->yAxis);
    bars->setName(legendName);
    bars->setObjectName(name);
    bars->setData(keys, values);
    bars->setBrush(QBrush(fill, Qt::SolidPattern));
    bars->setPen(QPen(color, 1));
    bars->setWidth(width);
    bars->selectionDecorator()->setBrush(QBrush(selectedFill, Qt::SolidPattern));
    bars->selectionDecorator()->setPen(QPen(Qt::black, 1));

    // The first bars added are not stacked. Later bars are stacked by their place in stackOrder:
    // the nearest existing bars after index go beneath them, and failing that the nearest before
    // index go above. With stackOrder {A, B, C} and B at index 1, B sits on C when C exists, else
    // under A.
    if (!m_Bars.isEmpty()) {
        bool stacked = false;
        // An index of -1 starts this loop at 0, so bars not in stackOrder sit on the first
        // existing entry; the second loop then starts below 0 and does nothing.
        for (int j = qMax(index + 1, 0); j < stackOrder.size() && !stacked; ++j) {
            if (QCPBars* below = GetBars(stackOrder.at(j))) {
                bars->moveAbove(below);
                stacked = true;
            }
        }
        for (int j = qMin(index - 1, stackOrder.size() - 1); j >= 0 && !stacked; --j) {
            if (QCPBars* above = GetBars(stackOrder.at(j))) {
                bars->moveBelow(above);
                stacked = true;
            }
        }
    }

    m_Bars.insert(name, bars);
    connect(bars, qOverload<bool>(&QCPAbstractPlottable::selectionChanged), this, &XChart::barSelected);
    return bars;
}

QCPBars* XChart::GetBars(const QString& name)
{
    return m_Bars.value(name, nullptr);
}

void XChart::RemoveBars(const QString& name)
{
    QCPBars* bars = m_Bars.take(name);
    if (!bars)
        return;
    // Cleared before removePlottable deletes the bars.
    if (m_CurrentBars == bars)
        m_CurrentBars = nullptr;
    m_Plot->removePlottable(bars);
}

void XChart::RemoveBars(QCPBars* bars)
{
    if (bars)
        RemoveBars(bars->objectName());
}

void XChart::SelectBars(const QString& name)
{
    if (!m_Bars.contains(name))
        return;
    for (QCPBars* bars : qAsConst(m_Bars))
        bars->setSelection(wholeSelection(bars, bars->objectName() == name));
    m_Plot->replot();
}

void XChart::DeselectAllBars()
{
    for (QCPBars* bars : qAsConst(m_Bars))
        bars->setSelection(QCPDataSelection());
    m_Plot->replot();
}

void XChart::SyncXRange(XChart* other)
{
    // Works one way only: this chart's x range changes drive the other's, not back, so call it on
    // both charts to tie them together. UnsyncXRange removes this same connection.
    if (other)
        connect(m_Plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), other->m_Plot->xAxis,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
}

void XChart::UnsyncXRange(XChart* other)
{
    if (other)
        disconnect(m_Plot->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), other->m_Plot->xAxis,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
}

void XChart::RescaleXAxis()
{
    // No effect: the dashboards set both ranges themselves (from
    // GetDataBounds and the saved layout) around this call.
}

QRectF XChart::GetDataBounds()
{
    // Each bound starts at the opposite extreme, so with no graphs or bars the result keeps
    // DBL_MAX and -DBL_MAX.
    double minKey = DBL_MAX;
    double maxKey = -DBL_MAX;
    double minValue = DBL_MAX;
    double maxValue = -DBL_MAX;
    auto widen = [&](const QCPAbstractPlottable* plottable) {
        bool found = false;
        // A plottable without data leaves found false and widens nothing.
        const QCPRange values = plottable->getValueRange(found, QCP::sdBoth);
        if (found) {
            minValue = qMin(minValue, values.lower);
            maxValue = qMax(maxValue, values.upper);
        }
        found = false;
        const QCPRange keys = plottable->getKeyRange(found, QCP::sdBoth);
        if (found) {
            minKey = qMin(minKey, keys.lower);
            maxKey = qMax(maxKey, keys.upper);
        }
    };
    for (const QCPBars* bars : qAsConst(m_Bars))
        widen(bars);
    for (const QCPGraph* graph : qAsConst(m_Graphs))
        widen(graph);
    // left is the smallest key and right the largest, but bottom is the smallest value and top the
    // largest, so height() is zero or negative.
    QRectF bounds;
    bounds.setBottomLeft(QPointF(minKey, minValue));
    bounds.setTopRight(QPointF(maxKey, maxValue));
    return bounds;
}

QString XChart::GetMeasurementMethodID() const
{
    // A chart without the combo box, or an empty box, gives "0".
    if (!cbMeasurementMethod)
        return QStringLiteral("0");
    const QVariant method = cbMeasurementMethod->currentData(Qt::UserRole);
    return method.isValid() ? method.toString() : QStringLiteral("0");
}

QString XChart::GetParameter() const
{
    return m_AnalyteID;
}

Qt::Orientations XChart::dragZoomOrientations() const
{
    // A selected x axis limits dragging and zooming to horizontal, else a selected y axis limits
    // them to vertical; with neither, both directions move. The x axis wins when both are
    // selected.
    if (m_Plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return m_Plot->xAxis->orientation();
    if (m_Plot->yAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return m_Plot->yAxis->orientation();
    return Qt::Horizontal | Qt::Vertical;
}

void XChart::mousePress()
{
    // Set on press so that the drag which follows uses the axis selection as it stands now.
    m_Plot->axisRect()->setRangeDrag(dragZoomOrientations());
}

void XChart::mouseWheel()
{
    m_Plot->axisRect()->setRangeZoom(dragZoomOrientations());
}

void XChart::mouseRelease(QMouseEvent*)
{
    // Puts back the cross cursor that mouseMove swapped for the grab cursor while the left button
    // was down.
    m_Plot->setCursor(Qt::CrossCursor);
}

void XChart::mouseMove(QMouseEvent* event)
{
    // The cursor is set only when its shape differs, so a held drag does not set it again on every
    // move.
    if ((event->buttons() & Qt::LeftButton) && g_AppData && g_AppData->m_Cursors
        && m_Plot->cursor().shape() != g_AppData->m_Cursors->cursor(MapCursors::GrabOn)->shape())
        m_Plot->setCursor(*g_AppData->m_Cursors->cursor(MapCursors::GrabOn));

    if (!m_HoverText) {
        m_HoverText = new QCPItemText(m_Plot);
        m_HoverText->setSelectable(false);
    }
    // Keys are seconds since the epoch, hence the factor 1000 for fromMSecsSinceEpoch.
    const double key = m_Plot->xAxis->pixelToCoord(event->pos().x());
    const double value = m_Plot->yAxis->pixelToCoord(event->pos().y());
    // The visible key span is in seconds; a span of 3 days shows hours and minutes too.
    const QString format = m_Plot->xAxis->range().size() < HoverTimeSpan ? QStringLiteral("MM/dd/yyyy hh:mm")
                                                                          : QStringLiteral("MM/dd/yyyy");
    const QString date = m_Plot->locale().toString(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(key * 1000.0)), format);
    const QString text = QStringLiteral("%1, %2").arg(date, QString::number(value, 'g', 6));

    QFont textFont = font();
    textFont.setPointSize(10);
    m_HoverText->setText(text);
    m_HoverText->setPen(Qt::NoPen);
    m_HoverText->setFont(textFont);
    m_HoverText->position->setType(QCPItemPosition::ptAbsolute);

    const QRect textRect = QFontMetrics(textFont).boundingRect(text);
    const QRect area = m_Plot->xAxis->axisRect()->rect();
    const int x = event->pos().x();
    const int y = event->pos().y();
    // The text goes right of the cursor when it fits before the axis rect's right edge, and is
    // otherwise right-aligned on that edge. With the rect ending at 450, x = 400 and text 80 wide,
    // 480 > 450, so the text ends at 450.
    int anchorX = area.right();
    Qt::Alignment alignment = Qt::AlignRight;
    if (x + textRect.width() <= area.right()) {
        // A cursor left of the rect puts the text at the rect's left edge.
        anchorX = x >= area.left() ? x + 3 : area.left();
        alignment = Qt::AlignLeft;
    }
    int anchorY = area.bottom();
    // Vertically the text sits 3 pixels above the cursor. Below the rect it rests on the rect's
    // bottom, and where it would pass the top it hangs from the top edge.
    if (y > area.bottom()) {
        alignment |= Qt::AlignBottom;
    } else if (y - textRect.height() < area.top()) {
        anchorY = area.top();
        alignment |= Qt::AlignTop;
    } else {
        anchorY = y - 3;
        alignment |= Qt::AlignBottom;
    }
    m_HoverText->position->setCoords(anchorX, anchorY);
    m_HoverText->setPositionAlignment(alignment);
    m_Plot->replot();
}

void XChart::MoveVerticalLine(QMouseEvent* event)
{
    const double key = m_Plot->xAxis->pixelToCoord(event->pos().x());
    const double value = m_Plot->yAxis->pixelToCoord(event->pos().y());
    if (!m_VerticalLine) {
        m_VerticalLine = new QCPItemStraightLine(m_Plot);
        m_VerticalLine->setSelectable(false);
        m_VerticalLine->setPen(QPen(QColor(255, 0, 0, 120)));
    }
    // A straight line through two points with the same key is vertical and spans the whole plot
    // height; the 10000 either way only keeps the points apart.
    m_VerticalLine->point1->setCoords(key, value - 10000);
    m_VerticalLine->point2->setCoords(key, value + 10000);
    m_VerticalLine->setSelectable(false);
    m_Plot->replot();
}

void XChart::RemoveVerticalLine()
{
    if (m_VerticalLine)
        m_Plot->removeItem(m_VerticalLine);
    m_Plot->replot();
}

void XChart::graphSelected()
{
    // QMap iterates in key order, so when several graphs are selected the first name in that order
    // is emitted. A deselection that leaves none selected emits nothing.
    for (auto it = m_Graphs.cbegin(); it != m_Graphs.cend(); ++it) {
        if (it.value()->selected()) {
            emit GraphSelected(it.value()->objectName());
            return;
        }
    }
}

void XChart::barSelected()
{
    // Same rule as graphSelected, applied to the bars.
    for (auto it = m_Bars.cbegin(); it != m_Bars.cend(); ++it) {
        if (it.value()->selected()) {
            emit BarSelected(it.value()->objectName());
            return;
        }
    }
}

void XChart::MeasurementMethodChangedSlot(int index)
{
    if (!cbMeasurementMethod)
        return;
    // The item data is the map key added in SetupChart; toInt turns a non-numeric key into 0.
    const QVariant method = cbMeasurementMethod->itemData(index, Qt::UserRole);
    if (method.isValid())
        emit MeasurementMethodChangedSignal(this, method.toInt());
}

void XChart::leaveEvent(QEvent* event)
{
    // During destruction only the base handler runs.
    if (!m_Plot) {
        QWidget::leaveEvent(event);
        return;
    }
    if (m_HoverText)
        m_Plot->removeItem(m_HoverText);
    m_Plot->replot();
    // MouseLeft is emitted after the hover text is gone and the plot redrawn.
    emit MouseLeft();
    QWidget::leaveEvent(event);
}

void XChart::resizeEvent(QResizeEvent*)
{
    // Only the signal is emitted; the base QWidget handler is not called.
    emit ResizedSignal();
}
