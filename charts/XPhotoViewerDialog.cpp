/*
 * Shows the photos linked to one object in a two-column table. The constructor lays out the table
 * and buttons, load has a DBReferenceFileTable fetch the files at the photo width, and fill turns
 * each file into a thumbnail cell and a details cell. A double-click hands that row's file to
 * LibraryDialog to download and open. The geometry is read from the settings file, with a centred
 * 600 by 400 default when none is stored, and it is saved whenever the dialog is rejected, which
 * both the Close button and the window's close box do.
 */
#include "charts/XPhotoViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/LibraryDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBReferenceFileTable.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

// The base name of the settings group; versionGroup derives the group actually used from it, both
// when restoring and when saving.
const QString XPhotoViewerDialog::SettingsGroup = QStringLiteral("XPhotoViewerDialogGeometry");

XPhotoViewerDialog::XPhotoViewerDialog(QWidget* parent, int photoWidth, int objectId, int objectType,
                                       Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_ObjectID(objectId)
    , m_ObjectType(objectType)
{
    setWindowTitle(tr("Photos/Images"));
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);

    m_Table = new XPropertyTableWidget(this);
    m_Table->setColumnCount(2);
    m_Table->setHorizontalHeaderLabels({tr("Photo/Image"), tr("Details")});
    for (int column = 0; column < 2; ++column)
        m_Table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Column 0 is held at the photo width so each thumbnail fits it; column 1 starts at 150 and
    // stretches with the window.
    m_Table->setColumnWidth(0, photoWidth);
    m_Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_Table->setColumnWidth(1, 150);
    m_Table->horizontalHeader()->setStretchLastSection(true);
    m_Table->verticalHeader()->hide();
    m_Table->setSelectionMode(QAbstractItemView::NoSelection);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->setWordWrap(false);
    m_Table->setShowGrid(true);
    m_Table->setStyleSheet(QStringLiteral("selection-background-color: #b1d2f3; selection-color: black; "));
    grid->addWidget(m_Table, 0, 0);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Double-click an entry to view file"), this));
    bottom->addStretch();
    auto* close = new QPushButton(tr("&Close"), this);
    close->setAutoDefault(false);
    bottom->addWidget(close);
    grid->addLayout(bottom, 1, 0);

    connect(m_Table, &QTableWidget::cellDoubleClicked, this, &XPhotoViewerDialog::CellDoubleClicked);
    connect(close, &QPushButton::clicked, this, &XPhotoViewerDialog::reject);

    load(photoWidth);
    fill();

    // If any one of the four keys is missing, no geometry counts as saved and the default size and
    // centring apply; restorePosition is called with the group either way.
    const QString group = XDialogSettings::versionGroup(SettingsGroup);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        if (!(settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
              && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height")))) {
            resize(600, 400);
            if (QScreen* screen = QGuiApplication::primaryScreen())
                move(screen->geometry().center() - rect().center());
        }
    }
    XDialogSettings::restorePosition(this, group);
}

XPhotoViewerDialog::~XPhotoViewerDialog()
{
    delete m_Images;
}

void XPhotoViewerDialog::load(int photoWidth)
{
    // Deletes any former table before fetching again; the new one is parented to the dialog and is
    // also deleted in the destructor.
    delete m_Images;
    bool wait = XUtility::setWaitCursor();
    m_Images = new DBReferenceFileTable(this);
    m_Images->ObjectID = m_ObjectID;
    m_Images->ObjectType = m_ObjectType;
    m_Images->FileTypeID = DBReferenceFileTable::PhotoType;
    m_Images->imageWidth = photoWidth;
    m_Images->m_ShowProgress = 1;
    // run fills m_Files, which fill and CellDoubleClicked then read by row index; the wait cursor
    // covers the whole fetch.
    m_Images->run();
    XUtility::restoreCursor(wait);
}

void XPhotoViewerDialog::fill()
{
    m_Table->clearContents();
    const QVector<ZReferenceFile>& images = m_Images->m_Files;
    // clearContents keeps the rows, so the row count is set afresh to the file count; zero files
    // leave an empty table.
    m_Table->setRowCount(images.size());
    for (int row = 0; row < images.size(); ++row) {
        const ZReferenceFile& image = images.at(row);
        auto* picture = new QTableWidgetItem;
        picture->setData(Qt::DecorationRole, image.m_Thumbnail);
        // Integer division truncates: 1536 bytes shows as 1 KB, and anything under 1024 bytes as 0
        // KB.
        auto* details = new QTableWidgetItem(QStringLiteral("Filename: %1\nFile Size: %2 KB\nDescription:\n%3")
                                                 .arg(image.m_FileName, QString::number(image.m_FileSize / 1024),
                                                      image.m_Description));
        for (QTableWidgetItem* item : {picture, details}) {
            // Cells are only enabled, so they can be neither selected nor edited, matching the
            // table's settings.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setFont(m_Table->font());
        }
        m_Table->setItem(row, 0, picture);
        m_Table->setItem(row, 1, details);
    }
    // Each row grows to the thumbnail height or to the details' lines, whichever is taller.
    m_Table->resizeRowsToContents();
}

void XPhotoViewerDialog::CellDoubleClicked(int row, int column)
{
    Q_UNUSED(column);
    // Row indices match m_Files because fill wrote one row per file, in order.
    if (row < 0 || row >= m_Images->m_Files.size())
        return;
    const ZReferenceFile& image = m_Images->m_Files.at(row);
    LibraryDialog::downloadAndOpen(this, image.m_Path, image.m_FileName, false, true);
}

void XPhotoViewerDialog::reject()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(SettingsGroup));
    g_AppData->m_Modified = true;
    XDialog::reject();
}

void XPhotoViewerDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button rejects, and with it saves.
    event->ignore();
    reject();
}
