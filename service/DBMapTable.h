#pragma once

#include "service/RecordTable.h"

#include <QList>

class AerialPhotoData;

// The aerial-photo mosaics of the current project, with their corners shifted by the false origin of
// their coordinate system and their tile levels built. Never cached: every run asks the service.
class DBMapTable : public RecordTable<AerialPhotoData>
{
    Q_OBJECT
public:
    DBMapTable();
    // Out of line: the photos are deleted where their class is known.
    ~DBMapTable() override;

    void getAllFields() override;

    QList<AerialPhotoData*>& m_AerialPhotos = m_Records;   // the records, owned
};
