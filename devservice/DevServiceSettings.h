#pragma once

#include <QString>

// Secrets of the local data service, read from "devservice.ini" in its data
// folder (group [DataService]: Account, Password, PassPhrase). Absent keys
// keep the defaults, which are the program's defaults too, so that a fresh
// program talks to a fresh service without configuration.
class DevServiceSettings
{
public:
    QString account;    // the service account every request must carry
    QString password;
    QString passPhrase; // the key of the scrambled content blocks

    static DevServiceSettings defaults();
    static DevServiceSettings load(const QString& dataFolder);
    bool save(const QString& dataFolder) const;
    static QString fileName() { return QStringLiteral("devservice.ini"); }
};
