#pragma once

#include "framework/XStateFolder.h"

#include <functional>

class XPiperItem;
class ZPiper;

// The "Piper Diagrams" folder: Piper-site layers. It makes new layers from
// the creation dialog and the site queries, restores stored ones, and keeps
// its expanded and shown state in the application state.
class XPiperFolder : public XStateFolder
{
    Q_OBJECT
public:
    // Runs the creation dialog on the new layer's data object and answers
    // whether it was accepted.
    using LayerDialog = std::function<bool(ZPiper* data)>;

    XPiperFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // The checked layers redraw; their time span stays as chosen.
    void setTimePeriod(int periodId) override;
    void restoreItem(QDataStream& in) override;

    // Replaces the dialog that "Add..." runs (PiperDialog); an empty one puts
    // that dialog back.
    static void setLayerDialog(const LayerDialog& dialog);

public slots:
    void AddXItem() override;
};
