#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

// Answers the next modal dialog of the type: polls until such a dialog is the active modal widget
// (waits and event processing before it opens do not matter), then calls answer with it once.
// The polling ends with the scope object, so the answer never runs after its captures are gone.
template <typename Dialog, typename Answer>
void answerModal(QObject* scope, Answer answer)
{
    auto* timer = new QTimer(scope);
    QObject::connect(timer, &QTimer::timeout, scope, [timer, answer]() {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            answer(dialog);
        }
    });
    timer->start(10);
}
