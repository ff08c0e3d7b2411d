#pragma once

#include "charts/XToolDialog.h"
#include "ui_FindLocationDialog.h"

// The modeless "Find Location" tool of the View menu: a point typed in UTM
// (with zone and hemisphere), in the map's Mercator coordinates or in
// geographic degrees, on one of three datums, marked with the one push pin
// of the map and flown to at the map's scale (Pan To) or close up (Zoom To).
// Changing the projection or the datum converts the shown numbers. The
// choices and the last point live in the application state (saved with the
// project); only UTM coordinates may be on another datum than WGS 84.
class FindLocationDialog : public XToolDialog, public Ui::FindLocationDialog
{
    Q_OBJECT
public:
    // The projections of cbProjection and the datums of cbDatum, by index.
    enum Projection { UTM, Mercator, Geographic };
    enum Datum { NAD27, NAD83, WGS84 };

    explicit FindLocationDialog(QWidget* parent = nullptr);

    // The conversion engine's code of a datum index ("NAS-C", "NAR-C", "WGE").
    static QString datumCode(int index);

public slots:
    // Fills the form from the application state; the first time (no point
    // yet) with the view's centre in geographic WGS 84 degrees.
    virtual void setValue();
    // 0 pans to the point at the current scale, any other value zooms to it.
    virtual void setViewWindow(int option);
    virtual void panto_clicked();
    virtual void zoomto_clicked();
    // Takes the push pin off the map.
    virtual void clearClicked();
    virtual void projectionChanged(int index);
    virtual void datumChanged(int index);
    // Restores the saved place.
    virtual void initialize();
    void saveSettings() override;
    virtual void languageChange();

private:
    // The fields as numbers (text that is no number reads as 0), the zone
    // (1 to 60), the hemisphere letter and the current datum's code.
    struct Input {
        double x = 0.0;
        double y = 0.0;
        int zone = 1;
        char hemisphere = 'N';
        QString datum;
    };
    Input readInput() const;
    void showFields(double x, double y, int decimals);
    // The labels and enabled controls that belong to a projection.
    void showProjectionControls(int projection);
    // The zone and hemisphere of a conversion's result.
    void showZone(int zone, const QString& hemisphere);
    // The current choices with the two numbers into the application state.
    void store(double x, double y);
};
