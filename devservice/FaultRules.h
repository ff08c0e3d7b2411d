#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// Failures a local stand-in service plays on purpose, read from control
// files: every "*.fault" file in the control folder is read (in name order)
// and deleted when the next request asks for its faults. Each line is
//     <target or *> <mode> [count] [argument]
// where the modes are the service's own names, count (default 1) is the
// number of requests that play the fault and the argument (default 0) is
// the mode's. A target names the requests it applies to exactly, or (for a
// service whose rules match by prefix) as the start of their subject. A
// line "clear" drops every fault; "#" starts a comment.
class FaultRules
{
public:
    enum class Match { Exact, Prefix };

    struct Fault
    {
        int mode;       // index into the mode names
        int argument;
    };

    FaultRules(const QString& controlFolder, const QStringList& modeNames, Match match);

    // The faults of one request with this subject (an operation, a path);
    // uses them up.
    QList<Fault> take(const QString& subject);
    void add(const QString& target, int mode, int count, int argument);

private:
    struct Rule
    {
        QString target;
        int mode;
        int remaining;
        int argument;
    };

    void readControlFiles();
    // Applies one control line; false for a line it does not understand.
    bool apply(const QString& line);
    bool matches(const QString& target, const QString& subject) const;

    QString m_Folder;
    QStringList m_ModeNames;
    Match m_Match;
    QMutex m_Mutex;
    QList<Rule> m_Rules;
};
