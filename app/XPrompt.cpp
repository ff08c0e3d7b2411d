/*
 * Each message box, file dialog, colour and item request goes to the installed handler when there
 * is one, as a request struct of the texts and options without the parent widget; otherwise the
 * matching Qt dialog opens over the parent. The handler is a module-wide pointer set by setHandler
 * and used by every call until it is changed. Cancellation comes back the same way on either path:
 * a null name from the file dialogs, an invalid colour, and a null item with ok false.
 */
#include "app/XPrompt.h"

#include "app/XPromptHandler.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QInputDialog>
#include <QFileDialog>

namespace {
// Not owned; the installer must keep it alive while it is installed.
XPromptHandler* s_Handler = nullptr;

QMessageBox::StandardButton showMessage(XPromptHandler::MessageKind kind, QWidget* parent, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    if (s_Handler)
        return s_Handler->message({kind, title, text, buttons, defaultButton});
    switch (kind) {
    case XPromptHandler::MessageKind::Information:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case XPromptHandler::MessageKind::Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case XPromptHandler::MessageKind::Critical:
        return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case XPromptHandler::MessageKind::Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
    // Reached only for a kind outside the four enumerators.
    return QMessageBox::NoButton;
}
} // namespace

QMessageBox::StandardButton XPrompt::information(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showMessage(XPromptHandler::MessageKind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton XPrompt::warning(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showMessage(XPromptHandler::MessageKind::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton XPrompt::critical(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showMessage(XPromptHandler::MessageKind::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton XPrompt::question(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showMessage(XPromptHandler::MessageKind::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton XPrompt::question(QWidget* parent, const QString& title, const QString& text,
    const QMap<QMessageBox::StandardButton, QString>& buttonTexts, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    if (s_Handler)
        return s_Handler->message({XPromptHandler::MessageKind::Question, title, text, buttons, defaultButton,
                                   buttonTexts});
    // The box is built by hand, since the static QMessageBox helpers cannot relabel buttons.
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    for (auto it = buttonTexts.cbegin(); it != buttonTexts.cend(); ++it) {
        // button() is null for a button that is not in buttons, so its text is ignored: texts for
        // Yes and Cancel on a Yes|No box relabel only Yes.
        if (QAbstractButton* button = box.button(it.key()))
            button->setText(it.value());
    }
    // NoButton leaves the default for Qt to choose.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    // A box closed without a clicked button answers NoButton.
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

QString XPrompt::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    // The handler also receives selectedFilter, to fill in as the dialog would.
    if (s_Handler)
        return s_Handler->fileName({XPromptHandler::FileKind::Open, caption, dir, filter}, selectedFilter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QString XPrompt::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    if (s_Handler)
        return s_Handler->fileName({XPromptHandler::FileKind::Save, caption, dir, filter}, selectedFilter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString XPrompt::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (s_Handler)
        return s_Handler->fileName({XPromptHandler::FileKind::Directory, caption, dir, QString()}, nullptr);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor XPrompt::getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    if (s_Handler)
        return s_Handler->color({initial, title});
    return QColorDialog::getColor(initial, parent, title);
}

QString XPrompt::getItem(QWidget* parent, const QString& title, const QString& label, const QStringList& items,
                         int current, bool editable, bool* ok)
{
    // accepted starts false, so a handler that never sets it counts as cancelled.
    bool accepted = false;
    const QString choice = s_Handler ? s_Handler->item({title, label, items, current, editable}, &accepted)
                                     : QInputDialog::getItem(parent, title, label, items, current, editable, &accepted);
    if (ok)
        *ok = accepted;
    // On cancel, a null string is returned even when the dialog or handler produced text.
    return accepted ? choice : QString();
}

void XPrompt::setHandler(XPromptHandler* handler)
{
    // Replaces any earlier handler.
    s_Handler = handler;
}

XPromptHandler* XPrompt::handler()
{
    return s_Handler;
}
