// The shared set-up of the weather-station map tests.
#include "support/WeatherMapFixture.h"

#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/weather/VWeatherStation.h"
#include "layers/weather/XWeatherStationItem.h"
#include "layers/weather/ZWeatherStation.h"
#include "shell/Mainform.h"

#include <QTest>
#include <QTreeWidget>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>

bool WeatherMapFixture::startFixture(QString* error)
{
    // The data folder is set before the service starts, and stopFixture sets it back to none.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    if (!m_Service.start(error))
        return false;
    UserData& user = *m_Service.app->m_UserData;
    // These ids are written after start has filled in the demo user, so they replace its values.
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    return true;
}

void WeatherMapFixture::stopFixture()
{
    XUtility::setProgramDataFolder(QString());
}

bool WeatherMapFixture::openWindow()
{
    // The pick is cleared before the window is built, so the new window does not find a selection
    // left in the shared application state.
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Service.app->m_FeaturePicked = false;
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    return QTest::qWaitForWindowExposed(m_Window.get());
}

void WeatherMapFixture::closeWindow()
{
    m_Window.reset();
}

void WeatherMapFixture::viewAt(XWeatherStationItem* item, double x, double y, double unitsPerPixel)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    const double depth = item->m_CollectionVisual->drawingDepth();
    canvas->jumpTo(x, y, 10000.0);
    const double now = canvas->worldUnitsPerPixel(depth);
    // Uses the same calibration as a proportional zoom: if 10000 gives 40 units per pixel and 10
    // are wanted, the view jumps to 2500.
    canvas->jumpTo(x, y, 10000.0 * unitsPerPixel / now);
    item->Redraw(false);
}

void WeatherMapFixture::viewStation(XWeatherStationItem* item, const QString& id, double unitsPerPixel)
{
    // value() gives a default-constructed record for an id that is not held, so the view then goes
    // to that record's default position.
    const WeatherStationRecord station = item->m_CollectionData->m_Stations.value(id);
    viewAt(item, station.MapX, station.MapY, unitsPerPixel);
}

QStringList WeatherMapFixture::addMadeUpStations(XWeatherStationItem* item, int count, bool selected, int first,
    const QString& model, double dx, double dy)
{
    ZWeatherStation* data = item->m_CollectionData;
    const WeatherStationRecord pattern = data->m_Stations.value(model);
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        WeatherStationRecord station = pattern;
        // Ids count up from 900000 + first: first 5 and count 3 give 900005, 900006 and 900007. If
        // an id is already held, insert replaces its record, but the id is still appended to
        // m_StationIDs again.
        station.StationID = 900000 + first + i;
        station.MapX += dx;
        station.MapY += dy;
        station.Displayed = true;
        station.Selected = selected;
        const QString id = QString::number(station.StationID);
        data->m_Stations.insert(id, station);
        data->m_StationIDs << id;
        ids << id;
    }
    return ids;
}

vtkPolyData* WeatherMapFixture::geometry(vtkProp* prop)
{
    auto* actor = vtkActor::SafeDownCast(prop);
    // Any prop that is not an actor, and any actor whose mapper input is not poly data, gives
    // null.
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

void WeatherMapFixture::selectNode(QTreeWidgetItem* node)
{
    QTreeWidget* tree = node->treeWidget();
    // The old selection is cleared first so that only this node is selected; setCurrentItem then
    // makes it the current item, as a click does.
    tree->clearSelection();
    node->setSelected(true);
    tree->setCurrentItem(node);
}
