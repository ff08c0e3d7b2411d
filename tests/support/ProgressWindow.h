// Whether a progress window would still come up by itself: QProgressDialog shows itself from a
// timer once its minimum duration has passed, and hide() leaves that timer running.
#pragma once

#include <QProgressDialog>
#include <QTimer>

inline bool progressShowPending(const QProgressDialog* progress)
{
    for (const QTimer* timer : progress->findChildren<QTimer*>()) {
        if (timer->isActive())
            return true;
    }
    return false;
}
