// The hand-made cross section of the plot tests: a collection item, one
// baseline with wells, intervals, screens and log samples set directly, and
// two-colour test symbols whose tiles can be told apart by their pixels.
#include "support/SectionPlotFixture.h"

#include "app/GAppData.h"
#include "app/ZLithologySymbol.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/ZStationData.h"

#include <QPainter>
#include <QPixmap>

SectionPlotFixture::SectionPlotFixture(QSize size)
    : item(nullptr, QStringLiteral("Wells"))
{
    // The item's collection and data both point at the same ZStationData.
    data = new ZStationData;
    item.m_CollectionData = data;
    item.m_Data = data;
    data->m_LabelField = 1;
    baseline = new CrossSectionBaseline;
    baseline->m_Owner = data;
    baseline->m_Name = QStringLiteral("Section A");
    // With the data marked current and the padded and unpadded elevation ranges both set to
    // 0..400, the plot uses the records set here as they stand.
    baseline->m_DataOutdated = false;
    baseline->m_XMin = 0.0;
    baseline->m_XMax = 600.0;
    baseline->m_YMinPadded = 0.0;
    baseline->m_YMaxPadded = 400.0;
    baseline->m_YMin = 0.0;
    baseline->m_YMax = 400.0;
    data->m_Baselines.append(baseline);

    CrossSectionOption& o = options();
    o.m_ShowCaption = false;
    o.m_ShowLabel = false;
    o.m_ShowGridlines = false;
    // Range mode 1 makes both the plot and pixel() use m_YRangeMin and m_YRangeMax instead of the
    // baseline's own extent.
    o.m_YRangeMode = 1;
    o.m_YRangeMin = 0.0f;
    o.m_YRangeMax = 400.0f;

    // The plot is made only after the baseline and its options are in place, and it is pointed at
    // the baseline by its id.
    plot = std::make_unique<XSetionPlot>(nullptr, &item);
    plot->resize(size);
    plot->setBaseline(baseline->m_id);
    // Clears water levels left over from an earlier test when application state exists; setLevel
    // itself dereferences g_AppData without a check.
    if (g_AppData)
        g_AppData->m_DBGWLByTimePeriodData.m_Records.clear();
}

SectionPlotFixture::~SectionPlotFixture()
{
    plot.reset();
}

CrossSectionOption& SectionPlotFixture::options() const
{
    return data->m_CrossSectionOptions;
}

// The returned reference is to the copy stored in m_Wells, not to the local well, so changes made
// through it reach the plot; the distance and ground elevation are kept on the baseline, keyed by
// id.
WellData& SectionPlotFixture::addWell(int wellID, double distance, double ground)
{
    WellData well;
    well.WellID = wellID;
    well.WellSiteID = wellID;
    well.Displayed = true;
    const QString key = QString::number(wellID);
    data->m_Wells.insert(key, well);
    data->m_WellIDs.append(key);
    baseline->m_WellIDs.append(wellID);
    baseline->m_WellDistance.insert(wellID, distance);
    baseline->m_WellGSElevation.insert(wellID, ground);
    return data->m_Wells[key];
}

void SectionPlotFixture::addInterval(int wellID, double from, double to, const QString& code,
    const QString& description)
{
    ZLithology interval;
    interval.m_WellID = QString::number(wellID);
    interval.m_WellSiteID = wellID;
    interval.m_DepthFrom = from;
    interval.m_DepthTo = to;
    // value() gives a default of 0 for a well that was never added, so the interval is placed at
    // distance 0 and ground elevation 0.
    interval.m_Distance = baseline->m_WellDistance.value(wellID);
    interval.m_GSElevation = baseline->m_WellGSElevation.value(wellID);
    interval.m_Code = code;
    interval.m_Description = description;
    baseline->m_Lithology.append(interval);
}

void SectionPlotFixture::addScreen(int wellID, double top, double bottom)
{
    ZPerforation screen;
    screen.m_WellID = wellID;
    screen.m_WellSiteID = wellID;
    screen.m_DepthTop = top;
    screen.m_DepthBottom = bottom;
    screen.m_Distance = baseline->m_WellDistance.value(wellID);
    screen.m_GSElevation = baseline->m_WellGSElevation.value(wellID);
    baseline->m_Perforations.append(screen);
}

void SectionPlotFixture::addSample(int wellID, double depth, double value)
{
    ZGeophysics sample;
    sample.m_WellSiteID = wellID;
    sample.m_Depth = depth;
    sample.m_Value = value;
    sample.m_Distance = baseline->m_WellDistance.value(wellID);
    sample.m_GSElevation = baseline->m_WellGSElevation.value(wellID);
    baseline->m_Geophysics.append(sample);
}

void SectionPlotFixture::setLevel(int wellID, double level)
{
    // Each call appends a record, so calling twice for the same well leaves two records.
    g_AppData->m_DBGWLByTimePeriodData.m_Records.append(GWLByTimePeriodRecord(wellID, 1, level, 0.0));
}

QImage SectionPlotFixture::paint() const
{
    // Converting to RGB32 drops alpha, so the colour tests look only at opaque red, green and
    // blue.
    return plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint SectionPlotFixture::pixel(double distance, double elevation) const
{
    const CrossSectionOption& o = options();
    // The frame is 15 pixels on the left, 60 across in all, 35 below, and 10 above (40 with a
    // caption). At 660 x 445 without a caption, dw = 600 and dh = 400, so distance 300 and
    // elevation 100 give (15 + 300, 10 + 300) = (315, 310).
    const int top = o.m_ShowCaption ? 40 : 10;
    const double dw = plot->width() - 60;
    const double dh = plot->height() - 35 - top;
    const double yMin = o.m_YRangeMode == 1 ? o.m_YRangeMin : baseline->m_YMin;
    const double yMax = o.m_YRangeMode == 1 ? o.m_YRangeMax : baseline->m_YMax;
    return QPoint(int(15 + distance * dw / baseline->m_XMax), int(top + (yMax - elevation) * dh / (yMax - yMin)));
}

void SectionPlotFixture::installSymbols(const QStringList& codes)
{
    ZLithologySymbol* symbols = g_AppData->m_LithologySymbols;
    // The tiles sit side by side in one strip, with tile i at x = 24 * i.
    symbols->m_Image = QImage(24 * codes.size(), 24, QImage::Format_ARGB32);
    symbols->m_SymbolRects.clear();
    symbols->m_MaterialNames.clear();
    symbols->m_MaterialDescriptions.clear();
    QPainter painter(&symbols->m_Image);
    for (int i = 0; i < codes.size(); ++i) {
        painter.fillRect(24 * i, 0, 24, 12, Qt::red);
        painter.fillRect(24 * i, 12, 24, 12, Qt::blue);
        symbols->m_SymbolRects.insert(codes[i], QRect(24 * i, 0, 24, 24));
        // A code with "-" gets a tile but no material name or description.
        if (!codes[i].contains(QLatin1Char('-'))) {
            symbols->m_MaterialNames << codes[i];
            symbols->m_MaterialDescriptions << codes[i] + QStringLiteral(" material");
        }
    }
}

// Red and blue allow some blending at tile edges, while white must be exact.
bool SectionPlotFixture::isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool SectionPlotFixture::isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool SectionPlotFixture::isWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}
