// The tile budget of a base map's view and its notice in the status bar.
#include "layers/basemaps/TileBudget.h"

#include "app/GAppData.h"
#include "app/XStatusBarLabels.h"

namespace {
XStatusBarLabels* statusLabels()
{
    return g_AppData ? g_AppData->m_StatusBarLabels : nullptr;
}
} // namespace

TileBudget::~TileBudget()
{
    clear();
}

bool TileBudget::admits(qint64 tiles, const QString& mapName)
{
    if (tiles <= MaxViewTiles) {
        clear();
        return true;
    }
    m_Notice = QStringLiteral("Zoom in to see \"%1\": this view needs %2 of its tiles, more than the %3 a view may "
                              "load.")
                   .arg(mapName)
                   .arg(tiles)
                   .arg(MaxViewTiles);
    if (XStatusBarLabels* labels = statusLabels())
        labels->setNoticeText(m_Notice);
    return false;
}

void TileBudget::clear()
{
    // Another map's notice may have taken the place since.
    XStatusBarLabels* labels = statusLabels();
    if (labels && !m_Notice.isEmpty() && labels->noticeText() == m_Notice)
        labels->setNoticeText(QString());
    m_Notice.clear();
}
