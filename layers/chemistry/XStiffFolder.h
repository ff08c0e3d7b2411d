#pragma once

#include "framework/XStateFolder.h"

#include <functional>

class ZStiff;

// The "Stiff Pattern Maps" folder: Stiff pattern layers. It makes new layers
// from the creation dialog, restores stored ones, and keeps its expanded and
// shown state in the application state.
class XStiffFolder : public XStateFolder
{
    Q_OBJECT
public:
    // Runs the creation dialog on the new layer's data object and answers
    // whether it was accepted.
    using LayerDialog = std::function<bool(ZStiff* data)>;

    XStiffFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // A layer keeps the time span chosen for it.
    void setTimePeriod(int periodId) override;
    void restoreItem(QDataStream& in) override;

    // Replaces the dialog that "Add..." runs (StiffDialog); an empty one puts
    // that dialog back.
    static void setLayerDialog(const LayerDialog& dialog);

public slots:
    void AddXItem() override;
};
