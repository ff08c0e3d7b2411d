// The selection cap of the site layers and its two warnings.
#include "framework/SelectionLimit.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

int SelectionLimit::limit()
{
    // Without application state the cap is 0, so any positive count is over it.
    return g_AppData ? g_AppData->m_MaxSelectedFeatures : 0;
}

bool SelectionLimit::exceeded(int count)
{
    // Strictly greater: a selection exactly at the cap, say 500 of 500, is allowed.
    return count > limit();
}

void SelectionLimit::warn(const QString& opening, int count)
{
    // The caller's opening supplies the parenthesis that this text closes after the count.
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
        opening + QString::number(count) + QStringLiteral(") may not exceed ") + QString::number(limit()),
        QMessageBox::Ok);
}

void SelectionLimit::warnDisplayed(const QString& things, int count)
{
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
        QStringLiteral("Total number of displayed ") + things + QStringLiteral(" is ") + QString::number(count)
            + QStringLiteral(". \nThe number of selected ") + things + QStringLiteral(" may not exceed ")
            + QString::number(limit()),
        QMessageBox::Ok);
}
