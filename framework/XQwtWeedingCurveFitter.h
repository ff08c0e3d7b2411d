#pragma once

#include <qwt_curve_fitter.h>

#include <QPolygonF>

// A chart curve fitter that thins the curve's points with the
// Douglas-Peucker rule. The chart applies it to points already mapped to
// the paint device, so the tolerance is in pixels.
class XQwtWeedingCurveFitter : public QwtCurveFitter
{
public:
    // A negative tolerance becomes 0.
    explicit XQwtWeedingCurveFitter(double tolerance = 1.0);
    ~XQwtWeedingCurveFitter() override;

    void setTolerance(double tolerance);
    double tolerance() const;

    // The kept points in their input order.
    QPolygonF fitCurve(const QPolygonF& points) const override;

private:
    double m_Tolerance = 1.0;
};
