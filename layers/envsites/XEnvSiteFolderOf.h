#pragma once

#include "app/GAppData.h"
#include "layers/envsites/XEnvSiteFolder.h"

// The folder of one family: a new layer starts from the family's data object, which its dialog
// fills, and every layer, new or restored, is a "Collection" item of the family.
template <class Data, class Dialog, class Item>
class XEnvSiteFolderOf : public XEnvSiteFolder
{
protected:
    using XEnvSiteFolder::XEnvSiteFolder;

    XObjectItem* newLayer() override
    {
        auto* data = new Data;
        if (!chooseArea(data)) {
            delete data;
            return nullptr;
        }
        return new Item(this, data, QStringLiteral("Collection"));
    }

    XObjectItem* restoredLayer(QDataStream& in) override { return new Item(this, in, QStringLiteral("Collection")); }

private:
    // The family's dialog fills the data; whether it was accepted.
    static bool chooseArea(Data* data)
    {
        Dialog dialog(GAppData::dialogParent(), dialogFlags());
        dialog.m_Target = data;
        return runDialog(dialog);
    }
};
