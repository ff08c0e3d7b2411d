/*
 * Runs one download inside a modal dialog. StartDownload, queued from the constructor, checks the
 * address, opens the local file and sends the GET. httpReadyRead writes each chunk while feeding a
 * SHA-256 hash. httpDownloadFinished checks status, length and flush before requesting the
 * checksum file, and checksumFinished compares that file against the hash. The dialog ends in
 * finish, which sets m_Finished and m_Success; each failure goes through failDownload or
 * finish(false), and both remove the local file. m_Aborted marks a user cancel, so the reply
 * handlers then end without a message.
 */
#include "shell/HttpDownload.h"

#include "app/XPrompt.h"
#include "service/ServiceProxies.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace {
// A checksum file holds one line "<64 hex digits>  <file name>"; anything longer is not one.
constexpr qint64 MaxChecksumFileSize = 4096;
}

HttpDownload::HttpDownload(QWidget* parent, const QString& url, const QString& localPath, const QString& title)
    : QDialog(parent), m_UrlText(url), m_LocalPath(localPath)
{
    setupUi(this);
    setWindowTitle(title);
    statusLabel->setWordWrap(true);
    statusLabel->setText(QStringLiteral("Downloading %1").arg(QUrl(url).fileName()));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    quitButton->setAutoDefault(false);
    // Started from the dialog's own event loop, so that a download that fails at once ends the
    // dialog instead of leaving it open with nothing to wait for.
    QTimer::singleShot(0, this, &HttpDownload::StartDownload);
}

HttpDownload::~HttpDownload()
{
    if (!m_Finished) {
        // Nothing may answer to this dialog any more: the replies are stopped quietly.
        for (QNetworkReply* reply : {m_Reply, m_ChecksumReply}) {
            if (reply) {
                reply->disconnect(this);
                reply->abort();
            }
        }
        discardLocalFile();
    }
}

QString HttpDownload::statusText() const
{
    return statusLabel->text();
}

QString HttpDownload::progressText() const
{
    return progressLabel->text();
}

QString HttpDownload::checksumUrl(const QString& url)
{
    return url + QStringLiteral(".sha256");
}

void HttpDownload::StartDownload()
{
    // Once a manager exists or the dialog has ended, a repeated call does nothing.
    if (m_Finished || m_Manager)
        return;
    progressBar->show();
    m_Manager = new QNetworkAccessManager(this);
    m_Url = QUrl(m_UrlText);

    // An older file at the path is removed before any check, so a rejected address never leaves
    // stale content behind.
    if (QFile::exists(m_LocalPath))
        QFile::remove(m_LocalPath);

    if (!m_Url.isValid() || !ServiceProxies::isEndpointAllowed(m_UrlText)) {
        failDownload(QStringLiteral("only https addresses are downloaded from, not %1").arg(m_UrlText));
        return;
    }

    m_File = new QFile(m_LocalPath, this);
    // The message is shown here and finish(false) ends the dialog directly, since no reply exists
    // yet that could report back.
    if (!m_File->open(QIODevice::WriteOnly)) {
        XPrompt::information(this, QCoreApplication::applicationName(),
            QStringLiteral("Unable to save the file:\n%1\n%2.").arg(m_LocalPath, m_File->errorString()));
        delete m_File;
        m_File = nullptr;
        finish(false);
        return;
    }
    m_Aborted = false;
    startRequest(m_Url);
}

QNetworkReply* HttpDownload::get(const QUrl& url)
{
    QNetworkRequest request(url);
    // The User-Agent is the application's name and version, for example "App 1.2".
    request.setRawHeader("User-Agent", QStringLiteral("%1 %2")
                                           .arg(QCoreApplication::applicationName(),
                                               QCoreApplication::applicationVersion())
                                           .toLatin1());
    // A redirect is an answer like any other: only the address asked for is trusted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return m_Manager->get(request);
}

void HttpDownload::startRequest(const QUrl& url)
{
    // abort() still emits finished, so httpDownloadFinished also runs for cancelled and failed
    // requests and settles every outcome of the first request.
    m_Reply = get(url);
    connect(m_Reply, &QNetworkReply::readyRead, this, &HttpDownload::httpReadyRead);
    connect(m_Reply, &QNetworkReply::downloadProgress, this, &HttpDownload::updateDownloadProgress);
    connect(m_Reply, &QNetworkReply::finished, this, &HttpDownload::httpDownloadFinished);
}

void HttpDownload::httpReadyRead()
{
    if (!m_File || !m_Reply)
        return;
    const QByteArray data = m_Reply->readAll();
    if (m_File->write(data) != data.size()) {
        // A file that cannot be written whole is no download: stop at once.
        m_WriteError = m_File->errorString();
        m_Reply->abort();
        return;
    }
    // The hash is fed exactly the bytes that were written, so it describes the file on disk;
    // m_Received is later checked against Content-Length.
    m_Hash.addData(data);
    m_Received += data.size();
}

void HttpDownload::updateDownloadProgress(qint64 bytesRead, qint64 totalBytes)
{
    if (m_Aborted)
        return;
    // An unknown total arrives as -1 and is clamped to 0, giving a 0..0 range that QProgressBar
    // shows as a busy indicator.
    progressBar->setMaximum(static_cast<int>(qMax<qint64>(0, totalBytes)));
    progressBar->setValue(static_cast<int>(bytesRead));
    // Both counts are whole kilobytes, truncated: 1536 of 4096 bytes reads "Downloaded: 1 of 4
    // KB".
    progressLabel->setText(QStringLiteral("Downloaded: %1 of %2").arg(bytesRead / 1024).arg(totalBytes / 1024)
        + QStringLiteral(" KB"));
}

void HttpDownload::on_quitButton_clicked()
{
    statusLabel->setText(QStringLiteral("Download canceled."));
    m_Aborted = true;
    // At most one reply is pending at a time, and aborting it makes its finished handler call
    // finish(false). With no reply, as before the queued start has run, the dialog ends here
    // unless it already has.
    if (m_Reply)
        m_Reply->abort();
    else if (m_ChecksumReply)
        m_ChecksumReply->abort();
    else if (!m_Finished)
        finish(false);
}

void HttpDownload::reject()
{
    if (m_Finished) {
        QDialog::reject();
        return;
    }
    // A close while the download runs takes the cancel path, which ends the dialog through
    // QDialog::reject in finish.
    on_quitButton_clicked();
}

void HttpDownload::httpDownloadFinished()
{
    // The member is cleared first, so a later Quit targets the checksum reply. deleteLater is used
    // because this runs inside the reply's own signal.
    QNetworkReply* reply = m_Reply;
    m_Reply = nullptr;
    reply->deleteLater();
    // A user cancel is checked first so that it ends without a failure message.
    if (m_Aborted) {
        finish(false);
        return;
    }
    // The write error is checked before the network error because the abort in httpReadyRead makes
    // the reply report cancellation, which would hide the real cause.
    if (!m_WriteError.isEmpty()) {
        failDownload(m_WriteError);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        failDownload(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Redirects are not followed, so a 3xx also ends here. trimmed drops the trailing space when
    // the reason phrase is empty, as in "the server answered 404".
    if (status != 200) {
        failDownload(QStringLiteral("the server answered %1 %2")
                         .arg(status)
                         .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                         .trimmed());
        return;
    }
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Without a Content-Length header, known stays false and the count is not compared.
    if (known && length != m_Received) {
        failDownload(QStringLiteral("%1 of %2 bytes arrived").arg(m_Received).arg(length));
        return;
    }
    // Flushing before close brings out a write that failed in the buffer, which close would not
    // report.
    if (!m_File->flush()) {
        failDownload(m_File->errorString());
        return;
    }
    m_File->close();

    statusLabel->setText(QStringLiteral("Verifying %1").arg(m_Url.fileName()));
    m_ChecksumReply = get(QUrl(checksumUrl(m_UrlText)));
    // The read buffer is one byte over the limit, so an oversized checksum file can be detected in
    // checksumFinished.
    m_ChecksumReply->setReadBufferSize(MaxChecksumFileSize + 1);
    connect(m_ChecksumReply, &QNetworkReply::finished, this, &HttpDownload::checksumFinished);
}

void HttpDownload::checksumFinished()
{
    QNetworkReply* reply = m_ChecksumReply;
    m_ChecksumReply = nullptr;
    reply->deleteLater();
    if (m_Aborted) {
        finish(false);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Reading one byte past the limit tells "exactly 4096" apart from "longer": a body of 4097
    // bytes fails the check below.
    const QByteArray body = reply->read(MaxChecksumFileSize + 1);
    if (reply->error() != QNetworkReply::NoError || status != 200 || body.size() > MaxChecksumFileSize) {
        failDownload(QStringLiteral("no checksum is published for the file"));
        return;
    }
    // The published digest is the first whitespace-separated token, so "<hex>  name.zip" gives
    // "<hex>". It is compared with the local hex digest regardless of letter case.
    const QString published = QString::fromLatin1(body).section(QRegularExpression(QStringLiteral("\\s+")), 0, 0,
        QString::SectionSkipEmpty);
    const QString actual = QString::fromLatin1(m_Hash.result().toHex());
    if (published.compare(actual, Qt::CaseInsensitive) != 0) {
        failDownload(QStringLiteral("the file does not match the checksum published for it"));
        return;
    }
    finish(true);
}

void HttpDownload::failDownload(const QString& reason)
{
    // The file is removed before the message, so it is already gone while the user reads it;
    // finish then finds nothing left to discard.
    discardLocalFile();
    XPrompt::information(this, QCoreApplication::applicationName(),
        QStringLiteral("Download failed: %1.").arg(reason));
    finish(false);
}

void HttpDownload::discardLocalFile()
{
    if (m_File) {
        m_File->close();
        m_File->remove();
        delete m_File;
        m_File = nullptr;
    }
}

void HttpDownload::finish(bool success)
{
    // On success only the QFile object is deleted; the file, closed earlier, stays on disk.
    if (!success)
        discardLocalFile();
    else if (m_File) {
        delete m_File;
        m_File = nullptr;
    }
    m_Success = success;
    m_Finished = true;
    progressBar->hide();
    // QDialog::reject is called directly because the overridden reject would route back into the
    // cancel path.
    if (success)
        accept();
    else
        QDialog::reject();
}
