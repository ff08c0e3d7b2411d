#pragma once

#include "layers/crosssection/XSetionPlot.h"
#include "layers/wells/XStationItem.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <memory>

class CrossSectionBaseline;
class CrossSectionOption;
class WellData;
class ZStationData;

// A cross-section plot over a baseline made by hand, for the plot tests: a
// well collection item holding one visible baseline whose data need no
// loading, 600 distance units long, with the elevation axis fixed from 0 to
// 400 ("Defined below"), so that at the default size one unit is one pixel
// each way. Caption, labels and grid lines start off. Needs the application
// state (g_AppData) for the symbols and the water levels.
class SectionPlotFixture
{
public:
    explicit SectionPlotFixture(QSize size = QSize(660, 445));
    ~SectionPlotFixture();

    // A well of the collection on the baseline at the distance, with its
    // ground elevation (-999 for none); the record, to change further.
    WellData& addWell(int wellID, double distance, double ground);
    // Records of a well added before, at its distance and ground elevation.
    void addInterval(int wellID, double from, double to, const QString& code, const QString& description = {});
    void addScreen(int wellID, double top, double bottom);
    void addSample(int wellID, double depth, double value);
    // The current period's level of a well.
    static void setLevel(int wellID, double level);

    // The plot as the screen shows it.
    QImage paint() const;
    // The pixel of a distance and an elevation with the fixture's frame
    // (no legend band).
    QPoint pixel(double distance, double elevation) const;
    CrossSectionOption& options() const;

    // Replaces the symbol library by 24 x 24 pictures, upper half red and
    // lower half blue, for the codes (listed in this order, "-" codes only
    // as symbols), each described as "<code> material".
    static void installSymbols(const QStringList& codes);
    static bool isRed(QRgb pixel);
    static bool isBlue(QRgb pixel);
    static bool isWhite(QRgb pixel);

    XStationItem item;
    ZStationData* data = nullptr;               // owned by the item
    CrossSectionBaseline* baseline = nullptr;   // owned by the collection
    std::unique_ptr<XSetionPlot> plot;
};
