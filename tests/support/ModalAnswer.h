#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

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

// Answers the next shown window of the type, for a dialog that its opener shows before it runs it
// (QDialog::exec on a window already shown does not make it the active modal widget).
template <typename Dialog, typename Answer>
void answerShown(QObject* scope, Answer answer)
{
    auto* timer = new QTimer(scope);
    QObject::connect(timer, &QTimer::timeout, scope, [timer, answer]() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(window);
            if (dialog && dialog->isVisible()) {
                timer->stop();
                answer(dialog);
                return;
            }
        }
    });
    timer->start(10);
}

// Answers the next window of the type once it runs modally (exec has begun), for a dialog that its
// opener shows and prepares before it runs it.
template <typename Dialog, typename Answer>
void answerRunning(QObject* scope, Answer answer)
{
    auto* timer = new QTimer(scope);
    QObject::connect(timer, &QTimer::timeout, scope, [timer, answer]() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(window);
            if (dialog && dialog->isVisible() && dialog->testAttribute(Qt::WA_ShowModal)) {
                timer->stop();
                answer(dialog);
                return;
            }
        }
    });
    timer->start(10);
}
