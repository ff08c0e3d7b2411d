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

    // Answers handed out in order; when none is queued a message box answers
    // its default button (or Ok) and a file dialog is cancelled.
    QQueue<QMessageBox::StandardButton> buttonAnswers;
    QQueue<QString> fileAnswers;

    QList<Message> messages;
    QList<FileRequest> fileRequests;

    QStringList texts() const;
};
