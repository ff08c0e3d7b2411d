#pragma once

// What the main window's close needs of the project file: the question about
// unsaved changes and the close of the open project. The File menu implements
// it; the main window skips both steps while none is set.
class ProjectFileActions
{
public:
    virtual ~ProjectFileActions();

    // Asks about unsaved changes (and saves when told to); 0 to go on, -1
    // when the user cancelled or the save failed.
    virtual int maybeSave() = 0;
    // Closes the open project and removes its layers.
    virtual void closeProject() = 0;
};
