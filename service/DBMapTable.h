#pragma once

#include "service/dataRetriever.h"

#include <QList>

class AerialPhotoData;

// The aerial-photo mosaics of the current project, with their corners shifted by the false origin of
// their coordinate system and their tile levels built. Never cached: every run asks the service.
class DBMapTable : public dataRetriever
{
    Q_OBJECT
public:
    DBMapTable();
    ~DBMapTable() override;

    // Fetches and emits actionEnds.
    void run() override;
    void getAllFields();

    QList<AerialPhotoData*> m_AerialPhotos;     // owned

private:
    void clearRecords();
};
