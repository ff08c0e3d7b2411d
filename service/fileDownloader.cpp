/*
 * Downloads one file from the data service into a local file through repeated downloadFileGZip
 * requests that differ only in their chunk number. Each answer is inflated and parsed by readChunk
 * into a chunk size, the whole file's length and the bytes, and writeChunk writes those bytes at
 * chunkNumber × m_ChunkSize. The first answer fixes the file length, which ends the loop and sets
 * the progress dialog's range. A call that fails is retried up to ServiceAttempt::MaxAttempts
 * times, with a wait between tries; an answer that cannot be used ends the run with StatusFailed.
 * stop() and the dialog's Cancel take effect only between chunks, where pending events are
 * handled.
 */
#include "service/fileDownloader.h"

#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServicePageReader.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>

#include <cmath>
#include <string>

namespace {

// These are written into the proxy's recv_timeout and send_timeout, in seconds, before the first
// request.
constexpr int ReceiveTimeoutSeconds = 20;
constexpr int SendTimeoutSeconds = 2;

// One chunk answer: the fileDetails record of an inflated page.
struct Chunk
{
    // The number of content bytes that belong to the file; content may be longer, and only its
    // first chunkSize bytes are written.
    qint32 chunkSize = 0;
    // The whole file's length in bytes; run() reads it from the first answer only.
    qint64 fileLength = 0;
    QByteArray content;
};

// False when the record is cut short or does not hold the bytes it announces.
bool readChunk(const QByteArray& page, Chunk& chunk)
{
    // Skipped fields must still be read, in record order, so that the later fields line up.
    ServicePageReader reader(page);
    chunk.chunkSize = reader.readInt32();
    reader.readBytes();     // toPath
    reader.readBytes();     // fromPath
    chunk.fileLength = reader.readInt64();
    reader.readInt32();     // totalChunks: the number of chunks is computed from the first answer
    reader.readInt32();     // chunkNumber: the offset follows the request
    chunk.content = reader.readBytes();
    // A chunkSize of 4096 with 4000 content bytes fails here, and so do negative sizes and a
    // record that ends early.
    return reader.ok() && chunk.chunkSize >= 0 && chunk.fileLength >= 0 && chunk.chunkSize <= chunk.content.size();
}

void processEvents()
{
    // User input is left queued, but paints and queued calls such as stop() are handled during the
    // download.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

fileDownloader::fileDownloader(QWidget* progressParent, const QString& fromPath, const QString& toPath,
                               int chunkSize, const QString& caption)
    : m_FromPath(fromPath), m_ToPath(toPath), m_ChunkSize(chunkSize), m_Caption(caption),
      m_ProgressParent(progressParent)
{
}

fileDownloader::~fileDownloader()
{
    // m_Progress is null outside run(), and deleting null does nothing.
    delete m_Progress;
}

void fileDownloader::stop()
{
    // This only sets the status. run() sees it when the current chunk ends, and keeps any status
    // other than StatusRunning as the final one.
    m_Status = StatusStopped;
}

void fileDownloader::run()
{
    // Removing the file first means the chunks are written into a new file, which writeChunk's
    // read-write open creates.
    if (QFileInfo::exists(m_ToPath))
        QFile::remove(m_ToPath);

    DataService2SoapProxy proxy;
    ServiceProxies::configure(proxy, g_ServiceEndpoint);
    // Keep-alive in both directions lets the proxy reuse one connection for all the chunk
    // requests.
    soap_set_imode(&proxy, SOAP_IO_KEEPALIVE);
    soap_set_omode(&proxy, SOAP_IO_KEEPALIVE);
    proxy.recv_timeout = ReceiveTimeoutSeconds;
    proxy.send_timeout = SendTimeoutSeconds;

    // One request serves every chunk; only its chunk number changes.
    std::string fromPath = m_FromPath.toStdString();
    std::string toPath = m_ToPath.toStdString();
    ServiceCredentials credentials;
    _ns1__downloadFileGZip request;
    // The request holds pointers to these locals, so they must live until the last call.
    request.fromPath = &fromPath;
    request.toPath = &toPath;
    request.requestedChunkSize = m_ChunkSize;
    // The write offset is chunkNumber × m_ChunkSize: chunk 3 with 65536-byte chunks is written at
    // 196608.
    request.chunkNumber = 0;
    credentials.fill(request);

    QString sizeText;
    m_Status = StatusRunning;
    qint64 fileLength = 0;
    qint64 written = 0;
    bool firstAnswer = true;
    do {
        processEvents();

        bool answered = false;
        bool withData = false;
        bool inflated = false;
        QByteArray page;
        // Only failed calls are retried. A successful answer without data, or one that cannot be
        // inflated or read, fails at once below.
        for (int attempt = 1;; ++attempt) {
            int rc = SOAP_OK;
            {
                ServiceCallScope scope(proxy);
                _ns1__downloadFileGZipResponse response;
                rc = proxy.downloadFileGZip(&request, response);
                if (rc == SOAP_OK && response.downloadFileGZipResult) {
                    withData = true;
                    // The response exists only inside this block, so the inflated bytes are kept
                    // in page.
                    inflated = XUtility::inflater(*response.downloadFileGZipResult, page);
                }
            }
            answered = rc == SOAP_OK;
            if (answered)
                break;
            // Each failed attempt is logged with its SOAP error code.
            XUtility::storeRunTimeLogEx(QStringLiteral("Error in fileDownloader::run() = ") + QString::number(rc));
            if (attempt >= ServiceAttempt::MaxAttempts)
                break;
            ServiceAttempt::wait(ServiceAttempt::WaitMilliseconds);
        }
        // A success without data would otherwise be asked again without end (or, first, taken for an
        // empty file): it fails the download like an answer that cannot be read.
        Chunk chunk;
        if (!answered || !withData || !inflated || !readChunk(page, chunk)) {
            m_Status = StatusFailed;
            break;
        }

        if (firstAnswer) {
            firstAnswer = false;
            fileLength = chunk.fileLength;
            // Integer division: 1500000 bytes are shown as 1464 KB.
            sizeText = QString::number(fileLength / 1024) + QStringLiteral(" KB");
            // A non-empty file announced with zero-byte chunks would divide by zero in the chunk
            // count below.
            if (fileLength > 0 && chunk.chunkSize == 0) {
                m_Status = StatusFailed;
                break;
            }
            // The count uses the server's chunk size, not m_ChunkSize: 150000 bytes in 65536-byte
            // chunks gives ceil(2.29) = 3. An empty file gives 0, so no dialog is shown.
            const int chunks = fileLength > 0 ? static_cast<int>(std::ceil(double(fileLength) / chunk.chunkSize)) : 0;
            if (m_ShowProgress && chunks > 1) {
                // The dialog is created on the first answer only, and every exit from run()
                // deletes it.
                m_Progress = new QProgressDialog(m_ProgressParent);
                m_Progress->setModal(true);
                m_Progress->setFixedWidth(400);
                m_Progress->setWindowTitle(m_Caption);
                m_Progress->setLabel(new QLabel(progressText(0, sizeText)));
                m_Progress->setRange(0, chunks);
                m_Progress->show();
                processEvents();
            }
        }

        // The offset follows the request, not the answer.
        if (chunk.chunkSize > 0
            && !writeChunk(static_cast<qint64>(request.chunkNumber) * m_ChunkSize, chunk.content.left(chunk.chunkSize))) {
            m_Status = StatusFailed;
            break;
        }
        // written adds up the announced sizes and is compared with fileLength to end the loop.
        written += chunk.chunkSize;
        request.chunkNumber += 1;
        // An empty chunk before the end would ask past the end of the file without end.
        if (chunk.chunkSize == 0 && written < fileLength) {
            m_Status = StatusFailed;
            break;
        }

        if (m_Progress) {
            // A cancel returns at once with StatusCancelled, without reaching the end of run(), so
            // actionEnds is not emitted.
            if (m_Progress->wasCanceled()) {
                m_Status = StatusCancelled;
                delete m_Progress;
                m_Progress = nullptr;
                return;
            }
            // The value counts the finished chunks, which matches the range 0 to chunks.
            m_Progress->setValue(request.chunkNumber);
            m_Progress->setLabelText(progressText(written, sizeText));
            m_Progress->repaint();
            processEvents();
        }
    } while (written < fileLength && m_Status == StatusRunning);

    // The loop ends while running only when written has reached fileLength. More bytes than
    // announced therefore end the run as StatusFailed.
    if (m_Status == StatusRunning)
        m_Status = written == fileLength ? StatusDone : StatusFailed;

    if (m_Progress) {
        m_Progress->hide();
        delete m_Progress;
        m_Progress = nullptr;
    }
    if (m_EmitSignal)
        emit actionEnds(m_Status);
}

bool fileDownloader::writeChunk(qint64 offset, const QByteArray& bytes) const
{
    // Read-write keeps what earlier chunks wrote (write-only would truncate the file).
    QFile file(m_ToPath);
    // The file is opened and closed again for each chunk, and the write happens at the seek
    // offset.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset))
        return false;
    const bool whole = file.write(bytes) == bytes.size();
    file.close();
    // The error is checked after close(), so a failure while flushing the data also returns false.
    return whole && file.error() == QFileDevice::NoError;
}

QString fileDownloader::progressText(qint64 written, const QString& sizeText) const
{
    // Both amounts are in KB: 70000 bytes written of a 150000-byte file reads "Downloaded: 68 of
    // 146 KB".
    return QStringLiteral("Filename: ") + QFileInfo(m_ToPath).fileName() + QStringLiteral("\nDownloaded: ")
        + QString::number(written / 1024) + QStringLiteral(" of ") + sizeText;
}
