// Saves a picture a test made under the folder QUORVEL_SCREENSHOT_DIR names, so a
// person can look at what the test showed; without the variable nothing is written.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

inline void saveScreenshot(const QImage& picture, const QString& fileName)
{
    const QByteArray folder = qgetenv("QUORVEL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + fileName);
}
