#pragma once

#include "framework/ZObjectData.h"
#include "layers/shapefiles/DbfField.h"
#include "layers/shapefiles/ShapeRecord.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <ogr_spatialref.h>

#include <memory>
#include <vector>

class ShapefileData;
class ZSymbolData;

// The data object of one shapefile layer: the layer's shapes in map
// coordinates, its attribute table as texts, the paths of its files, its
// link to a shapefile of the project on the data service, its display
// settings and its symbology. A layer loaded from disk keeps its shapes and
// attributes in the project stream; a layer of the service keeps only its
// link and is downloaded again into the user's folder when needed.
//
// The layer extent lies in the base block's extent doubles: m_Extents[0]
// xmin, [1] ymin, [4] xmax and [5] ymax.
class ZShapeData : public ZObjectData
{
public:
    static constexpr const char* StreamVersion = "1.14";
    static constexpr int DownloadChunkSize = 100000;
    static constexpr int SymbolSizeCount = 10;

    ZShapeData();
    ~ZShapeData() override;

    // The project stream (ZShapeDataStream.cpp): header, base block, the
    // settings, the symbology and, for a layer stored in the project, its
    // shapes, fields and values. The reader accepts "1.00" to "1.14".
    void write(QDataStream& out) override;
    void read(QDataStream& in) override;

    // --- Loading (ZShapeDataLoad.cpp) ---
    // Loads the layer from a ".shp" path: false for an empty path or another
    // extension (after a message). A file that cannot be read, or has no
    // ".dbf", still gives true, with no shapes or no attributes.
    bool LoadFromFile(const QString& path);
    // Takes the ".shp" path and finds its ".dbf" and ".prj": by the file's
    // base name, then by that name in any letter case; without one, the
    // base name with the lower-case extension.
    void SetFilePaths(const QString& shpPath);
    // Reads the ".prj" and the ".shp" and converts the shapes to map
    // coordinates; fills m_Shapes, m_ShapeType and m_RecordCount.
    void LoadShapefile();
    // The transformation from the projection of a ".prj" to the map, with
    // the projection read into source; null when the file holds no valid
    // projection or the map's reference is missing.
    static std::unique_ptr<OGRCoordinateTransformation> prjTransformation(const QString& prjPath,
                                                                          OGRSpatialReference* source);
    // Converts every coordinate of every shape in place to map coordinates
    // and sets the extent from the points converted.
    void ComputeShapeExtent();
    // Converts one point in place: through the ".prj" when it was read and
    // m_UsePrj is set, else through the coordinate system m_CoordinateSystemId.
    bool TransformPoint(double* x, double* y);
    // The extent of shapes that are already in map coordinates.
    void UpdateExtent();
    // Reads the fields and the values of the first m_RecordCount rows of the
    // ".dbf": numbers rounded to 12 decimals in the general format of 12
    // digits ("12.500" gives "12.5", a blank "0"), other texts trimmed.
    void LoadDbfAttributes();
    // Value of field of record; empty for a field or record out of range.
    QString attributeValue(int field, int record) const;

    // --- Download from the data service (ZShapeDataDownload.cpp) ---
    // The local folder of a shapefile of the service:
    // "<user data folder>/File/Shapefile/<name>", name being the stored file
    // name reduced to a plain file name; empty when none remains.
    QString downloadFolder() const;
    // The local file of that extension (".shp", ".dbf", ".prj").
    QString downloadPath(const QString& extension) const;
    // Whether the local file is missing or older than the server's file.
    bool NeedsDownload(const QString& extension);
    // Fetches the ".shp", ".dbf" and ".prj" that are missing or out of date;
    // true when the ".shp" and ".dbf" are present and current. On failure
    // m_DownloadStatus holds the downloader's status (6 when cancelled).
    bool DownloadFromServer();
    // A stored file name as a plain file name: its last path element,
    // empty for "", "." and "..".
    static QString plainFileName(const QString& storedName);

    // The picture of a point symbol 0..10; 8, 10 and others are the circle.
    static QImage symbolImage(int symbol);

    std::unique_ptr<OGRCoordinateTransformation> m_PrjTransformation;  // from the ".prj" to the map; null without
    OGRSpatialReference m_SourceSRS;                // read from the ".prj"
    QColor m_SymbolColor = QColor(255, 255, 0);     // the single symbol's colour
    QColor m_SymbolColor2 = QColor(255, 255, 255);
    QString m_ShpPath;
    QString m_DbfPath;
    QString m_PrjPath;
    QString m_ServerPath;                           // the file on the service, without extension
    QString m_StoredFileName;                       // its stored name, without extension
    int m_RecordCount = 0;                          // number of shape records
    int m_UsePrj = 0;                               // convert through the ".prj"
    int m_StoreInProject = 0;                       // the stream holds shapes, fields and values
    double m_SymbolSizes[SymbolSizeCount] = { 1, 2, 4, 8, 16, 24, 32, 40, 48, 64 };
    int m_ShapeType = -1;                           // the ".shp" file's shape type
    int m_FieldCount = 0;
    int m_LineWeight = 0;
    int m_PointSizeIndex = 2;                       // into m_SymbolSizes
    int m_PointSymbol = 8;                          // see symbolImage
    int m_ShowLabels = 0;
    int m_LabelField = 0;
    int m_LabelDisplay = 0;
    int m_SimplifyTolerance = 20;                   // in 1/25 pixel
    int m_LabelSizeIndex = 1;
    int m_LabelDistanceIndex = 1;
    QColor m_LabelColor = QColor(255, 255, 255);
    bool m_FillPolygon = true;
    int m_DownloadStatus = 0;                       // status of the last file download
    QString m_ServerUID;                            // UID of the project's shapefile; empty for a file of disk
    int m_Layer = 1000;                             // drawing level 1000..2000
    int m_OnServer = 1;                             // a stream found the layer's project shapefile
    int m_CoordinateSystemId = 2;                   // used without the ".prj"
    int m_IdentifyField = 0;
    QDateTime m_FileDateTime;                       // date of the file on the service
    std::vector<std::unique_ptr<ShapeRecord>> m_Shapes;
    QVector<DbfField> m_Fields;
    QStringList m_Values;                           // value of field f of record r at r * m_FieldCount + f
    std::unique_ptr<ZSymbolData> m_Symbology;
    bool m_FeatureDataExpanded = true;
    bool m_LabelExpanded = true;
    bool m_PointExpanded = true;
    bool m_PolylineExpanded = true;
    bool m_PolygonExpanded = true;
    double m_ExtentArea = 0.0;                      // |xmax - xmin| * |ymax - ymin|

private:
    // Sets the extent and m_ExtentArea.
    void setExtent(double xmin, double ymin, double xmax, double ymax);
    // Whether the ".shp" lies in the download folders of the user.
    bool inDownloadFolder() const;
    void readStoredShapes(QDataStream& in, double version);
    // Takes the link of the project shapefile record of the service.
    void takeServerRecord(const ShapefileData& file);
};
