#pragma once

#include "framework/XStateFolder.h"

#include <QDialog>
#include <QString>

class XObjectItem;

// A family folder whose "Add..." makes a layer through the family's creation dialog. It offers
// adding and, while it has layers, showing, hiding and removing them all; a new layer that was
// built is logged with the folder's usage tag, and stored layers are rebuilt from a project.
class XCreationFolder : public XStateFolder
{
    Q_OBJECT
public:
    int type() const override;
    void contextMenu() override;
    // A stored layer that cannot be rebuilt is dropped silently.
    void restoreItem(QDataStream& in) override;

public slots:
    // A cancelled dialog leaves no trace; a layer that was not built is dropped after its
    // warning.
    void AddXItem() override;

protected:
    // The folder keeps its expanded and shown state in the same state entry.
    XCreationFolder(XItem* parent, const QString& text, int folderType, int stateIndex, const QString& typeKey,
        const QString& usageTag);

    // The layer made from the family's creation dialog, built or not; null when there is none to
    // add (the dialog was cancelled, or nothing was found and the user was told).
    virtual XObjectItem* newLayer() = 0;
    virtual XObjectItem* restoredLayer(QDataStream& in) = 0;

    // The window flags of a creation dialog: title, system menu, maximise and close buttons.
    static Qt::WindowFlags dialogFlags();
    // A creation dialog, non-modal, initialised, shown and then run; whether it was accepted.
    template <class Dialog>
    static bool runDialog(Dialog& dialog)
    {
        dialog.setModal(false);
        dialog.initialize();
        dialog.show();
        return dialog.exec() == QDialog::Accepted;
    }

private:
    int m_FolderType;
    QString m_UsageTag;
};
