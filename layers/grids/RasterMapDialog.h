#pragma once

#include "app/ZPolygon2D.h"
#include "layers/grids/MapCreationDialog.h"
#include "ui_RasterMapDialog.h"

#include <QDate>
#include <QStringList>

class ZRM;

// The creation dialog of a gridded map ("Raster Map"): a data type and a grid type of the project, a
// reporting interval the grid type offers, a time span within the range for which the service holds
// its grids, and an area (the current view, the project area or a saved view). OK collects the
// choices, which the folder then copies into the new data object with fillDataObject; an area whose
// extent cannot be determined is refused with a message and the dialog stays open.
class RasterMapDialog : public MapCreationDialog, public Ui::RasterMapDialog
{
    Q_OBJECT
public:
    RasterMapDialog(QWidget* parent, Qt::WindowFlags flags);
    ~RasterMapDialog() override;

    // Copies the choices into a new gridded-map data object: the span from the start day's
    // 00:00:00.000 to the end day's 23:59:59.999, the available range likewise.
    void fillDataObject(ZRM* data) const;
    // The ProjectionID of the chosen grid type's coordinate system; 0 when the service has none.
    int projectionID() const;

    QStringList m_AreaKeys;         // one key per cbArea entry
    int m_DataTypeID = 0;
    int m_GridTypeID = 0;
    int m_DisplayType = 0;
    int m_AreaType = 0;             // 0 current view, 1 project area, 2.. a saved view
    int m_Interval = 32;            // TimeInterval code
    double m_AreaXMin = 0.0;        // degrees: west, east, south, north
    double m_AreaXMax = 0.0;
    double m_AreaYMin = 0.0;
    double m_AreaYMax = 0.0;
    ZPolygon2D m_AreaPolygon;       // degrees (longitude as x); empty unless accept fills it
    QDate m_StartDate;
    QDate m_EndDate;
    QDate m_FirstDate;              // the grid type's available range
    QDate m_LastDate;

public slots:
    // Fills the data types, the saved views and the first span, runs DataTypeChanged once,
    // restores the place and connects the combo boxes.
    void initialize() override;
    void accept() override;
    virtual void languageChange();
    // Rebuilds the intervals, the editors' formats, the available range and the proposed span
    // for the current grid type.
    void GridTypeChanged(int);
    // Rebuilds the grid types of the current data type.
    void DataTypeChanged(int);

private:
    // The area members from the chosen entry; false (with a message) when its extent is unknown.
    bool collectArea();
    void connectGridType();
};
