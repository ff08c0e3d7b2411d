// "Add..." of the gridded-map folder with its creation dialog answered by a test.
#include "support/RasterMapAnswer.h"

#include "support/ModalAnswer.h"

#include "layers/grids/RasterMapDialog.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/XRMItem.h"

#include <algorithm>

XRMItem* RasterMapAnswer::addTo(QObject* scope, XRMFolder* folder) const
{
    // A copy goes into the handler, which can run after this object is gone.
    const RasterMapAnswer choice = *this;
    answerRunning<RasterMapDialog>(scope, [choice](RasterMapDialog* dialog) {
        // Types are looked up by item data; a value missing from the list gives index -1, which
        // leaves that combo with no current item.
        dialog->cbDataType->setCurrentIndex(dialog->cbDataType->findData(QString::number(choice.dataType)));
        dialog->cbGridType->setCurrentIndex(dialog->cbGridType->findData(choice.gridType));
        // An interval code not in the list falls back to the first entry.
        dialog->cbInterval->setCurrentIndex(std::max(0, dialog->cbInterval->findData(choice.interval)));
        dialog->deStartDate->setDate(choice.start);
        dialog->deEndDate->setDate(choice.end);
        dialog->cbArea->setCurrentIndex(0);
        dialog->accept();
    });
    // An unchanged child count means Add made no layer; otherwise the new layer is the last child,
    // or null if that is not an XRMItem.
    const int before = folder->childCount();
    folder->AddXItem();
    if (folder->childCount() == before)
        return nullptr;
    return dynamic_cast<XRMItem*>(folder->child(folder->childCount() - 1));
}
