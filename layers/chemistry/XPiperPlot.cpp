// The multi-site Piper plot of a Piper layer: its symbols, legend and pick,
// read afresh from the layer's sites and the dialog's samples at each paint.
#include "layers/chemistry/XPiperPlot.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/PiperOptions.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <QPainter>

namespace {

// The application's current time period; null without one.
const ZTimePeriod* piperCurrentPeriod()
{
    return g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
}

bool piperSampleInPeriod(const SampleResultForPiperDiagram& sample, const ZTimePeriod& period)
{
    // Both ends of the period are inclusive, so a sample at exactly the start or end millisecond
    // counts.
    return sample.SampleDateTime >= period.m_StartMilliseconds && sample.SampleDateTime <= period.m_EndMilliseconds;
}

} // namespace

XPiperPlot::XPiperPlot(QWidget* parent, XPiperItem* item)
    : XPiperPlotWidget(parent)
    , m_Item(item)
{
}

void XPiperPlot::setSiteDataLookup(SiteDataLookup lookup)
{
    // The lookup supplies each site's samples. Until one is set, no site has samples, so no
    // symbols draw and no sample can be picked.
    m_SiteData = std::move(lookup);
}

const PiperOptions* XPiperPlot::plotOptions() const
{
    // The options are the layer's multi-site settings. They are null without an item or data, and
    // then every draw step skips.
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_MultiSiteOptions : nullptr;
}

void XPiperPlot::drawDiagram(QPainter& painter)
{
    // The frame is drawn first, the symbols over it, and the legend last.
    DrawFrame(painter);
    DrawSites(painter);
    DrawLegend(painter);
}

void XPiperPlot::DrawFrame(QPainter& painter)
{
    if (const PiperOptions* options = plotOptions())
        PiperDrawing::drawFrame(painter, *options);
}

void XPiperPlot::DrawSites(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    if (!options || collectionEmpty())
        return;
    const int size = PiperGeometry::symbolSize(*options);
    const float scale = PiperGeometry::scale(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    // The eligible list is rebuilt at each paint, so flag changes on the layer appear at the next
    // paint.
    eligibleSites(m_Sites);
    // The first pass draws every eligible site with pen width 0 and the outline in the site's own
    // colour.
    for (const Site& site : m_Sites)
        DrawSiteSamples(painter, site.id, site.color, site.color, size, 0, site.symbolKind);
    // The highlight width scales with the device. For example, a width of 3 at scale 1.5 gives
    // 4.5, truncated to 4.
    const int highlightWidth = static_cast<int>(options->m_HighlightOutlineWidth * scale);
    // The second pass draws the highlighted sites again, on top of all the others.
    for (const Site& site : m_Sites) {
        if (!site.highlighted)
            continue;
        // Filled symbols take the options' highlight colour as their outline; other kinds keep the
        // site colour.
        const QColor outline = PiperGeometry::isFilledKind(site.symbolKind) ? options->m_HighlightOutlineColor
                                                                            : site.color;
        DrawSiteSamples(painter, site.id, site.color, outline, size, highlightWidth, site.symbolKind);
    }
}

void XPiperPlot::DrawSiteSamples(QPainter& painter, const QString& siteID, const QColor& fill, const QColor& outline,
    int size, int penWidth, int kind)
{
    const ZTimePeriod* period = piperCurrentPeriod();
    // Without a current period no samples are looked up, so nothing is drawn for the site.
    const DBPiperDiagramData* data = period ? siteSamples(siteID) : nullptr;
    if (!data)
        return;
    PiperDrawing::ViewScope view(painter);
    PiperGeometry::Points points;
    for (const SampleResultForPiperDiagram& sample : data->m_Records) {
        // A sample draws only when it falls in the period and its ions project onto the diagram.
        if (piperSampleInPeriod(sample, *period) && PiperGeometry::project(PiperGeometry::ionsOf(sample), &points))
            PiperDrawing::drawSymbol(painter, points, fill, outline, size, penWidth, kind);
    }
}

void XPiperPlot::DrawLegend(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    if (!options)
        return;
    eligibleSites(m_Sites);
    // m_Rows is resized to the site count and every row is rewritten, so no row is left over from
    // a site that has dropped out.
    m_Rows.resize(m_Sites.size());
    for (size_t n = 0; n < m_Sites.size(); ++n) {
        const Site& site = m_Sites[n];
        PiperDrawing::LegendRow& row = m_Rows[n];
        row.color = site.color;
        row.kind = site.symbolKind;
        row.highlighted = site.highlighted;
        // The three texts fill the Site ID, Site Name and Comments columns set by legendLayout.
        row.texts[0] = site.id;
        row.texts[1] = site.name;
        row.texts[2] = site.comment;
    }
    PiperDrawing::drawLegend(painter, *options, m_Rows, legendLayout());
}

void XPiperPlot::DrawPickedSample(QPainter& painter)
{
    const PiperOptions* options = plotOptions();
    if (!options || collectionEmpty())
        return;
    // Once past the checks above, the id is cleared, so a missing period or a miss leaves it
    // empty.
    m_CurrentSiteID.clear();
    const ZTimePeriod* period = piperCurrentPeriod();
    if (!period)
        return;
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    // The mouse position is turned into diagram coordinates once, and each projected sample in the
    // period is offered to the search.
    PiperGeometry::NearestSearch search(PiperGeometry::toDiagram(device, QPoint(m_MouseX, m_MouseY)));
    const Site* pickedSite = nullptr;
    const SampleResultForPiperDiagram* pickedSample = nullptr;
    PiperGeometry::Points points;
    eligibleSites(m_Sites);
    for (const Site& site : m_Sites) {
        const DBPiperDiagramData* data = siteSamples(site.id);
        if (!data)
            continue;
        for (const SampleResultForPiperDiagram& sample : data->m_Records) {
            if (piperSampleInPeriod(sample, *period) && PiperGeometry::project(PiperGeometry::ionsOf(sample), &points)
                && search.offer(points)) {
                // When offer accepts a sample, the site and sample are remembered; the pair kept
                // is the last one accepted.
                pickedSite = &site;
                pickedSample = &sample;
            }
        }
    }
    // With no accepted sample the id stays empty and no feedback is drawn.
    if (!search.found())
        return;
    m_CurrentSiteID = pickedSite->id;

    const PiperGeometry::Ions mg = PiperGeometry::ionsOf(*pickedSample);
    // points now holds the last sample projected, which need not be the picked one, so the picked
    // sample is projected again.
    PiperGeometry::project(mg, &points);
    QStringList lines { idLine(*pickedSite), QStringLiteral("Sample ID = ") + QString::number(pickedSample->SampleID),
        QStringLiteral("Date = ")
            + XUtility::secondsToDateTime(pickedSample->SampleDateTime / 1000.0).toString(QStringLiteral("MM/dd/yyyy")),
        PiperDrawing::alkalinityLine(mg) };
    lines << PiperDrawing::elementLines(mg, 3);
    PiperDrawing::drawPickFeedback(painter, points, search.field(), PiperGeometry::symbolSize(*options), lines, 4);
}

QString XPiperPlot::releasedID() const
{
    // The site id of the last pick; it is empty when the last pick found nothing.
    return m_CurrentSiteID;
}

bool XPiperPlot::collectionEmpty() const
{
    // The collection is empty when there is no item, no data, or the data holds no site.
    return !m_Item || !m_Item->m_PiperData || m_Item->m_PiperData->m_Sites.isEmpty();
}

void XPiperPlot::eligibleSites(std::vector<Site>& sites) const
{
    sites.clear();
    if (collectionEmpty())
        return;
    for (const PiperSite& record : m_Item->m_PiperData->m_Sites) {
        // A site takes part only when it is selected, displayed and m_Shown, all three at once.
        if (!(record.m_Selected && record.m_Displayed && record.m_Shown))
            continue;
        sites.push_back(Site { record.m_ID, record.m_Name, record.m_Comment, record.m_SymbolColor,
            record.m_SymbolKind, record.m_Kind, record.m_Highlighted });
    }
}

const DBPiperDiagramData* XPiperPlot::siteSamples(const QString& siteID) const
{
    return m_SiteData ? m_SiteData(siteID) : nullptr;
}

QString XPiperPlot::idLine(const Site& site) const
{
    const QString prefix = site.kind == 0 ? QStringLiteral("Well ID = ")
        : site.kind == 1                  ? QStringLiteral("Station ID = ")
                                          : QString();
    // The first character of the id is dropped, so an id of X42 shows as 42. A kind other than 0
    // or 1 gets no prefix.
    return prefix + site.id.mid(1);
}

PiperDrawing::LegendLayout XPiperPlot::legendLayout() const
{
    PiperDrawing::LegendLayout layout;
    layout.titles[0] = QStringLiteral("Site ID");
    layout.titles[1] = QStringLiteral("Site Name");
    layout.titles[2] = QStringLiteral("Comments");
    layout.second = 1000;
    layout.thirdAfterSecond = 1200;
    layout.headerFont = PiperDrawing::baseFont();
    layout.headerFont.setBold(true);
    // The header font is the base font made bold.
    return layout;
}

// The same three-column legend, with the caller's first two titles, its own column positions and
// boldPixelFont(30) for the header.
PiperDrawing::LegendLayout XPiperPlot::collectionLegendLayout(const QString& idTitle, const QString& nameTitle)
{
    PiperDrawing::LegendLayout layout;
    layout.titles[0] = idTitle;
    layout.titles[1] = nameTitle;
    layout.titles[2] = QStringLiteral("Comments");
    layout.second = 975;
    layout.thirdAfterSecond = 1175;
    layout.headerFont = PiperDrawing::boldPixelFont(30);
    return layout;
}
