#pragma once

#include "app/ZPoint2D.h"
#include "layers/wells/ZGeophysics.h"
#include "layers/wells/ZLithology.h"
#include "layers/wells/ZPerforation.h"
#include "layers/wells/ZVertex2D.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QDataStream;
class ZStationData;

// A cross-section baseline of a well collection: a polyline on the map
// whose even vertices are corner points (usually on wells) and whose odd
// vertices are the handles between them, with what the section shows of
// the wells on it. Only the identity, the look, the vertices and the ground
// profile are stored; everything else is derived again after loading.
// Distances and elevations are in the display length unit (feet, or metres
// for the metric unit system); -999 marks a missing value.
class CrossSectionBaseline
{
public:
    // Version of the stream block written now.
    static constexpr double CurrentVersion = 1.01;

    // The defaults with a new braced QUuid text as id.
    CrossSectionBaseline();
    // A copy is the same baseline: the id and the owner are copied too.
    CrossSectionBaseline(const CrossSectionBaseline&) = default;
    CrossSectionBaseline& operator=(const CrossSectionBaseline&) = default;
    virtual ~CrossSectionBaseline();

    // The no-value mark of depths, elevations and distances (compared exactly).
    static constexpr double NoValue = -999.0;

    // Along-section geometry (CrossSectionBaselineGeometry.cpp). Moves the
    // vertices onto their displayed wells, releases vertices whose well is
    // gone or hidden, attaches free vertices lying on a displayed well, and
    // measures the cumulative great-circle distance at each vertex in the
    // display length unit. Marks the profile and the data outdated. Does
    // nothing without an owner.
    void UpdateGeometry();
    // The vertices as longitude (x) and latitude (y) in degrees, WGS 84;
    // vertices that cannot be converted are left out; empty for fewer than
    // two vertices.
    QList<ZPoint2D> GeographicVertices() const;

    // Data of the wells on the baseline by remote SQL
    // (CrossSectionBaselineData.cpp). LoadData runs only while the data is
    // outdated: ground elevations (merged into the profile at their
    // vertices), depths, lithology, then the two loaders below, then the
    // vertical range. A failed query leaves its map or list empty.
    void LoadData();
    // The perforated casing intervals, while the collection shows screens.
    void LoadPerforations();
    // The samples of the collection's log type, while it shows logs.
    void LoadGeophysicalData();
    // True when no elevation is known anywhere on the baseline (or the data
    // was never loaded): the vertical range is then 0 .. 0 and unusable.
    bool nothingToDraw() const { return !m_HasElevationRange; }

    double m_Version = CurrentVersion;
    QString m_Name = QStringLiteral("Cross Section");
    int m_Width = 4;                            // stored; the map draws with the collection's width
    QColor m_Color = QColor(Qt::blue);
    QString m_Comments;
    bool m_Visible = true;                      // drawn, picked, dragged and plotted
    bool m_ProfileOutdated = true;              // the ground profile must be fetched again
    bool m_DataOutdated = true;                 // the well data must be queried again
    QString m_id;
    QList<ZPoint2D> m_GroundProfile;            // x distance along the baseline, y ground elevation
    QList<ZVertex2D> m_Vertices;
    QList<int> m_WellIDs;                       // wells on the baseline, in vertex order
    QList<double> m_VertexDistances;            // cumulative distance at each vertex, first 0
    QMap<int, double> m_WellDistance;           // well id -> distance along the baseline
    QMap<int, double> m_WellDepth;              // well id -> well depth
    QMap<int, double> m_WellGSElevation;        // well id -> ground-surface elevation
    QList<ZLithology> m_Lithology;
    QList<ZPerforation> m_Perforations;
    QList<ZGeophysics> m_Geophysics;
    QMap<int, int> m_WellVertex;                // well id -> index of the vertex on it
    double m_XMin = 0.0;                        // distance axis, 0 .. length of the baseline
    double m_XMax = 0.0;
    double m_YMin = 0.0;                        // elevation axis, whole numbers
    double m_YMax = 0.0;
    double m_YMinPadded = 0.0;                  // padded elevation range before rounding
    double m_YMaxPadded = 0.0;
    ZStationData* m_Owner = nullptr;            // the collection holding the baseline (not owned)

private:
    QString wellIdList() const;
    // Factor from the well's length unit to the display unit; none when the
    // unit table lacks the pair.
    std::optional<double> lengthFactor(const QString& wellID) const;
    // A depth or elevation column in the display unit: NoValue when the
    // column is empty or the well's unit cannot be converted.
    static double displayLength(const QString& text, std::optional<double> factor);
    // The ground elevation of a well: its own when known, else the y of the
    // profile point within tolerance of its distance (the first such point,
    // or the last with lastMatch); NoValue when neither is known.
    double groundElevationAt(int wellID, double tolerance, bool lastMatch) const;
    void loadGroundElevations(const QString& ids);
    void loadWellDepths(const QString& ids);
    void loadLithology(const QString& ids);
    void computeRange();

    bool m_HasElevationRange = false;           // the Y range was computed from known elevations
};

// One baseline: version, id, flags, look, vertices and ground profile. The
// reader takes a version 1.00 block's point list as vertices on no well and
// leaves the baseline at the current version. A list that fails part-way
// is left empty.
QDataStream& operator<<(QDataStream& out, const CrossSectionBaseline& baseline);
QDataStream& operator>>(QDataStream& in, CrossSectionBaseline& baseline);

// A list of baselines: a 32-bit count, then the baselines in list order. A
// read that fails leaves the list empty.
QDataStream& operator<<(QDataStream& out, const QList<CrossSectionBaseline>& baselines);
QDataStream& operator>>(QDataStream& in, QList<CrossSectionBaseline>& baselines);
