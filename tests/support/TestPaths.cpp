/*
 * Both folders come from environment variables; unset ones give empty strings.
 */
#include "support/TestPaths.h"

#include <QtGlobal>

QString TestPaths::binaryDir()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR");
}

QString TestPaths::sourceDir()
{
    return qEnvironmentVariable("QUORVEL_SOURCE_DIR");
}
