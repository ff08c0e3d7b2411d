#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

class PiperOptions;
class QPainter;
class SampleResultForPiperDiagram;

// The arithmetic of the Piper diagram that every plot shares: the fixed
// logical window and its square viewport, mg/L to meq/L with the alkalinity
// fallback, the projection of a sample into the cation triangle, the anion
// triangle and the diamond, the nearest-point search of the picks and the
// size of the saved image.
class PiperGeometry
{
public:
    // The nine concentrations of one sample (mg/L, or meq/L after toMeq);
    // a negative value is a constituent that was not reported.
    struct Ions
    {
        double alkalinity = -1.0;   // as CaCO3
        double co3 = -1.0;
        double hco3 = -1.0;
        double so4 = -1.0;
        double cl = -1.0;
        double ca = -1.0;
        double mg = -1.0;
        double na = -1.0;
        double k = -1.0;
    };

    enum Field : int { Cation = 0, Anion = 1, Diamond = 2 };

    // A sample's three places in diagram units, indexed by Field.
    struct Points
    {
        QPointF at[3];
    };

    // The sample's nearest point to a spot: offer the samples in the order
    // that decides ties; a point replaces the best only when strictly nearer.
    class NearestSearch
    {
    public:
        explicit NearestSearch(const QPointF& spot);
        // Whether one of the points became the best (the last improving
        // field is then field()).
        bool offer(const Points& points);
        bool found() const { return m_Field >= 0; }
        int field() const { return m_Field; }

    private:
        QPointF m_Spot;
        double m_Best = 1e30;
        int m_Field = -1;
    };

    // The logical window: x from -1100, y from -1000, 2200 units each way.
    static constexpr int WindowLeft = -1100;
    static constexpr int WindowTop = -1000;
    static constexpr int WindowSize = 2200;

    static Ions ionsOf(const SampleResultForPiperDiagram& sample);
    // Every value times its equivalent factor, the alkalinity without the fallback.
    static Ions toMeq(const Ions& mg);
    // The alkalinity in meq/L, or max(HCO3, 0) + max(CO3, 0) when it is
    // negative or not a number.
    static double alkalinityMeq(const Ions& meq);
    // The three points of a sample; false (points untouched) when its
    // cation or anion sum is 0 or not a number, which places it nowhere.
    static bool project(const Ions& mg, Points* points);

    // The largest centred square of the device rectangle (halves truncated).
    static QRect viewport(const QRect& device);
    // Diagram units per device pixel, 2200 / side, in single precision.
    static float scale(const QRect& device);
    // Sets the window and the square viewport of the painter's device;
    // answers the scale.
    static float applyView(QPainter& painter);
    // A widget position in diagram units.
    static QPointF toDiagram(const QRect& device, const QPoint& position);
    // The symbol size in diagram units, 8 x size class + 10.
    static int symbolSize(const PiperOptions& options);
    // Kinds 2, 4 and 6 are filled with the fill colour.
    static bool isFilledKind(int kind);
    // The saved image: the widget's proportions with a short side of 2000
    // pixels (an empty widget counts as one pixel each way).
    static QSize imageSize(const QSize& widget);
};
