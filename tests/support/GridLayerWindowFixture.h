#pragma once

#include "support/LayerWindowFixture.h"

#include <QDate>
#include <QPointF>
#include <QString>

class XRMFolder;

// What the tests of a gridded-map layer family share in a shown main window: the service signed in
// as the demo user with the family's grid type, the window over a fresh project with the program's
// date window set and the view centred on the family's ground, and the gridded-map folder. A test
// class derives from it besides QObject.
class GridLayerWindowFixture : public LayerWindowFixture
{
protected:
    // Signs in as the demo user and checks that the project offers the grid type.
    void signInWithGridType(const QString& gridType);
    // Opens the window over a new project file of that name, checks the gridded-map folder, sets the
    // program's date window and centres the view on the point (degrees) at that height.
    void openGridWindow(const QString& projectFileName, const QDate& start, const QDate& end,
                        double longitude, double latitude, double height);
    XRMFolder* folder() const;
    // The map point of a longitude and latitude.
    static QPointF mapPoint(double longitude, double latitude);
};
