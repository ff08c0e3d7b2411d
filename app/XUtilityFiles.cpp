#include "app/XUtility.h"

#include <QFileInfo>

bool XUtility::isFileWritable(const QString& path)
{
    return QFileInfo(path).isWritable();
}
