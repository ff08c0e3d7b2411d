#pragma once

#include "app/XPromptHandler.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers the program's prompts in tests and records what they said.
// Installed on construction, removed on destruction.
class PromptRecorder : public XPromptHandler
{
public:
    PromptRecorder();
    ~PromptRecorder() override;

    QMessageBox::StandardButton message(const Message& message) override;
    QString fileName(const FileRequest& request, QString* selectedFilter) override;
    QColor color(const ColorRequest& request) override;
    QString item(const ItemRequest& request, bool* ok) override;

    // Answers handed out in order; when none is queued a message box answers
    // its default button (or Ok) and a file or colour dialog is cancelled.
    QQueue<QMessageBox::StandardButton> buttonAnswers;
    QQueue<QString> fileAnswers;
    // The filter each file dialog reports as chosen; left as it was when none is queued.
    QQueue<QString> filterAnswers;
    QQueue<QColor> colorAnswers;
    // Item choices; an empty queue cancels the dialog.
    QQueue<QString> itemAnswers;

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<ColorRequest> colorRequests;
    QList<ItemRequest> itemRequests;

    QStringList texts() const;
};
