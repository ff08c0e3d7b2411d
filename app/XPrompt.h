#pragma once

#include <QColor>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;
class XPromptHandler;

// The one seam through which the program shows message boxes and file
// dialogs, so that tests can answer them and read their texts.
class XPrompt
{
public:
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // A question whose buttons carry texts of their own (in place of the standard texts); the
    // answer is the standard button that was pressed, NoButton when the box was closed otherwise.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
        const QMap<QMessageBox::StandardButton, QString>& buttonTexts, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton);

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
        const QString& filter = QString(), QString* selectedFilter = nullptr);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir = QString(),
        const QString& filter = QString(), QString* selectedFilter = nullptr);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = QString());

    // The colour dialog; an invalid colour when it was cancelled.
    static QColor getColor(const QColor& initial, QWidget* parent, const QString& title = QString());

    // The item choice dialog; ok (when given) tells whether it was accepted.
    static QString getItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
        int current = 0, bool editable = true, bool* ok = nullptr);
    // Installs a handler (not owned); null restores the real dialogs.
    static void setHandler(XPromptHandler* handler);
    static XPromptHandler* handler();
};
