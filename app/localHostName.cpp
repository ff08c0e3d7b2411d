/*
 * Answers the local host name from the program-wide g_HostName, filling it from HostInfo only
 * while it is still empty.
 */
#include "app/localHostName.h"

#include "app/ProgramGlobals.h"
#include "platform/HostInfo.h"

#include <QtGlobal>

QString localHostName()
{
    if (g_HostName.isEmpty()) {
        const QString name = HostInfo::current().hostName();
        if (name.isEmpty())
            qWarning("Warning: can't resolve own host name!");
        else
            g_HostName = name;
    }
    return g_HostName;
}
