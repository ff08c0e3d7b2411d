// Saves a picture a test made under the folder QUORVEL_SCREENSHOT_DIR names, so a
// person can look at what the test showed; without the variable nothing is written
// (and a widget is not even grabbed).
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <memory>

inline QString screenshotPath(const QString& fileName)
{
    const QByteArray folder = qgetenv("QUORVEL_SCREENSHOT_DIR");
    return folder.isEmpty() ? QString() : QString::fromLocal8Bit(folder) + QLatin1Char('/') + fileName;
}

// Whether this run keeps screenshots (for a test that must prepare a view only to show it).
inline bool screenshotsWanted()
{
    return !qgetenv("QUORVEL_SCREENSHOT_DIR").isEmpty();
}

inline void saveScreenshot(const QImage& picture, const QString& fileName)
{
    const QString path = screenshotPath(fileName);
    if (!path.isEmpty())
        picture.save(path);
}

inline void saveScreenshot(QWidget* widget, const QString& fileName)
{
    const QString path = screenshotPath(fileName);
    if (!path.isEmpty())
        widget->grab().save(path);
}

template <class Widget>
void saveScreenshot(const std::unique_ptr<Widget>& widget, const QString& fileName)
{
    saveScreenshot(static_cast<QWidget*>(widget.get()), fileName);
}
