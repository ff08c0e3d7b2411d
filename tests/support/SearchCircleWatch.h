#pragma once

// Watches the renders of a renderer for the white search circle of the
// within-radius selections (a line actor of 61 points, width 3): the tests
// learn whether a render showed it.
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

class SearchCircleWatch
{
public:
    explicit SearchCircleWatch(vtkRenderer* renderer)
        : m_Renderer(renderer)
    {
        m_Command = vtkSmartPointer<vtkCallbackCommand>::New();
        m_Command->SetClientData(this);
        m_Command->SetCallback([](vtkObject*, unsigned long, void* self, void*) {
            static_cast<SearchCircleWatch*>(self)->rendered();
        });
        m_Tag = renderer->AddObserver(vtkCommand::StartEvent, m_Command);
    }
    ~SearchCircleWatch() { m_Renderer->RemoveObserver(m_Tag); }
    SearchCircleWatch(const SearchCircleWatch&) = delete;
    SearchCircleWatch& operator=(const SearchCircleWatch&) = delete;

    int circlePoints = 0;   // 61 once a render showed the circle

private:
    void rendered()
    {
        vtkActorCollection* actors = m_Renderer->GetActors();
        actors->InitTraversal();
        while (vtkActor* actor = actors->GetNextActor()) {
            auto* data = vtkPolyData::SafeDownCast(actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr);
            double colour[3];
            actor->GetProperty()->GetColor(colour);
            if (data && data->GetNumberOfLines() > 0 && data->GetNumberOfPoints() == 61 && colour[0] == 1.0
                && colour[1] == 1.0 && colour[2] == 1.0 && actor->GetProperty()->GetLineWidth() == 3.0)
                circlePoints = 61;
        }
    }

    vtkRenderer* m_Renderer;
    vtkSmartPointer<vtkCallbackCommand> m_Command;
    unsigned long m_Tag = 0;
};
