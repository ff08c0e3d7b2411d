#pragma once

#include "framework/XStateFolder.h"

#include <QStringList>

#include <functional>

class XStationItem;
class ZStationData;

// The "Wells" folder: the well collections of the project. It makes new
// collections from the well selection dialog or a well-ID list file,
// restores stored ones, and keeps its expanded and shown state in the
// application state.
class XStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    // Runs the well selection dialog for the new collection (its filter
    // settings go into the data object) and answers whether it was
    // accepted, with the ids of its "Wells to be Displayed" table in row
    // order.
    using WellChooser = std::function<bool(ZStationData* data, QStringList* wellIDs)>;

    XStationFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // The checked collections redraw, so the period marks follow the period;
    // then every collection's open viewers follow it.
    void setTimePeriod(int periodId) override;
    void restoreItem(QDataStream& in) override;
    // Every collection's open cross sections reload their current baseline (a level chosen for the
    // time period changed).
    void updateCrossSections();

    // Replaces the dialog that "Add..." runs (the well selection dialog);
    // an empty chooser puts that dialog back.
    static void setWellChooser(const WellChooser& chooser);

public slots:
    void AddXItem() override;
    void importWellsFromFile();

private:
    // Makes a built item current and clicks it; deletes an unbuilt one.
    bool adopt(XStationItem* item);
};
