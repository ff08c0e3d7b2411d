/*
 * Stands in for the program's prompt handler: each request is appended to its list first, then
 * answered from the matching queue, front first, with a fallback when the queue is empty.
 */
#include "support/PromptRecorder.h"

#include "app/XPrompt.h"

PromptRecorder::PromptRecorder()
{
    XPrompt::setHandler(this);
}

PromptRecorder::~PromptRecorder()
{
    // Uninstalls only itself, so a handler installed after this one stays in place.
    if (XPrompt::handler() == this)
        XPrompt::setHandler(nullptr);
}

QMessageBox::StandardButton PromptRecorder::message(const Message& message)
{
    messages << message;
    if (!buttonAnswers.isEmpty())
        return buttonAnswers.dequeue();
    return message.defaultButton != QMessageBox::NoButton ? message.defaultButton : QMessageBox::Ok;
}

QString PromptRecorder::fileName(const FileRequest& request, QString* selectedFilter)
{
    fileRequests << request;
    // A queued filter is consumed even when the caller passes no selectedFilter; the filter and
    // file queues advance independently of each other.
    if (!filterAnswers.isEmpty()) {
        const QString filter = filterAnswers.dequeue();
        if (selectedFilter)
            *selectedFilter = filter;
    }
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QColor PromptRecorder::color(const ColorRequest& request)
{
    colorRequests << request;
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
}

QString PromptRecorder::item(const ItemRequest& request, bool* ok)
{
    // ok tells the caller whether an answer was queued, so an empty queue reads as a cancelled
    // choice.
    itemRequests << request;
    *ok = !itemAnswers.isEmpty();
    return *ok ? itemAnswers.dequeue() : QString();
}

// The message texts in the order the prompts came.
QStringList PromptRecorder::texts() const
{
    QStringList result;
    for (const Message& m : messages)
        result << m.text;
    return result;
}
