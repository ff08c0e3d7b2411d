#pragma once

#include "framework/XDialog.h"

class DBReferenceFileTable;
class XPropertyTableWidget;

// "Photos/Images": the images the data service links to one well or
// surface-water station, one row each with its thumbnail and details; a
// double-click downloads the full image and opens it. Position and size
// persist in the settings file.
//
// The layers run it modally with the main window as parent, a photo width
// of 180, the picked feature's id and the object type (0 well, 1 station).
class XPhotoViewerDialog : public XDialog
{
    Q_OBJECT
public:
    // photoWidth: the width of the "Photo/Image" column and of the thumbnails.
    XPhotoViewerDialog(QWidget* parent, int photoWidth, int objectId, int objectType,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~XPhotoViewerDialog() override;

    XPropertyTableWidget* m_Table = nullptr;
    DBReferenceFileTable* m_Images = nullptr;
    int m_ObjectID;
    int m_ObjectType;

public slots:
    void CellDoubleClicked(int row, int column);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load(int photoWidth);
    void fill();

    static const QString SettingsGroup;
};
