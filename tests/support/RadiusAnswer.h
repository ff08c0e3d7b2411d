#pragma once

class QObject;

// Answers the next search-radius dialog, for the tests of the radius selections. The answer is
// armed for as long as the scope object lives.
class RadiusAnswer
{
public:
    RadiusAnswer() = delete;

    // The radius in metres, then OK.
    static void metres(QObject* scope, double metres);
    // OK with the radius the dialog shows.
    static void shown(QObject* scope);
    // Cancel.
    static void cancel(QObject* scope);
};
