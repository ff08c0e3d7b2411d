#pragma once

#include <QString>

// Name of the local computer. The first successful lookup is kept in
// g_HostName and answered from there afterwards; a failed lookup warns
// "Warning: can't resolve own host name!", answers an empty name and is
// tried again on the next call.
QString localHostName();
