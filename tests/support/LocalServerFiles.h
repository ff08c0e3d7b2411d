#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

// What the starters of the local stand-in servers (DevService, DevWeb)
// share: a fresh copy of the demo data, the start that reads the port from
// the program's first output line, fault control files written whole, and
// the request log, which holds the SHA-256 of each text received.
class LocalServerFiles
{
public:
    static bool copyFolder(const QString& from, const QString& to);
    // Starts the program and reads its port; 0, with the reason, when it
    // does not start or announce a port within 20 seconds.
    static int startAndReadPort(QProcess& process, const QString& program, const QStringList& arguments,
        QString* error);
    // Ends the program (terminate, kill after 5 seconds).
    static void stopProcess(QProcess& process);
    // Writes the lines as the next control file of the data folder's
    // "control" folder (written beside it, then moved in, so that the
    // server never reads half a file); number counts the files written.
    static bool writeControlFile(const QString& dataFolder, const QString& lines, int& number);
    // The lines of "<dataFolder>/requests.log", split at the tabs.
    static QList<QStringList> requestLog(const QString& dataFolder);
    static QString digest(const QString& text);
};
