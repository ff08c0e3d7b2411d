/*
 * Reads and writes dialog placement in one INI file in the user's home folder. Placement is stored
 * either as four position and size keys or as one saved geometry value, and the open states of
 * list groups are turned into bytes for storage. Each call opens its own QSettings on the file, so
 * the values are written when that object goes out of scope. Every restore ends by pulling the
 * widget onto a visible screen.
 */
#include "charts/XDialogSettings.h"

#include "charts/ensureWidgetOnScreen.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

QString XDialogSettings::fileName()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Quorvel/");
    // mkpath succeeds without any change when the folder already exists, so this runs safely on
    // every call.
    QDir().mkpath(folder);
    return folder + QStringLiteral("QuorvelExplorer.ini");
}

QString XDialogSettings::versionGroup(const QString& name)
{
    return QCoreApplication::applicationVersion() + QLatin1Char('/') + name;
}

void XDialogSettings::restorePosition(QWidget* widget, const QString& group)
{
    {
        QSettings settings(fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // A partial set of keys restores nothing, so a half-written entry never moves or resizes
        // the widget.
        if (settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
            && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"))) {
            widget->move(settings.value(QStringLiteral("x")).toInt(), settings.value(QStringLiteral("y")).toInt());
            widget->resize(settings.value(QStringLiteral("width")).toInt(),
                settings.value(QStringLiteral("height")).toInt());
        }
    }
    ensureWidgetOnScreen(widget);
}

void XDialogSettings::restorePositionOrCenter(QWidget* widget, const QString& group, const QSize& size)
{
    bool placed = false;
    {
        QSettings settings(fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
            && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    }
    if (!placed) {
        widget->resize(size);
        // Centring example: on a 1920x1080 screen an 800x600 widget has the rect centre (399,299),
        // so it moves to (560,240).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            widget->move(screen->geometry().center() - widget->rect().center());
    }
    // This runs even when nothing was stored; it then finds no keys and only checks that the
    // widget is on screen.
    restorePosition(widget, group);
}

void XDialogSettings::savePosition(const QWidget* widget, const QString& group)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("x"), widget->x());
    settings.setValue(QStringLiteral("y"), widget->y());
    settings.setValue(QStringLiteral("width"), widget->width());
    settings.setValue(QStringLiteral("height"), widget->height());
}

void XDialogSettings::restoreGeometry(QWidget* widget, const QString& group)
{
    {
        QSettings settings(fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        if (settings.contains(QStringLiteral("geometry")))
            widget->restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    }
    ensureWidgetOnScreen(widget);
}

void XDialogSettings::saveGeometry(const QWidget* widget, const QString& group)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("geometry"), widget->saveGeometry());
}

QByteArray XDialogSettings::groupStatesBytes(const QMap<int, int>& states)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << states;
    return bytes;
}

QMap<int, int> XDialogSettings::groupStatesFromBytes(const QByteArray& bytes)
{
    QMap<int, int> states;
    QDataStream in(bytes);
    in >> states;
    // A truncated or empty value leaves the stream in a failed state, and the partial map is
    // dropped rather than returned.
    if (in.status() != QDataStream::Ok)
        return QMap<int, int>();
    return states;
}
