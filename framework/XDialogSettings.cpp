/*
 * Stores and restores where windows sit, using one INI file in the home folder: plain position and
 * size keys, Qt's saved geometry, splitter pane sizes, and the whole layout of a site viewer.
 * Every call opens its own QSettings on fileName() and works in one named group, so calls need no
 * order and share no state but the file. The viewer layout lives in a group named after the
 * application version, so settings saved by another version are not read. Open or closed group
 * states are turned into a byte array and back with QDataStream.
 */
#include "framework/XDialogSettings.h"

#include "app/StreamRead.h"
#include "framework/ensureWidgetOnScreen.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

QString XDialogSettings::fileName()
{
    // The folder is created on every call; mkpath also succeeds when it already exists, so
    // QSettings always has somewhere to write.
    const QString folder = QDir::homePath() + QStringLiteral("/Quorvel/");
    QDir().mkpath(folder);
    return folder + QStringLiteral("QuorvelExplorer.ini");
}

QString XDialogSettings::versionGroup(const QString& name)
{
    // With an application version V and the name Viewer the group is "V/Viewer".
    return QCoreApplication::applicationVersion() + QLatin1Char('/') + name;
}

void XDialogSettings::restorePosition(QWidget* widget, const QString& group)
{
    {
        QSettings settings(fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // A partial set, such as x and y without a size, leaves the widget where it is.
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
    // The file is only read here; with all four keys present restorePosition applies them below.
    bool placed = false;
    {
        QSettings settings(fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
            && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    }
    if (!placed) {
        // Example: an 800 by 600 widget has the rect centre (399, 299); on a 1920 by 1080 primary
        // screen at the origin the centre is (959, 539), so the widget moves to (560, 240).
        widget->resize(size);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            widget->move(screen->geometry().center() - widget->rect().center());
    }
    // Also runs after centring: with no keys it only applies the on-screen check.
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

void XDialogSettings::restoreSplitterSizes(QSplitter* splitter, const QString& group)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    QList<int> sizes;
    for (int i = 0; i < splitter->count(); ++i)
        sizes << settings.value(QStringLiteral("spv%1").arg(i), splitter->widget(i)->width()).toInt();
    splitter->setSizes(sizes);
}

void XDialogSettings::saveSplitterSizes(const QSplitter* splitter, const QString& group)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    const QList<int> sizes = splitter->sizes();
    // One key is written per present pane; keys of panes beyond that count stay in the file.
    for (int i = 0; i < sizes.size(); ++i)
        settings.setValue(QStringLiteral("spv%1").arg(i), sizes.at(i));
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
    // The map is written in Qt's stream form, which groupStatesFromBytes reads back.
    out << states;
    return bytes;
}

QMap<int, int> XDialogSettings::groupStatesFromBytes(const QByteArray& bytes)
{
    QMap<int, int> states;
    QDataStream in(bytes);
    // A stream that fails to read as a map gives an empty map, never a partly read one.
    if (!StreamRead::map(in, states))
        return QMap<int, int>();
    return states;
}

void XDialogSettings::restoreViewerLayout(QWidget* viewer, const QString& name, const ViewerLayout& layout)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(versionGroup(name));
    // The present geometry fills in any of the four keys that are missing, but the values are
    // applied only when all four exist.
    const QRect present = viewer->geometry();
    const bool placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    const int x = settings.value(QStringLiteral("x"), present.left()).toInt();
    const int y = settings.value(QStringLiteral("y"), present.top()).toInt();
    const int width = settings.value(QStringLiteral("width"), present.width()).toInt();
    const int height = settings.value(QStringLiteral("height"), present.height()).toInt();
    // Without saved sizes the splitter gets the layout's defaults, 480 for the chart and 140 for
    // the tables.
    const int chart = settings.value(QStringLiteral("spv0"), layout.chartHeight).toInt();
    const int tables = settings.value(QStringLiteral("spv1"), layout.tablesHeight).toInt();
    const bool headers = layout.controlHeader && layout.dataHeader;
    // A missing HeaderStateVersion reads as 0, so with the default version 4, header states saved
    // under 3 or never saved are ignored and the headers keep their present state.
    if (headers && settings.value(QStringLiteral("HeaderStateVersion"), 0).toInt() == layout.headerStateVersion) {
        const QByteArray control = settings.value(QStringLiteral("ControlTableHorizontalHeaderState")).toByteArray();
        // An empty stored state is skipped instead of being handed to restoreState.
        if (!control.isEmpty())
            layout.controlHeader->restoreState(control);
        const QByteArray data = settings.value(QStringLiteral("DataTableHorizontalHeaderState")).toByteArray();
        if (!data.isEmpty())
            layout.dataHeader->restoreState(data);
    }
    // The group is closed before any widget changes; all values have been read by now.
    settings.endGroup();
    if (placed) {
        viewer->move(x, y);
        viewer->resize(width, height);
    }
    // The splitter sizes are set every time, saved or default.
    layout.splitter->setSizes({ chart, tables });
}

void XDialogSettings::saveViewerLayout(const QWidget* viewer, const QString& name, const ViewerLayout& layout)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(versionGroup(name));
    settings.setValue(QStringLiteral("x"), viewer->x());
    settings.setValue(QStringLiteral("y"), viewer->y());
    settings.setValue(QStringLiteral("width"), viewer->width());
    settings.setValue(QStringLiteral("height"), viewer->height());
    const QList<int> sizes = layout.splitter->sizes();
    // QList::value gives 0 for a pane the splitter does not have.
    settings.setValue(QStringLiteral("spv0"), sizes.value(0));
    settings.setValue(QStringLiteral("spv1"), sizes.value(1));
    if (layout.controlHeader && layout.dataHeader) {
        // The version is written together with the header states, so a layout that expects a
        // different version ignores them on restore.
        settings.setValue(QStringLiteral("HeaderStateVersion"), layout.headerStateVersion);
        settings.setValue(QStringLiteral("ControlTableHorizontalHeaderState"), layout.controlHeader->saveState());
        settings.setValue(QStringLiteral("DataTableHorizontalHeaderState"), layout.dataHeader->saveState());
    }
    settings.endGroup();
}
