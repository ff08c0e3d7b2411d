#pragma once

#include "layers/chemistry/PiperDrawing.h"
#include "layers/chemistry/XPiperPlotWidget.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class GWPiperModel;
class PiperSampleSetting;
class QTableWidget;
class XPiperItem;

// The single-site Piper diagram of a Piper-layer site: one symbol per sample
// row of the dialog's sample table, drawn as the control table's On,
// colour and symbol cells say, highlighted rows outlined again, a title
// naming the site, a legend by the layer's sample settings, and the picked
// sample's values while the button is held; the release announces the
// picked sample's ID. What names the site and where the options and sample
// settings live are virtual, for the well and station forms.
class XIndividualSitePiperPlot : public XPiperPlotWidget
{
    Q_OBJECT
public:
    // Control-table columns: On, Highlighted, colour picker, symbol kind.
    enum ControlColumn : int { ShownColumn = 0, HighlightedColumn = 1, ColorColumn = 2, KindColumn = 3 };

    XIndividualSitePiperPlot(QWidget* parent, XPiperItem* item);

    const PiperOptions* plotOptions() const override;
    void drawDiagram(QPainter& painter) override;
    void DrawPickedSample(QPainter& painter) override;
    QString releasedID() const override;

    // The frame with the site's title.
    void DrawFrame(QPainter& painter);
    // First every row shown in the control table, then the highlighted ones again.
    void DrawSamples(QPainter& painter);
    void DrawSample(QPainter& painter, int row, const QColor& fill, const QColor& outline, int kind, int penWidth);
    void DrawLegend(QPainter& painter);

    GWPiperModel* m_Model = nullptr;            // the dialog's sample table, not owned
    QTableWidget* m_ControlTable = nullptr;     // the dialog's control table, not owned
    QString m_SiteID;
    XPiperItem* m_Item;                         // not owned
    QString m_PickedSampleID;                   // empty when the last pick found nothing

protected:
    // How one row of the control table draws.
    struct ControlRow
    {
        bool shown = false;
        bool highlighted = false;
        QColor color;
        int kind = 0;
    };

    // The data object's map from sample ID to setting; null without one.
    virtual QMap<QString, PiperSampleSetting>* sampleSettings() const;
    // The title lines above the diagram.
    virtual QStringList titleLines() const;
    // The number of rows the symbols pass visits.
    virtual int drawnRowCount() const;
    virtual PiperDrawing::LegendLayout legendLayout() const;
    // The legend of a well or station collection's sample: the second
    // column at 975, the third at 1175.
    PiperDrawing::LegendLayout collectionLegendLayout() const;

    // The row's cells; false when the row has no On cell or no colour cell.
    bool controlRow(int row, ControlRow* control) const;
    PiperGeometry::Ions rowIons(int row) const;
    QString rowSampleID(int row) const;
    // The row's date as "MM/dd/yyyy".
    QString rowDate(int row) const;

private:
    std::vector<PiperDrawing::LegendRow> m_Rows;    // reused by every paint
};
