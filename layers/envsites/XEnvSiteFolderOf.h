#pragma once

#include "app/GAppData.h"
#include "layers/envsites/XEnvSiteFolder.h"

#include <memory>

// The folder of one family: a new layer starts from the family's data object, which its dialog (a
// window with title, system menu, maximise and close buttons) fills, and every layer, new or
// restored, is a "Collection" item of the family.
template <class Data, class Dialog, class Item>
class XEnvSiteFolderOf : public XEnvSiteFolder
{
protected:
    using XEnvSiteFolder::XEnvSiteFolder;

    ZEnvSiteData* newData() const override { return new Data; }

    bool runDialog(ZEnvSiteData* data) const override
    {
        const auto dialog = std::make_unique<Dialog>(GAppData::dialogParent(),
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        dialog->setModal(false);
        dialog->m_Target = static_cast<Data*>(data);
        dialog->initialize();
        dialog->show();
        return dialog->exec() == QDialog::Accepted;
    }

    XEnvSiteItem* newItem(ZEnvSiteData* data) override
    {
        return new Item(this, static_cast<Data*>(data), QStringLiteral("Collection"));
    }

    XEnvSiteItem* restoredItem(QDataStream& in) override { return new Item(this, in, QStringLiteral("Collection")); }
};
