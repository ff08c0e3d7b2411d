#pragma once

#include <QMainWindow>

#include <vtkSmartPointer.h>

#include <memory>

class FileMenu;
class GAppData;
class TestLayerFolder;
class XObjectList;
class vtkCamera;

// The program's state for a project-file test: application state with a signed-in user of the demo
// project, an object tree of every family folder plus the test layer family, and the File menu on a
// main window. The project switch of the global-data block is followed while acceptSwitch is set.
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
