#pragma once

#include <QDateTime>
#include <QString>

class QDataStream;
class XShapeItem;

// One shapefile of the project stored on the service, with the drawing defaults of its layer.
class ShapefileData
{
public:
    ShapefileData();
    virtual ~ShapefileData();

    // The cached form, every field but the layer item.
    void write(QDataStream& out) const;
    void read(QDataStream& in);

    // Stores the file's time as the service sends it, field by field, and as one FileDateTime.
    void setFileTime(int year, int month, int day, int hour, int minute, int second, int milliSecond);

    bool InUse = false;             // a layer of the file exists: set by the shapefile folder
    QString UID;
    int ShapefileId = -1;
    int CoordinateSystemId = -1;
    int FileTypeId = 1;
    QString Name;
    QString StoredFilename;
    QString Subfolder;
    QString Path;                   // the service's folder, subfolder and stored file name joined
    int Layer = -1;
    int DefaultOn = 1;
    int LabelField = 0;
    int LabelSize = 1;
    int LabelRGB = 16777216;
    int ShowLabel = 0;
    int UsePrj = 0;
    XShapeItem* Item = nullptr;     // the layer item of the file; never cached
    int FillPolygon = 0;
    QString m_Version = QStringLiteral("1.00");
    int DefaultLineWidth = 1;
    int Red = 0;
    int Green = 255;
    int Blue = 255;
    double DefaultOpacity = 0.0;
    QDateTime FileDateTime;
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
};
