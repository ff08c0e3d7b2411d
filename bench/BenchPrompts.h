#pragma once

#include "app/XPromptHandler.h"

#include <cstdio>

// The prompts of a benchmark: every message box is answered with OK and its text printed; file
// dialogs are cancelled.
class BenchPrompts : public XPromptHandler
{
public:
    QMessageBox::StandardButton message(const Message& message) override
    {
        std::printf("Message: %s\n", qPrintable(message.text));
        return QMessageBox::Ok;
    }
    QString fileName(const FileRequest&, QString*) override { return QString(); }
};
