// The folder of the EnviroStor site collections.
#include "layers/envsites/XESSiteFolder.h"

XESSiteFolder::XESSiteFolder(XItem* parent, const QString& text)
    : XEnvSiteFolderOf(parent, text, 3010, 10, QStringLiteral("EnviroStor Site Map"),
          QStringLiteral("XESSiteFolder::AddXItem"))
{
}
