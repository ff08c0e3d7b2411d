#pragma once

#include "framework/XBaseTableModel.h"
#include "layers/places/POIRecord.h"

#include <QIcon>

#include <functional>

class ZPOI;

// The table model of the "Places" dialog: one row per place of a collection
// (On, Name, Address, Longitude, Latitude, Comments, x, y). Every accepted
// change is written straight back into the collection, so the map follows
// each edit. Place text files are imported into it and saved from it
// (PlacesModelFile.cpp).
class PlacesModel : public XBaseTableModel
{
    Q_OBJECT
public:
    enum Column { OnColumn, NameColumn, AddressColumn, LongitudeColumn, LatitudeColumn, CommentsColumn, XColumn,
        YColumn, ColumnCount };

    explicit PlacesModel(ZPOI* places, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool refresh() override;
    bool validate(const QModelIndex& index, const QVariant& value) override;

    // The header, the column kinds and widths, and one row per place.
    void populate();
    // Checks an edit of the cell and writes it with the row's address,
    // coordinates and map point; false refuses it.
    bool validateCell(const QModelIndex& index, const QVariant& value);
    // The collection's places become the rows, in row order.
    void writeBack();
    bool deleteRow(int row, const QModelIndex& parent = QModelIndex());
    void updateRow(int row, const POIRecord& place);
    // Appends the place, switched on.
    void appendPlace(const POIRecord& place);
    // The row as a place (the run-time flags at their defaults).
    POIRecord place(int row) const;

    // Place text files (PlacesModelFile.cpp): true when a place was imported.
    bool importPlaces();
    void savePlaces();
    // The file's lines as savePlaces writes them, header first.
    QStringList placeLines() const;

    // The pauses of an import; tests make them instant.
    static std::function<void(qint64 milliseconds)> s_Pause;

    ZPOI* m_Places;
    bool m_Geocoding;       // the user held role 18 when the model was made
    QIcon m_OnIcon;

private:
    QVariant cell(int row, int column) const;
    void setCell(int row, int column, const QVariant& value);
    void appendRow(const POIRecord& place, bool on);
    void refreshMap();
    // One line of a place file as a place; false skips it. A comment or
    // empty line sets ignored.
    bool readLine(const QString& line, POIRecord* place, bool* ignored, bool* lookedUp);
};
