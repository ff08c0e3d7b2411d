/*
 * Runs the image-save dialog. The constructor builds the form, places it and connects its three
 * buttons. getFilename asks for a path through the application's file prompt and refuses an
 * existing file that s_IsWritable rejects. accept insists on a filled file field. Both accept and
 * reject store the window geometry before closing, so the next dialog opens where this one was
 * left.
 */
#include "charts/SaveImageDialog.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

// By default the file system's check is used; replacing it changes only the overwrite test in
// getFilename.
std::function<bool(const QString&)> SaveImageDialog::s_IsWritable = &XUtility::isFileWritable;

SaveImageDialog::SaveImageDialog(QWidget* parent)
    : XDialog(parent)
{
    // The wait cursor covers building the form and reading the settings. setWaitCursor's answer is
    // handed back to restoreCursor.
    bool waitCursor = XUtility::setWaitCursor();
    m_settingsGroup = QStringLiteral("Dialogs/SaveImageDialog");
    setupUi(this);
    readSettings();
    connect(pbCancel, &QPushButton::clicked, this, &SaveImageDialog::reject);
    connect(pbOK, &QPushButton::clicked, this, &SaveImageDialog::accept);
    connect(pbImageFile, &QPushButton::clicked, this, &SaveImageDialog::getFilename);
    XUtility::restoreCursor(waitCursor);
}

void SaveImageDialog::readSettings()
{
    {
        // The braces end the QSettings object before ensureWidgetOnScreen runs.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(m_settingsGroup);
        if (settings.contains(QStringLiteral("geometry"))) {
            restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect full = screen->geometry();
            // With no stored geometry the dialog is centred on the primary screen. A 400x300
            // dialog on a 1920x1080 screen at (0,0) goes to (760, 390).
            move(full.width() / 2 - width() / 2 + full.left(), full.height() / 2 - height() / 2 + full.top());
        }
    }
    ensureWidgetOnScreen(this);
}

void SaveImageDialog::writeSettings()
{
    XDialogSettings::saveGeometry(this, m_settingsGroup);
}

void SaveImageDialog::getFilename()
{
    // The file dialog opens in the folder of the image saved last.
    if (!g_LastImageFile.isEmpty() && QFile::exists(g_LastImageFile))
        QDir::setCurrent(QFileInfo(g_LastImageFile).absolutePath());

    // The filter is cleared first, so a cancelled prompt leaves no filter from an earlier choice.
    m_selectedFilter.clear();
    const QString fileName = XPrompt::getSaveFileName(GAppData::dialogParent(), tr("Save Image"), QString(),
        QStringLiteral("PNG Files (*.png);;JPEG Files (*.jpg);;TIFF Files (*.tif)"), &m_selectedFilter);
    // Only a file that already exists is tested; a new name passes. On refusal the field keeps its
    // previous text.
    if (!fileName.isEmpty() && QFile::exists(fileName) && !s_IsWritable(fileName)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("This selected file is not writable."),
            QMessageBox::Ok);
        return;
    }
    // A cancelled prompt gives an empty name, which clears the field.
    leImageFile->setText(fileName);
}

void SaveImageDialog::accept()
{
    // With an empty field the dialog stays open and its geometry is not stored.
    if (leImageFile->text().isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("Image File is not specified."), QMessageBox::Ok);
        return;
    }
    writeSettings();
    XDialog::accept();
}

void SaveImageDialog::reject()
{
    writeSettings();
    XDialog::reject();
}
