#include "app/GAppData.h"

GAppData* g_AppData = nullptr;

GAppData::GAppData()
    : m_ApplicationName(QStringLiteral("Quorvel Explorer"))
{
    g_AppData = this;
}

GAppData::~GAppData()
{
    if (g_AppData == this)
        g_AppData = nullptr;
}
