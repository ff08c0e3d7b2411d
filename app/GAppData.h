#pragma once

#include <QObject>
#include <QString>

class Mainform;

// The one application-state object, reachable everywhere through g_AppData.
class GAppData : public QObject
{
    Q_OBJECT
public:
    GAppData();
    ~GAppData() override;

    Mainform* m_MainForm = nullptr;     // parent of message boxes everywhere
    QString m_ApplicationName;          // title of message boxes
};

extern GAppData* g_AppData;
