// The find-location dialog: conversions between UTM, Mercator and geographic
// coordinates on the three datums, the push pin of the found point and the
// flight to it.
#include "shell/FindLocationDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/VPushPin.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "canvas/ZPushPinData.h"
#include "framework/XDialogSettings.h"

#include <vtkCamera.h>

namespace {
const char* const FindLocationGeometryGroup = "FindLocationDialogGeometry";
const QString WGS84Code = QStringLiteral("WGE");
constexpr int MetreDecimals = 2;
constexpr int DegreeDecimals = 6;
}

FindLocationDialog::FindLocationDialog(QWidget* parent)
    : XToolDialog(parent)
{
    setupUi(this);
    connect(pbPanto, &QPushButton::clicked, this, &FindLocationDialog::panto_clicked);
    connect(pbZoomto, &QPushButton::clicked, this, &FindLocationDialog::zoomto_clicked);
    // Only a choice of the user converts; setting a combo from code does not.
    connect(cbProjection, QOverload<int>::of(&QComboBox::activated), this, &FindLocationDialog::projectionChanged);
    // The close button only accepts; position saving is done by saveSettings.
    connect(cbDatum, QOverload<int>::of(&QComboBox::activated), this, &FindLocationDialog::datumChanged);
    connect(pbClear, &QPushButton::clicked, this, &FindLocationDialog::clearClicked);
    connect(pbClose, &QPushButton::clicked, this, &FindLocationDialog::accept);
}

QString FindLocationDialog::datumCode(int index)
{
    // Any index other than NAD27 and NAD83, WGS84 included, gives the WGS 84 code.
    switch (index) {
    case NAD27:
        return QStringLiteral("NAS-C");
    case NAD83:
        return QStringLiteral("NAR-C");
    default:
        return WGS84Code;
    }
}

FindLocationDialog::Input FindLocationDialog::readInput() const
{
    Input input;
    // Text that does not parse reads as 0.0; zone index 0 stands for zone 1, hemisphere index 0
    // for 'N'.
    input.x = leX->text().toDouble();
    input.y = leY->text().toDouble();
    input.zone = cbUTMZone->currentIndex() + 1;
    input.hemisphere = cbHemisphere->currentIndex() == 0 ? 'N' : 'S';
    input.datum = datumCode(cbDatum->currentIndex());
    return input;
}

void FindLocationDialog::showFields(double x, double y, int decimals)
{
    leX->setText(QString::number(x, 'f', decimals));
    leY->setText(QString::number(y, 'f', decimals));
}

void FindLocationDialog::showProjectionControls(int projection)
{
    const bool geographic = projection == Geographic;
    labelX->setText(geographic ? tr("Longitude: ") : tr("X: "));
    labelY->setText(geographic ? tr("Latitude: ") : tr("Y: "));
    // The datum and UTM parameters can be changed only in UTM.
    cbDatum->setEnabled(projection == UTM);
    UTMParametersGroup->setEnabled(projection == UTM);
}

void FindLocationDialog::showZone(int zone, const QString& hemisphere)
{
    // The zone is clamped to the combo's range, so zone 0 selects the first entry; a hemisphere
    // text without 'N' selects the second.
    cbUTMZone->setCurrentIndex(qBound(0, zone - 1, cbUTMZone->count() - 1));
    cbHemisphere->setCurrentIndex(hemisphere.contains(QLatin1Char('N')) ? 0 : 1);
}

void FindLocationDialog::store(double x, double y)
{
    GAppData& app = *g_AppData;
    // The stored indices are the "previous" choice the next projection or datum change converts
    // from, so each change ends by storing.
    app.m_FindFormatIndex = cbProjection->currentIndex();
    app.m_FindX = x;
    app.m_FindY = y;
    app.m_FindDatumIndex = cbDatum->currentIndex();
    app.m_FindZoneIndex = cbUTMZone->currentIndex();
    app.m_FindHemisphereIndex = cbHemisphere->currentIndex();
}

void FindLocationDialog::projectionChanged(int index)
{
    // The previous projection comes from the stored state, as the combo already shows the new
    // choice.
    const int previous = g_AppData->m_FindFormatIndex;
    const Input in = readInput();
    double x = in.x;
    double y = in.y;
    if (previous != index) {
        // Leaving UTM puts the point on WGS 84, the only datum of the other two.
        if (previous == UTM) {
            // Leaving UTM also resets the datum combo; the conversion still reads the UTM datum
            // captured before this.
            cbDatum->setCurrentIndex(WGS84);
        }
        showProjectionControls(index);
        double a = 0.0, b = 0.0;
        int zone = 0;
        QString hemisphere;
        int status = 0;
        int decimals = MetreDecimals;
        // Combines the old and new projection indices into one case per ordered pair; equal pairs
        // never get here, and default takes the one pair left, geographic to Mercator.
        switch (previous * 3 + index) {
        case UTM * 3 + Mercator:
            status = XUtility::utmToMercator(in.x, in.y, in.zone, in.hemisphere, in.datum, &a, &b, WGS84Code);
            break;
        case UTM * 3 + Geographic: {
            double latitude = 0.0, longitude = 0.0;
            // Geographic results are shown as x longitude and y latitude with six decimals.
            status = XUtility::utmToGeodetic(in.x, in.y, in.hemisphere, in.zone, in.datum, &latitude, &longitude,
                WGS84Code);
            a = longitude;
            b = latitude;
            decimals = DegreeDecimals;
            break;
        }
        case Mercator * 3 + UTM:
            // Only conversions into UTM fill zone and hemisphere; showZone below uses them only
            // then.
            status = XUtility::mercatorToUTM(in.x, in.y, in.datum, &a, &b, &zone, &hemisphere, in.datum);
            break;
        case Mercator * 3 + Geographic: {
            double latitude = 0.0, longitude = 0.0;
            status = XUtility::mercatorToGeodetic(in.x, in.y, in.datum, &latitude, &longitude, in.datum);
            a = longitude;
            b = latitude;
            decimals = DegreeDecimals;
            break;
        }
        case Geographic * 3 + UTM:
            // The geodetic calls take latitude first, so in.y comes before in.x.
            status = XUtility::geodeticToUTM(in.y, in.x, in.datum, &a, &b, &zone, &hemisphere, in.datum);
            break;
        default: // Geographic to Mercator
            status = XUtility::geodeticToMercator(in.y, in.x, in.datum, &a, &b, in.datum);
            break;
        }
        // A failed conversion leaves the fields as they were.
        if (status == 0) {
            // Projected results keep two decimals, degrees six.
            x = a;
            y = b;
            showFields(x, y, decimals);
            if (index == UTM)
                showZone(zone, hemisphere);
        }
    }
    // Stored even when the projection is unchanged or the conversion failed, so the combo's choice
    // becomes the previous one.
    store(x, y);
}

void FindLocationDialog::datumChanged(int index)
{
    const int previous = g_AppData->m_FindDatumIndex;
    const Input in = readInput();
    double x = in.x;
    double y = in.y;
    double easting = 0.0, northing = 0.0;
    int zone = 0;
    QString hemisphere;
    // Converts within UTM from the stored datum to the newly chosen one; on failure the fields
    // stay, but the new datum index is still stored.
    if (XUtility::utmToUTM(in.x, in.y, in.hemisphere, in.zone, datumCode(previous), &easting, &northing, &zone,
            &hemisphere, datumCode(index))
        == 0) {
        x = easting;
        y = northing;
        showFields(x, y, MetreDecimals);
        showZone(zone, hemisphere);
    }
    store(x, y);
}

void FindLocationDialog::setValue()
{
    GAppData& app = *g_AppData;
    // 0,0 means no point was stored; the view's centre is converted from Mercator to WGS 84
    // degrees and shown in geographic form.
    if (app.m_FindX == 0.0 && app.m_FindY == 0.0) {
        double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
        app.GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
        double latitude = 0.0, longitude = 0.0;
        XUtility::mercatorToGeodetic((xmin + xmax) / 2.0, (ymin + ymax) / 2.0, WGS84Code, &latitude, &longitude,
            WGS84Code);
        cbProjection->setCurrentIndex(Geographic);
        cbDatum->setCurrentIndex(WGS84);
        cbUTMZone->setCurrentIndex(app.m_FindZoneIndex);
        cbHemisphere->setCurrentIndex(app.m_FindHemisphereIndex);
        showProjectionControls(Geographic);
        showFields(longitude, latitude, DegreeDecimals);
        store(longitude, latitude);
        return;
    }
    cbProjection->setCurrentIndex(app.m_FindFormatIndex);
    cbDatum->setCurrentIndex(app.m_FindDatumIndex);
    // Restored values are shown with six decimals.
    showFields(app.m_FindX, app.m_FindY, DegreeDecimals);
    cbUTMZone->setCurrentIndex(app.m_FindZoneIndex);
    cbHemisphere->setCurrentIndex(app.m_FindHemisphereIndex);
    // A restored projection shows its own labels and controls.
    showProjectionControls(cbProjection->currentIndex());
}

void FindLocationDialog::setViewWindow(int option)
{
    GAppData& app = *g_AppData;
    XCanvas3D* canvas = app.m_Canvas;
    // Pan keeps the current parallel scale, 1.0 when there is no camera.
    const double scale = app.m_Camera ? app.m_Camera->GetParallelScale() : 1.0;
    const Input in = readInput();
    double x = in.x;
    double y = in.y;
    int status = 0;
    // Mercator input goes to the canvas unchanged.
    switch (cbProjection->currentIndex()) {
    case Geographic:
        // Latitude first, as in projectionChanged.
        status = XUtility::geodeticToMercator(in.y, in.x, WGS84Code, &x, &y, WGS84Code);
        break;
    case UTM:
        status = XUtility::utmToMercator(in.x, in.y, in.zone, in.hemisphere, in.datum, &x, &y, WGS84Code);
        break;
    default:
        break;
    }
    // A failed conversion shows a warning and moves neither pin nor camera.
    if (status != 0) {
        XPrompt::warning(GAppData::dialogParent(), app.m_ApplicationName, tr("Input parameters are incorrect."),
            QMessageBox::Ok);
    } else if (canvas) {
        // One pin marks the last point found.
        ZPushPinData* pins = canvas->m_PushPinData;
        // Earlier pins are cleared, so only the new one remains.
        pins->m_PushPins.clear();
        ZSinglePushPinData pin;
        pin.m_X = x;
        pin.m_Y = y;
        pins->addPushPin(pin);
        canvas->m_PushPin->Build();
        // Option 0 keeps the current scale, option 1 zooms to the point zoom scale.
        canvas->flyTo(x, y, option == 0 ? scale : app.pointZoomScale(), 50, 1000.0);
        canvas->m_TrackballStyle->Update();
    }
    // The typed input is stored, not the Mercator result, and also when the conversion failed.
    store(in.x, in.y);
}

void FindLocationDialog::panto_clicked()
{
    setViewWindow(0);
}

void FindLocationDialog::zoomto_clicked()
{
    setViewWindow(1);
}

void FindLocationDialog::clearClicked()
{
    XCanvas3D* canvas = g_AppData->m_Canvas;
    if (!canvas)
        return;
    // Removes the pin's actors and its data, then renders; the stored find point is kept.
    canvas->m_PushPin->removeActors();
    canvas->m_PushPinData->m_PushPins.clear();
    canvas->render();
}

void FindLocationDialog::initialize()
{
    // Uses the same versioned group as saveSettings, so the saved position is the one restored.
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(QLatin1String(FindLocationGeometryGroup)));
}

void FindLocationDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(QLatin1String(FindLocationGeometryGroup)));
}

void FindLocationDialog::languageChange()
{
    retranslateUi(this);
}
