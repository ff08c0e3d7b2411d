#pragma once

#include <QMainWindow>
#include <vtkSmartPointer.h>

#include <memory>

class FileMenu;
class GAppData;
class TestLayerFolder;
class XObjectList;
class vtkCamera;

// The program's state for a project-file test: the application state with a signed-in user of
// the demo project, an object tree holding the test layer family, and the File menu on a main
// window. The project's database switch succeeds while acceptSwitch is set.
class ProjectSession
{
public:
    ProjectSession();
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    std::unique_ptr<GAppData> app;
    vtkSmartPointer<vtkCamera> camera;
    QMainWindow window;
    XObjectList* tree = nullptr;
    TestLayerFolder* folder = nullptr;
    FileMenu* menu = nullptr;
    bool acceptSwitch = true;
};
