#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's default applications: while it lives, every
// "file", "http" and "https" URL handed to QDesktopServices::openUrl is
// recorded, nothing opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);
};
