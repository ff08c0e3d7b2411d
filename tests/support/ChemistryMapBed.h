#pragma once

#include "support/FolderAdd.h"
#include "support/SqliteFile.h"
#include "support/StationTestService.h"
#include "support/TestMainWindow.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "shell/Mainform.h"

#include <QTest>

#include <gdal_priv.h>

#include <vtkCamera.h>

#include <memory>

// What the tests of the sample maps made from a folder's creation dialog (the Piper and the Stiff
// layers) in a shown main window share: the local data service with user 1 on database 2, project 1,
// the family's creation dialog answered by the test, a new main window per function with no fault
// injected, and the layers added through "Add...", the usage-log lines of the folder, the pixel
// scale of the view. A test class derives from it besides QObject.
//
// Family describes what differs, with these members:
//   Folder, Item         the types of the folder and its layers
//   folder(app)          the application's folder of the family
//   usageTag()           what the folder's usage-log line holds ("XPiperFolder::AddXItem")
template <class Family>
class ChemistryMapBed
{
protected:
    using Folder = typename Family::Folder;
    using Item = typename Family::Item;

    // Starts the service with the program data of the build; signs the demo user in with rights when
    // given; user 1, database 2, project 1; dialog answers the folder's creation dialog.
    void startService(typename Folder::LayerDialog dialog, const QList<int>& rights = {})
    {
        XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
        GDALAllRegister();
        QString error;
        QVERIFY2(m_Service.start(&error), qPrintable(error));
        if (!rights.isEmpty())
            m_Service.signIn(rights);
        UserData& user = *m_Service.app->m_UserData;
        user.m_UserID = 1;
        user.m_DatabaseID = 2;
        user.m_ProjectID = 1;
        Folder::setLayerDialog(std::move(dialog));
    }

    void stopService()
    {
        Folder::setLayerDialog(typename Folder::LayerDialog());
        XUtility::setProgramDataFolder(QString());
    }

    // No fault injected and a new main window shown with the family's folder in its tree.
    void showWindow()
    {
        QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
        TestMainWindow::show(*m_Service.app, m_Window);
        QVERIFY(folder());
    }

    void closeWindow() { m_Window.reset(); }

    Folder* folder() const { return qobject_cast<Folder*>(Family::folder(*m_Service.app)); }
    // "Add..." of the folder; the new layer, null when none was made.
    Item* addLayer() { return FolderAdd::run<Item>(folder()); }

    // The view keeps its centre; one pixel at the given depth spans about units world units.
    void setPixelScale(double depth, double units)
    {
        XCanvas3D* canvas = m_Service.app->m_Canvas;
        const double scale = canvas->m_Camera->GetParallelScale();
        const double now = canvas->worldUnitsPerPixel(depth);
        double focal[3];
        canvas->m_Camera->GetFocalPoint(focal);
        canvas->jumpTo(focal[0], focal[1], scale * units / now);
    }

    QStringList usageLines() const
    {
        return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
            QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1%'").arg(Family::usageTag()));
    }

    StationTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
};
