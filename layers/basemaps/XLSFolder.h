#pragma once

#include "framework/XStateFolder.h"

// The "Landsat Images" folder (type 3025, key "Landsat Image"): vegetation-index layers, made
// through the Landsat scene dialog or read from a project. Its expanded and shown state is entry 26
// of the application state's folder arrays.
class XLSFolder : public XStateFolder
{
    Q_OBJECT
public:
    XLSFolder(XItem* parent, const QString& text);

    int type() const override;
    // "Add...", and the folder's item entries while it has layers.
    void contextMenu() override;
    // A layer from a project stream positioned after its first type string; one that could not be
    // built is dropped.
    void restoreItem(QDataStream& in) override;

public slots:
    // "Add...": an untitled project is saved first (nothing more while it stays untitled); the scene
    // dialog, then the layer of its choices. A layer that could not be built takes its cache rows.
    void AddXItem() override;
};
