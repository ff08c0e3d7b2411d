#pragma once

#include "ui_HttpDownload.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QUrl>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Downloads one file into a local file with a progress bar and a Quit button. The download starts
// once the dialog runs. It succeeds only when the server answered status 200 with the whole file and
// the file's SHA-256 equals the checksum the server publishes beside it (the URL followed by
// ".sha256", as written by sha256sum); anything else removes the local file. Only https is used,
// or http to the hosts ServiceProxies allows it for. After exec the caller reads succeeded().
class HttpDownload : public QDialog, private Ui::HttpDownload
{
    Q_OBJECT
public:
    HttpDownload(QWidget* parent, const QString& url, const QString& localPath, const QString& title);
    ~HttpDownload() override;

    bool succeeded() const { return m_Success; }
    QString statusText() const;
    QString progressText() const;

    static QString checksumUrl(const QString& url);

public slots:
    void StartDownload();
    void httpReadyRead();
    void updateDownloadProgress(qint64 bytesRead, qint64 totalBytes);
    void on_quitButton_clicked();
    void httpDownloadFinished();
    // Closing the window while the file arrives cancels the download like Quit.
    void reject() override;

private:
    void startRequest(const QUrl& url);
    QNetworkReply* get(const QUrl& url);
    void checksumFinished();
    void failDownload(const QString& reason);
    void finish(bool success);
    void discardLocalFile();

    QString m_UrlText;
    QUrl m_Url;
    QString m_LocalPath;
    QNetworkAccessManager* m_Manager = nullptr;
    QNetworkReply* m_Reply = nullptr;
    QNetworkReply* m_ChecksumReply = nullptr;
    QFile* m_File = nullptr;
    QCryptographicHash m_Hash{QCryptographicHash::Sha256};
    qint64 m_Received = 0;
    QString m_WriteError;
    bool m_Aborted = false;
    bool m_Success = false;
    bool m_Finished = false;
};
