#pragma once

#include <QImage>
#include <QString>

// One file of the service's reference-file library (a document or a photo) attached to a project,
// well or station, with the small thumbnail the service sends for photos on request.
class ZReferenceFile
{
public:
    virtual ~ZReferenceFile();

    int m_ReferenceFileID = 0;
    int m_FileTypeID = 0;
    int m_ProviderID = 0;
    qint64 m_FileSize = 0;
    qint64 m_ThumbnailSize = 0;
    QString m_Path;                     // the file's path on the server, for the download
    QString m_FileName;                 // its original file name
    QString m_Description;
    QImage m_Thumbnail;                 // null without a thumbnail
};
