#pragma once

#include "service/ZProject.h"
#include "service/dataRetriever.h"

#include <QVector>

// The projects of the current database that the signed-in user may open, with their extents
// converted into map coordinates; a project whose extent cannot be converted is left out. Never
// cached: every run asks the service.
class DBProject : public dataRetriever
{
    Q_OBJECT
public:
    DBProject();
    ~DBProject() override;

    // Fetches and emits actionEnds.
    void run() override;

    // The count, then the whole list in one answer (the coordinate-system table must be loaded).
    void getAllFields();

    // The first project with the id, writable; null when none. Valid until the next run.
    ZProject* getProject(int projectID);

    QVector<ZProject> m_Projects;
};
