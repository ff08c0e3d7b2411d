#pragma once

#include "app/ZPolygon2D.h"
#include "framework/XDialog.h"
#include "ui_LandsatDialog.h"

#include <QDate>
#include <QStringList>
#include <QTimer>

#include <memory>

class QCloseEvent;
class ZNDVI;

// The scene dialog of a vegetation-index layer: region, image type, time span, WRS-2 path and row and
// an optional scene-ID pattern filter the Landsat scenes of the service's Image table (one query 300 ms
// after the last filter change); the user moves scenes into "Selected Images", whose first row becomes
// the reference image. OK keeps the choices in the members, which the caller copies into the data
// object with getParameters; setParameters loads a layer's choices for a change.
class LandsatDialog : public XDialog, public Ui::LandsatDialog
{
    Q_OBJECT
public:
    // Delay of the scene query after a filter change.
    static constexpr int FilterDelay = 300;

    LandsatDialog(QWidget* parent, Qt::WindowFlags flags);
    ~LandsatDialog() override;

    // A dialog deleted once control is back in the event loop (it announces its own closing).
    using Handle = std::unique_ptr<LandsatDialog, void (*)(LandsatDialog*)>;
    // The dialog as the folder and the layer open it: the main window as parent, title bar, system
    // menu, maximise and close buttons, initialised.
    static Handle create();

    void getParameters(ZNDVI* data) const;
    void setParameters(ZNDVI* data);
    // The region of a cbArea entry in degrees, with the four bounds; success false (after a critical
    // message) when its extent cannot be determined.
    ZPolygon2D computeAreaPolygon(int index, bool& success);

    bool m_initialized = false;
    QStringList m_areaKeys;
    QTimer m_filterTimer;
    int m_displayType = 0;
    int m_imageTypeID = 1;
    int m_areaIndex = 0;
    double m_minLongitude = 0.0;
    double m_maxLongitude = 0.0;
    double m_minLatitude = 0.0;
    double m_maxLatitude = 0.0;
    QString m_referenceSceneID;
    QString m_referenceDate;
    ZPolygon2D m_areaPolygon;
    QDate m_startDate;
    QDate m_endDate;
    QDate m_periodStart;
    QDate m_periodEnd;
    bool m_matchSceneID = false;
    QString m_sceneIDPattern;
    QStringList m_sceneIDs;
    QStringList m_sceneDates;

signals:
    void closed();

public slots:
    // Fills the areas and image types, the span of the current time period, the filters and the
    // scene list, connects the widgets and restores the place; once.
    virtual void initialize();
    void saveSettings();
    void readSettings();
    // Lists the scenes of the filters.
    void applyFilters();
    // Restarts the query's delay, unless the span is reversed.
    void filterChanged();
    virtual void removeClicked();
    virtual void removeAllClicked();
    virtual void addClicked();
    virtual void addAllClicked();
    virtual void TableUseSelectionChanged();
    virtual void TableAvailableSelectionChanged();
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The filter signals of path and row, which loading a layer's choices must not fire.
    void connectPathAndRow(bool connect);
    // Appends the rows of table_Available that are chosen (all, or the selected ones) and not yet in
    // table_Use, then sets the reference when there is none.
    void addRows(bool all);
    // The reference becomes row 0 of table_Use when there is none and rows remain.
    void takeFirstRowAsReference();
};
