// "Add..." of the Landsat folder, and "Modify..." of a layer, with the scene dialog answered by a test.
#include "support/LandsatAnswer.h"

#include "support/ModalAnswer.h"

#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/XLSFolder.h"
#include "layers/basemaps/XNDVIItem.h"

void LandsatAnswer::apply(LandsatDialog* dialog) const
{
    // The image type is found by its item data "1", not by position in the list.
    dialog->cbImageType->setCurrentIndex(dialog->cbImageType->findData(QStringLiteral("1")));
    dialog->sbPath->setValue(44);
    dialog->sbRow->setValue(33);
    dialog->deStartDate->setDate(start);
    dialog->deEndDate->setDate(end);
    // The filters are applied before the available table is read.
    dialog->applyFilters();
    // A layer's dialog comes with its scenes: the answer's scenes take their place.
    dialog->removeAllClicked();
    // The selection is cleared first, so the only scenes added are those of the answer.
    dialog->table_Available->clearSelection();
    for (int row = 0; row < dialog->table_Available->rowCount(); ++row) {
        // Column 1 holds the scene ID. The whole row is then selected through its column 0 index.
        const QTableWidgetItem* scene = dialog->table_Available->item(row, 1);
        if (scene && scenes.contains(scene->text()))
            dialog->table_Available->selectionModel()->select(dialog->table_Available->model()->index(row, 0),
                                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    dialog->addClicked();
    // The area is set by index, so 0 picks the first entry.
    dialog->cbArea->setCurrentIndex(area);
    dialog->accept();
}

void LandsatAnswer::answerNext(QObject* scope) const
{
    // The answer is captured by value, so the polling lambda does not depend on this object still
    // living.
    const LandsatAnswer choice = *this;
    answerRunning<LandsatDialog>(scope, [choice](LandsatDialog* dialog) { choice.apply(dialog); });
}

XNDVIItem* LandsatAnswer::addTo(QObject* scope, XLSFolder* folder) const
{
    // The answer is armed before AddXItem, because that call opens the dialog and runs it until it
    // closes.
    answerNext(scope);
    const int before = folder->childCount();
    folder->AddXItem();
    // An unchanged child count means the folder added no layer.
    if (folder->childCount() == before)
        return nullptr;
    // The new layer is taken as the last child, and dynamic_cast gives null when it is of another
    // type.
    return dynamic_cast<XNDVIItem*>(folder->child(folder->childCount() - 1));
}
