#pragma once

#include <QObject>
#include <QString>

class QProgressDialog;
class QWidget;

// Copies one file of the data service's file store to a local path, chunk by chunk, through
// downloadFileGZip on a proxy of its own (kept alive between chunks, 20 s to receive, 2 s to send).
// Made for one file and one run(), which works synchronously on the calling thread; the caller reads
// m_Status afterwards. For a file of more than one chunk it can show a modal progress dialog with the
// file name and the amount downloaded; cancelling it ends the download.
class fileDownloader : public QObject
{
    Q_OBJECT
public:
    enum : int {
        StatusIdle = 0,
        StatusRunning = 1,
        StatusStopped = 3,
        StatusFailed = 4,
        StatusDone = 5,
        StatusCancelled = 6
    };

    fileDownloader(QWidget* progressParent, const QString& fromPath, const QString& toPath, int chunkSize,
                   const QString& caption);
    ~fileDownloader() override;

    // The download. The local file is deleted first, so a download that does not end with the
    // status 5 leaves at most the chunks written before it ended.
    void run();

    bool m_ShowProgress = true;     // show the progress dialog when the file has more than one chunk
    bool m_EmitSignal = false;      // emit actionEnds at the end of run()
    QString m_FromPath;             // the file's path on the service
    QString m_ToPath;               // the local file; also sent to the service
    int m_Status = StatusIdle;
    int m_ChunkSize;                // bytes asked for per request
    QString m_Caption;              // title of the progress dialog
    QWidget* m_ProgressParent;      // parent of the progress dialog (not owned)

signals:
    void actionEnds(int status);

public slots:
    // Ends the download after the current chunk, with the status 3.
    void stop();

private:
    // Writes the chunk at the offset into the local file; false when it cannot be written whole.
    bool writeChunk(qint64 offset, const QByteArray& bytes) const;
    QString progressText(qint64 written, const QString& sizeText) const;

    QProgressDialog* m_Progress = nullptr;
};
