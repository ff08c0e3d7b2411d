#pragma once

#include "framework/XStateFolder.h"

#include <functional>
#include <memory>

class QDialog;
class XObjectItem;

// What the two "Scatter Maps" folders (type 3008: the project's data maps and
// the Water Quality Portal's) share: the folder menu and making a map through
// the family's creation dialog.
class DataMapFolder : public XStateFolder
{
    Q_OBJECT
public:
    int type() const override;
    void contextMenu() override;

protected:
    using XStateFolder::XStateFolder;

    // Runs the creation dialog on a fresh data object. On acceptance, taken
    // copies what the dialog holds beyond the data object, the dialog closes
    // and make builds the map, which owns the data object from then on. A map
    // that was not built is dropped; a built one joins the folder and the use
    // is logged as logTag.
    template <class Dialog, class Data>
    void createMap(const QString& logTag, const std::function<XObjectItem*(Data*)>& make,
        const std::function<void(Dialog&, Data&)>& taken = {})
    {
        auto data = std::make_unique<Data>();
        auto dialog = std::make_unique<Dialog>(creationDialogParent(), creationDialogFlags());
        dialog->m_Data = data.get();
        dialog->initialize();
        if (!runCreationDialog(*dialog))
            return;
        if (taken)
            taken(*dialog, *data);
        dialog.reset();
        adoptCreatedMap(make(data.release()), logTag);
    }

private:
    static QWidget* creationDialogParent();
    static Qt::WindowFlags creationDialogFlags();
    // Shows the dialog without modality, then waits for it; true when accepted.
    static bool runCreationDialog(QDialog& dialog);
    void adoptCreatedMap(XObjectItem* item, const QString& logTag);
};
