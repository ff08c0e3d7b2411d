#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>

class CrossSectionBaseline;
class CrossSectionOption;
class QPainter;
class XStationItem;

// The cross section of a well collection's baseline, drawn with a painter:
// distance along the baseline to the right, elevation upward, with the
// ground line, the wells' labels, lithology columns, screens, water levels
// and logs, a legend band, and a probe box while a mouse button is held.
// Every pixel constant is a pixel at scale 1; exports draw the same picture
// at the output scale (XSetionPlotExport.cpp).
class XSetionPlot : public QWidget
{
    Q_OBJECT
public:
    XSetionPlot(QWidget* parent, XStationItem* item);
    ~XSetionPlot() override;

    // Selects the collection's baseline with the id (none when no baseline
    // has it), loads its data when it is visible and repaints.
    void setBaseline(const QString& baselineId);
    CrossSectionBaseline* baseline() const { return m_Baseline; }

    // The section at the output size and resolution of the collection's
    // options; a white picture of that size without a visible baseline.
    QImage renderImage();
    // The same drawing as an SVG document; false when the file could not be
    // written (an older file of that name is then left as it was).
    bool saveSvg(const QString& fileName);
    // The output size in pixels of the options at the scale (resolution + 1).
    static QSize outputSize(const CrossSectionOption& options);

    // The transform from (distance, elevation) to pixels of the data area.
    QTransform worldTransform(QSize size, double xMin, double yMin, double xMax, double yMax) const;
    // Pixels above the data area: px(10), or px(40) with the caption shown.
    int topMargin() const;
    static void drawRotatedText(QPainter& painter, int x, int y, double angle, const QString& text);

    XStationItem* m_Item = nullptr;
    QString m_BaselineId;
    int m_MouseDown = 0;                    // 1 while a mouse button is held over the plot
    int m_MouseX = 0;
    int m_MouseY = 0;
    CrossSectionBaseline* m_Baseline = nullptr;     // the selected baseline, not owned
    int m_LeftMargin = 15;
    int m_RightMargin = 45;
    int m_BottomMargin = 35;
    int m_TopMargin = 10;
    int m_LegendHeight = 105;               // at scale 1; set by every layout
    int m_LabelPixelSize = 10;
    int m_LegendColumnWidth = 125;
    QStringList m_LegendCodes;              // lithology codes of the legend, upper case
    QStringList m_LegendDescriptions;
    double m_Scale = 1.0;                   // 1 on screen, the output scale while exporting
    double m_NominalDpi = 96.0;
    QString m_HoverWellId;                  // the well the probe showed last
    QStringList m_ProbeLines;               // the lines of the probe box on screen; empty when none
    QRect m_ProbeBox;                       // its outline in widget pixels

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Pixel geometry of the data area for an output size at the current
    // scale (probe: at scale 1 with the widget's size).
    struct Frame
    {
        int W = 0, H = 0;       // output size
        int L = 0;              // legend band height
        int T = 0;              // top of the data area
        int B = 0;              // bottom margin
        int X0 = 0, X1 = 0;     // left and right edges
        int Dw = 0, Dh = 0;     // data width and height
        int Y1 = 0;             // bottom edge
    };
    // The axis ranges: the baseline's, or the options' in "Defined below"
    // mode; yA anchors the lower frame ticks.
    struct Bounds
    {
        double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0, yA = 0.0;
    };
    // A run of lithology intervals of one well site and code, each starting
    // within 0.05 of where the one before ends.
    struct LithologyBlock
    {
        int first = 0;          // index of its top interval
        int last = 0;           // index of its bottom interval
        double top = 0.0;       // elevations
        double bottom = 0.0;
    };

    int px(double n) const { return int(n * m_Scale); }
    CrossSectionOption* options() const;
    bool hasVisibleBaseline() const;
    Frame frame(QSize size) const;
    Bounds bounds() const;
    static bool drawable(const Bounds& b, const Frame& f);
    // The ground elevation of a well: its own, else the first profile point
    // within 0.1 of its distance; -999 when neither is known.
    double wellGround(int wellID, double distance) const;
    // Lithology column, screen bar and log track widths in pixels.
    int lithologyWidth() const;
    int screenWidth() const;
    // Where a well's water-level marker ends on the section's x axis (ux section units a pixel):
    // left of the well's lithology log and screen, when they are shown.
    double levelMarkerEnd(double distance, double ux) const;
    int logWidth() const;
    QList<LithologyBlock> lithologyBlocks() const;
    // The smallest and largest log value of the baseline; false without values.
    bool logValueRange(double* vmin, double* vmax) const;
    // The library's symbol of the code; white without a library.
    static QImage lithologySymbol(const QString& code);
    // The first level of the current time period of the well; -999 when none.
    static double periodLevel(int wellID);

    // The drawing sequence shared by the screen and the exports.
    void drawSection(QPainter& painter, QSize size, bool withProbe);
    bool computeLayout(QPainter& painter, QSize size);
    void drawAxes(QPainter& painter, QSize size);
    void drawWells(QPainter& painter, QSize size);
    void drawWellLabels(QPainter& painter, const Frame& f, const Bounds& b, double sx, double sy);
    void drawLithology(QPainter& painter, double ux, double sy);
    void drawScreens(QPainter& painter, double ux);
    void drawWaterLevels(QPainter& painter, double ux, double uy);
    void drawLogs(QPainter& painter, double ux, double uy);
    void drawProbe(QPainter& painter);
    void buildLegendEntries();
    void drawLegend(QPainter& painter, QSize size);
    // Draws the box of probe texts at the pointer.
    void drawProbeBox(QPainter& painter, const QStringList& lines, int radius);
    // Fills the box with the symbol tiled top-down (legend).
    void drawLegendSymbol(QPainter& painter, const QImage& symbol, int x, int y, int bw, int bh);
    // Opens the attribute dialog of the probed well for a user with the right.
    void editHoverWell();
    // Scale of an export, then the drawing on the painter; the scale is 1
    // again afterwards.
    void renderExport(QPainter& painter, QSize size);
};
