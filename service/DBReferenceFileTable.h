#pragma once

#include "service/ZReferenceFile.h"
#include "service/dataRetriever.h"

#include <QString>
#include <QVector>

class QWidget;

// The reference files attached to one object (a well, a surface-water station or the project), of one
// file type and matching a name pattern, as the service lists them; photos may bring thumbnails, and
// are then asked one per request with a progress dialog. Nothing is cached. Callers set the request
// fields, run it once and read m_Files.
class DBReferenceFileTable : public dataRetriever
{
    Q_OBJECT
public:
    static constexpr int PhotoType = 10;

    explicit DBReferenceFileTable(QWidget* progressParent);

    // Fetches and emits actionEnds.
    void run() override;
    void getAllFields();

    int ObjectID = 0;
    int ObjectType = 0;                 // 0 well, 1 surface-water station, 2 project
    int FileTypeID = PhotoType;
    int imageWidth = 100;               // thumbnail width asked for, in pixels
    int loadThumbnail = 1;              // 1 asks for thumbnails
    int m_RecordLimit = 0;              // above 0: at most this many files
    QString matchPattern;               // name filter, passed on as it is
    QWidget* m_ProgressParent;
    QVector<ZReferenceFile> m_Files;    // in the order received
    int m_ShowProgress = 0;             // 1: photos show the progress dialog
};
