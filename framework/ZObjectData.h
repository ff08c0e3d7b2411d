#pragma once

#include "framework/LogoData.h"

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class AttributeTableModel;
class ObjectStore;
class XObjectItem;
class ZTransformationData;

// Base of every persisted data object of a layer: its type strings, unique
// key, opacity, extents, period, display and tree flags, on-map legend and
// transformation block, and the object stream they make in a project file.
//
// A family's writer sets its version and writes the header (writeHeader),
// then the base block (ZObjectData::write), then its own fields. Its reader
// starts after the first type string, which chose the folder: readHeader,
// ZObjectData::read, then its fields gated by m_Version as a number.
class ZObjectData
{
public:
    // Object streams are Qt data streams of version 12; project files of the
    // older format hold them at version 6 (floats are 4 bytes there).
    static constexpr int StreamVersion = QDataStream::Qt_4_6;
    static constexpr int LegacyStreamVersion = QDataStream::Qt_3_3;
    // Version of the base block; older blocks are read by their version.
    static constexpr const char* BaseBlockVersion = "1.04";
    static constexpr int ExtentCount = 16;
    static constexpr int TimeStampCount = 3;
    static constexpr int SectionCount = 7;
    // Table of the project file that holds the temporary rasters.
    static constexpr const char* TempRasterTable = "tempRasters";

    ZObjectData();
    virtual ~ZObjectData();
    ZObjectData(const ZObjectData&) = delete;
    ZObjectData& operator=(const ZObjectData&) = delete;

    // The base block.
    virtual void write(QDataStream& out);
    virtual void read(QDataStream& in);

    // Downloads the layer's records; the base has none to fetch.
    virtual bool Retrieve();
    // Site selection and counts of site collections; the base has no sites.
    virtual void SetSiteSelected(const QString& siteId, bool selected);
    virtual bool IsSiteSelected(const QString& siteId);
    virtual int SelectedSiteCount();
    virtual int DisplayedSiteCount();
    virtual int SiteCountByFilter(int code);

    // Temporary rasters: rows of the project file's "tempRasters" table whose
    // keys are "raster." + m_GuidKey + "_" + year + "_" + month + "_" + day
    // (further "_" parts allowed; a day of 0 or no number means the 1st).
    // Deletes the rasters dated outside [from, to]; only in a writable file.
    virtual void PruneTempRasters(const QDate& from, const QDate& to);
    // Deletes all rasters of the object and has the file vacuumed.
    virtual void DeleteTempRasters();
    // The earliest and latest raster date; false, arguments unchanged, when
    // the object has no raster. Keys without a valid date are left out.
    virtual bool FindTempRasters(QDate& first, QDate& last);
    // The keys of the object's rasters (empty without a project file).
    virtual void TempRasterKeys(QStringList& keys);

    // Fills the attribute table with one row per record; it runs inside the
    // model's reset. The base has no records and does nothing.
    virtual void FillAttributeTable(AttributeTableModel* model);
    // Exports the records as tab-separated text; the base has none.
    virtual void ExportTSV();

    // One raster of a table of the project file, uncompressed; true when
    // data was read.
    virtual bool LoadRaster(const QString& key, QByteArray& data, const QString& table);
    // Stores the raster compressed under the key (insert or replace); false
    // without a writable project file.
    virtual bool StoreRaster(const QString& key, const QByteArray& data, const QString& table);
    // The project file as a store whose connection stays open while it
    // lives, for many raster reads or writes in a row; null without a
    // project file, and for writing without a writable one.
    std::unique_ptr<ObjectStore> openRasterStore(bool forWriting) const;
    // "raster." + m_GuidKey: the beginning of every key of the object's rasters.
    QString tempRasterPrefix() const;

    // The stream header: sets m_Version, then writes the four type strings
    // and the version.
    void writeHeader(QDataStream& out, const QString& version);
    // Reads the header after the first type string: name, kind, sub-kind
    // and version.
    void readHeader(QDataStream& in);

    QString m_Version;      // class version of the derived class
    QString m_ObjectType;   // first type string: selects the folder of a stored layer
    QString m_Name;         // display name of the layer
    QString m_Kind;
    QString m_SubKind;      // fourth type string
    QString m_GuidKey;      // unique key of the layer (braced UUID)
    double m_Opacity = 100.0;           // percent
    double m_Extents[ExtentCount] = {};
    QDateTime m_TimeStamps[TimeStampCount];
    QDateTime m_PeriodStart;
    QDateTime m_PeriodEnd;
    ZTransformationData* m_Transformation;  // owned

    bool m_UseLOD = false;          // visuals make level-of-detail actors
    bool m_Wireframe = false;       // visuals draw wireframe, else surface
    bool m_Drawn = true;            // the visual's props are in the main renderer
    bool m_Flag4 = true;            // family flag, persisted
    bool m_Pickable = false;        // the visual registers its props for picking
    bool m_Flag6 = true;            // family flag, persisted
    bool m_Flag7 = false;           // family flag, persisted
    bool m_Flag8 = false;           // family flag, persisted
    bool m_ItemExpanded = false;    // the tree item is expanded
    bool m_ItemChecked = false;     // the tree item is checked
    // Expanded state of the collapsible sections of the layer's tables,
    // section n at index n - 1: 2 "General", 5 a family section, 6
    // "Additional Information", 7 "On-map Legend". The base block keeps
    // sections 1, 5, 6 and 7; families keep 2 to 4 themselves.
    bool m_SectionExpanded[SectionCount] = { true, true, true, true, true, true, true };

    XObjectItem* m_Item = nullptr;  // the tree item that shows the object; set by the family item
    LogoData m_Legend;              // the on-map legend
    qint32 m_DisplayMode = -1;      // display mode of raster families; -1 none
};
