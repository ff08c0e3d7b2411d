/*
 * Registers itself as QDesktopServices' handler for three schemes and collects each URL it
 * receives.
 */
#include "support/UrlRecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder()
{
    // Handlers are called through the slot name "open", which must stay a slot.
    for (const char* scheme : { "file", "http", "https" })
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlRecorder::~UrlRecorder()
{
    // Unset so that no call reaches this object after it is gone.
    for (const char* scheme : { "file", "http", "https" })
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlRecorder::open(const QUrl& url)
{
    urls << url;
}
