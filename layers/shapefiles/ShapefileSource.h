#pragma once

#include <QString>

#include <memory>

class GDALDataset;
class OGRLayer;
class QTemporaryDir;

// Opens a shapefile with OGR so that it reads exactly the chosen ".shp" with
// the chosen ".dbf", and never writes beside a user's files.
//
// In place when OGR finds the parts itself: the index (".shx" or ".SHX") and
// the chosen ".dbf" under the ".shp"'s base name. A ".shp" without its index
// (downloads bring none) has the index restored: in place for files in a
// folder of ours, otherwise in a temporary folder that holds a copy of the
// ".shp" and links to the other parts. A ".dbf" found under another letter
// case is linked into such a folder too, so that OGR pairs it and skips its
// deleted records.
class ShapefileSource
{
public:
    // shpPath may name no file: the ".dbf" is then opened alone. dbfPath may
    // name no file: the shapes come without attributes. ownFolder: the files
    // lie in a folder of ours, where a missing index may be written.
    ShapefileSource(const QString& shpPath, const QString& dbfPath, bool ownFolder);
    ~ShapefileSource();
    ShapefileSource(const ShapefileSource&) = delete;
    ShapefileSource& operator=(const ShapefileSource&) = delete;

    // The shapefile's layer; null when OGR could not open the files.
    OGRLayer* layer() const;
    QString shpPath() const { return m_ShpPath; }

private:
    bool open(const QString& path, bool restoreIndex);
    bool openThroughTemporaryFolder(const QString& shxPath);

    QString m_ShpPath;
    QString m_DbfPath;
    std::unique_ptr<QTemporaryDir> m_Folder;
    GDALDataset* m_Dataset = nullptr;   // owned
};
