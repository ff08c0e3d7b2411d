#pragma once

#include "app/GAppData.h"
#include "framework/XCreationFolder.h"

#include <functional>

// What tells the two chemistry folders apart.
struct ChemistryFolderForm
{
    int type;
    int stateIndex;
    const char* typeKey;
    const char* usageTag;
    const char* newItemText;        // the caption base of a new layer
    const char* restoredItemText;   // the text a restored layer is made with
};

// The folder of a water-chemistry family (Piper sites, Stiff patterns). "Add..." runs the
// family's creation dialog on a new data object, lets the family fetch what the layer shows and
// makes the layer; the dialog can be replaced (tests run their own). Folder is the family's
// folder class, which the items take as their folder.
template <class Folder, class Data, class Dialog, class Item>
class ChemistryFolderOf : public XCreationFolder
{
public:
    // Runs the creation dialog on the new layer's data object and answers
    // whether it was accepted.
    using LayerDialog = std::function<bool(Data* data)>;

    // Replaces the dialog that "Add..." runs; an empty one puts the family's
    // dialog back.
    static void setLayerDialog(const LayerDialog& dialog)
    {
        layerDialog() = dialog ? dialog : LayerDialog(runLayerDialog);
    }

protected:
    ChemistryFolderOf(XItem* parent, const QString& text, const ChemistryFolderForm& form)
        : XCreationFolder(parent, text, form.type, form.stateIndex, QLatin1String(form.typeKey),
              QLatin1String(form.usageTag))
        , m_Form(form)
    {
    }

    // What the new layer shows, fetched after the dialog; false (after telling the user) when
    // there is nothing, and then no layer is made.
    virtual bool fetch(Data* data)
    {
        Q_UNUSED(data);
        return true;
    }

    XObjectItem* newLayer() override
    {
        auto* data = new Data;
        if (!layerDialog()(data) || !fetch(data)) {
            delete data;
            return nullptr;
        }
        return new Item(static_cast<Folder*>(this), data, QLatin1String(m_Form.newItemText));
    }

    XObjectItem* restoredLayer(QDataStream& in) override
    {
        return new Item(static_cast<Folder*>(this), in, QLatin1String(m_Form.restoredItemText));
    }

private:
    static bool runLayerDialog(Data* data)
    {
        Dialog dialog(GAppData::dialogParent(), dialogFlags());
        dialog.m_Data = data;
        return runDialog(dialog);
    }

    static LayerDialog& layerDialog()
    {
        static LayerDialog dialog = runLayerDialog;
        return dialog;
    }

    ChemistryFolderForm m_Form;
};
