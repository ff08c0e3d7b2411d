#pragma once

#include "support/WeatherTestService.h"

#include <QStringList>

#include <memory>

class Mainform;
class QTreeWidgetItem;
class XWeatherStationItem;
class vtkProp;
class vtkPolyData;

// What the weather-station map tests share: the local data service with the demo user, a shown
// main window per test, collections added through the real selection dialog, views on a station
// at a chosen number of map units per pixel, and made-up stations for large collections.
class WeatherMapFixture
{
public:
    // False, with the reason, when the service does not start.
    bool startFixture(QString* error);
    void stopFixture();
    // A new main window, shown and exposed; false when it does not show.
    bool openWindow();
    void closeWindow();

    // The view centred on (x, y) with the given map units per pixel at the collection's depth; the
    // collection is redrawn.
    void viewAt(XWeatherStationItem* item, double x, double y, double unitsPerPixel);
    // The view on a held station.
    void viewStation(XWeatherStationItem* item, const QString& id, double unitsPerPixel);
    // Adds count copies of station model with ids from 900000 + first on, at the model's place
    // shifted by (dx, dy) map units, shown, with the selected flag given; their ids.
    static QStringList addMadeUpStations(XWeatherStationItem* item, int count, bool selected, int first = 0,
        const QString& model = QStringLiteral("10"), double dx = 0.0, double dy = 0.0);
    // The poly data drawn by an actor; null for another prop.
    static vtkPolyData* geometry(vtkProp* prop);
    // Selects the tree node (a legend row) as the user's click would.
    static void selectNode(QTreeWidgetItem* node);

    WeatherTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
};
