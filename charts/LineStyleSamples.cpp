/*
 * Fills a combo box with one icon-only entry per Qt pen style, from SolidLine to DashDotDotLine.
 * Each entry's icon is a 75 by 15 pixmap drawn by XUtility::penStylePixmap.
 */
#include "charts/LineStyleSamples.h"

#include "app/XUtility.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include <memory>

void LineStyleSamples::fill(QComboBox* combo)
{
    const QSize sampleSize(75, 15);
    combo->clear();
    combo->setIconSize(sampleSize);
    for (int style = Qt::SolidLine; style <= Qt::DashDotDotLine; ++style) {
        // The unique_ptr deletes each pixmap once the icon has been built from it.
        const std::unique_ptr<QPixmap> sample(
            XUtility::penStylePixmap(Qt::PenStyle(style), sampleSize.width(), sampleSize.height()));
        combo->addItem(QIcon(*sample), QString());
    }
}
