/*
 * Restores and saves a site selection dialog's table column layouts, window placement and three
 * splitter pane widths in the dialog settings file, under a group named by the caller. Header
 * states are stored under each table's object name and are read back only when the stored version
 * number matches. Without a saved placement, the dialog falls back to 800 by 600, centred on the
 * first screen.
 */
#include "charts/SiteSelectionLayout.h"

#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>

namespace {
// Raising this number makes restore ignore every header state saved under the older value.
const int SiteTableStateVersion = 1;
}

void SiteSelectionLayout::restore(QDialog* dialog, const QString& group, QSplitter* splitter, const Tables& tables)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    // A missing version reads as 0, so settings without it restore no column states.
    if (settings.value(QStringLiteral("TableStateVersion"), 0).toInt() == SiteTableStateVersion) {
        for (QTableWidget* table : tables) {
            const QByteArray state = settings.value(table->objectName()).toByteArray();
            // A table with no stored state keeps its current header.
            if (!state.isEmpty())
                table->horizontalHeader()->restoreState(state);
        }
    }
    const bool placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    QList<int> widths { 300, 220, 220 };
    if (placed) {
        dialog->move(settings.value(QStringLiteral("x")).toInt(), settings.value(QStringLiteral("y")).toInt());
        dialog->resize(settings.value(QStringLiteral("width")).toInt(), settings.value(QStringLiteral("height")).toInt());
        // With a saved placement, the splitter's present sizes become the fallback instead of the
        // fixed 300, 220, 220.
        widths = splitter->sizes();
    } else {
        dialog->resize(800, 600);
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (!screens.isEmpty())
            dialog->move(screens.first()->geometry().center() - dialog->rect().center());
    }
    // Each stored spvN value overrides the matching pane width; a missing one keeps the fallback.
    for (int i = 0; i < 3; ++i)
        widths[i] = settings.value(QStringLiteral("spv%1").arg(i), widths.value(i)).toInt();
    splitter->setSizes(widths);
    ensureWidgetOnScreen(dialog);
}

void SiteSelectionLayout::save(const QDialog* dialog, const QString& group, const QSplitter* splitter,
                               const Tables& tables)
{
    {
        // The inner scope destroys this QSettings, writing it out, before savePosition stores the
        // placement in the same file.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        settings.setValue(QStringLiteral("TableStateVersion"), SiteTableStateVersion);
        for (const QTableWidget* table : tables)
            settings.setValue(table->objectName(), table->horizontalHeader()->saveState());
        const QList<int> widths = splitter->sizes();
        // At most three widths are saved, matching the three that restore reads.
        for (int i = 0; i < widths.size() && i < 3; ++i)
            settings.setValue(QStringLiteral("spv%1").arg(i), widths.at(i));
    }
    XDialogSettings::savePosition(dialog, group);
}
