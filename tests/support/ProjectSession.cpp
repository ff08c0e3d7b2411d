/*
 * Builds a project-file test's state in a fixed order: layer families registered before the
 * application state, a camera held by the session, the demo user's ids, then the tree with the
 * test folder and the File menu, both parented to the window.
 */
#include "support/ProjectSession.h"

#include "support/TestLayerFolder.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "framework/XObjectList.h"
#include "layers/LayerFamilies.h"
#include "shell/FileMenu.h"

#include <vtkCamera.h>

ProjectSession::ProjectSession()
{
    registerLayerFamilies();
    app = std::make_unique<GAppData>();
    camera = vtkSmartPointer<vtkCamera>::New();
    app->m_Camera = camera;
    app->m_UserData->m_UserID = 1;
    app->m_UserData->m_DatabaseID = 2;
    app->m_UserData->m_ProjectID = 1;
    app->m_DatabaseName = "DemoValley";
    app->m_MacAddress = QStringLiteral("02:00:00:00:00:01");
    app->m_HostName = QStringLiteral("testhost");
    app->m_WindowsUserName = QStringLiteral("tester");
    app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // With acceptSwitch false a switch request leaves the user's database and project ids as they
    // were.
    app->m_ProjectSwitcher = [this](int databaseID, int projectID) {
        if (!acceptSwitch)
            return;
        app->m_UserData->m_DatabaseID = databaseID;
        app->m_UserData->m_ProjectID = projectID;
    };
    tree = new XObjectList(&window);
    folder = new TestLayerFolder(tree);
    menu = new FileMenu(&window);
}

ProjectSession::~ProjectSession()
{
    // The tree goes while the application state still exists; the window, with the menu on it, is
    // destroyed afterwards as a member.
    delete tree;
    app.reset();
}
