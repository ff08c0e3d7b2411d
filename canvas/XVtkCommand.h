#pragma once

#include <vtkCallbackCommand.h>

// Turns the map tools' pick event (vtkCommand::StartPickEvent) and context
// menu event (vtkCommand::UserEvent) into the program's picks and map
// menus: the prop under the cursor is looked up in the canvas's pick
// registry and the event goes to the tree item that owns its visual.
class XVtkCommand : public vtkCallbackCommand
{
public:
    static XVtkCommand* New();
    vtkTypeMacro(XVtkCommand, vtkCallbackCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

protected:
    XVtkCommand() = default;
    ~XVtkCommand() override = default;

private:
    XVtkCommand(const XVtkCommand&) = delete;
    void operator=(const XVtkCommand&) = delete;

    void pick();
    void contextMenu();
    // Every tool's cursor state becomes unknown and the active tool tests
    // the edge zones and the cursor afresh.
    void refreshCursor();
};
