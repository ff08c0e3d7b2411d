// The Piper diagram's fixed coordinate system, unit conversion, projection
// and pick search, shared by the multi-site and the single-site plots.
#include "layers/chemistry/PiperGeometry.h"

#include "charts/PiperOptions.h"
#include "service/SampleResultForPiperDiagram.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Keeps the spot as given; m_Best starts at 1e30 and m_Field at -1, so found() stays false until
// some offered point is nearer than that.
PiperGeometry::NearestSearch::NearestSearch(const QPointF& spot)
    : m_Spot(spot)
{
}

// Compares squared distances, which rank points the same as distances without a square root.
// Fields are tried in the order Cation, Anion, Diamond, and the test is strict, so a tie keeps the
// point offered first.
bool PiperGeometry::NearestSearch::offer(const Points& points)
{
    bool improved = false;
    for (int field = Cation; field <= Diamond; ++field) {
        const double dx = points.at[field].x() - m_Spot.x();
        const double dy = points.at[field].y() - m_Spot.y();
        const double squared = dx * dx + dy * dy;
        if (squared < m_Best) {
            m_Best = squared;
            m_Field = field;
            improved = true;
        }
    }
    return improved;
}

PiperGeometry::Ions PiperGeometry::ionsOf(const SampleResultForPiperDiagram& sample)
{
    Ions ions;
    ions.alkalinity = sample.CACO3;
    ions.co3 = sample.CO3;
    ions.hco3 = sample.HCO3;
    ions.so4 = sample.SO4;
    ions.cl = sample.Cl;
    ions.ca = sample.Ca;
    ions.mg = sample.Mg;
    ions.na = sample.Na;
    ions.k = sample.K;
    return ions;
}

// Each mg/L value is divided by its formula weight and multiplied by the ion's charge, e.g. Ca
// 40.08 mg/L gives 2.0 meq/L. A negative (unreported) value stays negative.
PiperGeometry::Ions PiperGeometry::toMeq(const Ions& mg)
{
    Ions meq;
    meq.ca = mg.ca * 2.0 / 40.08;
    meq.mg = mg.mg * 2.0 / 24.31;
    meq.na = mg.na / 22.99;
    meq.k = mg.k / 39.1;
    meq.alkalinity = mg.alkalinity * 2.0 / 100.09;
    meq.co3 = mg.co3 * 2.0 / 60.01;
    meq.hco3 = mg.hco3 / 61.01;
    meq.so4 = mg.so4 * 2.0 / 96.0;
    meq.cl = mg.cl / 35.45;
    return meq;
}

double PiperGeometry::alkalinityMeq(const Ions& meq)
{
    // A NaN fails this test too and takes the fallback. Example: alkalinity -1, HCO3 61.01 mg/L
    // (1.0 meq/L), CO3 -1 gives 1.0 + 0.0 = 1.0.
    if (meq.alkalinity >= 0.0)
        return meq.alkalinity;
    return std::max(meq.hco3, 0.0) + std::max(meq.co3, 0.0);
}

bool PiperGeometry::project(const Ions& mg, Points* points)
{
    const Ions meq = toMeq(mg);
    const double cations = meq.k + meq.na + meq.ca + meq.mg;
    const double alkalinity = alkalinityMeq(meq);
    const double anions = alkalinity + meq.so4 + meq.cl;
    // A sum of 0 (or not a number) would divide by zero: no position.
    if (cations == 0.0 || anions == 0.0 || std::isnan(cations) || std::isnan(anions))
        return false;
    // Shares of each sum in percent. Na + K and the alkalinity get no share of their own: they are
    // what is left over.
    const double ca = meq.ca / cations * 100.0;
    const double mgp = meq.mg / cations * 100.0;
    const double so4 = meq.so4 / anions * 100.0;
    const double cl = meq.cl / anions * 100.0;

    // Worked ends: Ca 100 %, Mg 0 gives (-1050, 952.6); Ca 0, Mg 100 gives about (-550.0, 86.6);
    // Ca 0, Mg 0 gives (-50, 952.6).
    points->at[Cation] = QPointF((100.0 - ca) * 10.0 - 1050.0 - mgp * 0.5774 * 8.66, 952.6 - mgp * 8.66);
    // Worked ends: SO4 0, Cl 0 gives (50, 952.6); Cl 100 gives (1050, 952.6); SO4 100 gives about
    // (500.0, 86.6).
    points->at[Anion] = QPointF(so4 * 0.5774 * 8.66 + (cl * 10.0 + 50.0), 952.6 - so4 * 8.66);
    // The diamond point comes only from the two summed shares. Example: Cl + SO4 = 0 and Ca + Mg =
    // 0 give a = -500 and c = 0, so x = 0 and y = 866.
    const double a = (cl + so4) * 1.1547 * 8.66 - 500.0;
    const double c = (mgp + ca) * 1.1547 * 8.66;
    const double x = (500.0 - c + a) * 0.5;
    points->at[Diamond] = QPointF(x, -(a * 1.732 - x * 1.732));
    return true;
}

QRect PiperGeometry::viewport(const QRect& device)
{
    // Example: an 800 x 600 device gives side 600 and a square at (100, 0, 600, 600).
    const int side = std::min(device.width(), device.height());
    return QRect(device.left() + (device.width() - side) / 2, device.top() + (device.height() - side) / 2, side, side);
}

float PiperGeometry::scale(const QRect& device)
{
    const int side = std::min(device.width(), device.height());
    // The max(side, 1) keeps an empty device from dividing by zero. Example: side 600 gives about
    // 3.667.
    return static_cast<float>(2200.0 / std::max(side, 1));
}

float PiperGeometry::applyView(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QRect rect(0, 0, device->width(), device->height());
    // The square viewport keeps the 2200 x 2200 window undistorted whatever the device's shape.
    painter.setWindow(WindowLeft, WindowTop, WindowSize, WindowSize);
    painter.setViewport(viewport(rect));
    return scale(rect);
}

// The inverse of the mapping applyView sets, so the caller must pass the same device rectangle the
// painting used. Example: (400, 300) on an 800 x 600 device gives (0, 100).
QPointF PiperGeometry::toDiagram(const QRect& device, const QPoint& position)
{
    const QRect square = viewport(device);
    const double side = std::max(square.width(), 1);
    return QPointF((position.x() - square.left()) / side * 2200.0 - 1100.0,
        (position.y() - square.top()) / side * 2200.0 - 1000.0);
}

int PiperGeometry::symbolSize(const PiperOptions& options)
{
    // Example: size class 0 gives 10, class 2 gives 26.
    return 8 * options.m_SymbolSize + 10;
}

bool PiperGeometry::isFilledKind(int kind)
{
    return kind == 2 || kind == 4 || kind == 6;
}

QSize PiperGeometry::imageSize(const QSize& widget)
{
    const int width = std::max(widget.width(), 1);
    const int height = std::max(widget.height(), 1);
    // Integer division truncates. Example: 800 x 600 gives 2666 x 2000; 600 x 800 gives 2000 x
    // 2666.
    if (height <= width)
        return QSize(width * 2000 / height, 2000);
    return QSize(2000, height * 2000 / width);
}
