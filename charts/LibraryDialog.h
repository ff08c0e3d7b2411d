#pragma once

#include "framework/XDialog.h"
#include "ui_LibraryDialog.h"

#include <QString>

class LibraryModel;
class XLibraryProxyModel;

// "Project Library": the files the data service keeps for the current
// project, narrowed by filters (type, date added, patterns on provider, file
// name and description, a record limit), sortable, and downloaded on request
// into the user data folder, where the desktop opens them. The filters, the
// splitter and the window geometry persist in the settings file.
//
// The File menu creates it on the stack with the main window as parent and
// runs exec().
class LibraryDialog : public XDialog, public Ui::LibraryDialog
{
    Q_OBJECT
public:
    explicit LibraryDialog(QWidget* parent = nullptr);

    // Downloads a file of the service's store into the user data folder under
    // its plain file name and opens it with the desktop's default application;
    // the local file is removed when the program closes. A file that would
    // run a program when opened is only saved, and the user is told where.
    // False when nothing was downloaded (empty path, refused name, failure).
    // Used by the library and by the documents and photo viewers.
    static bool downloadAndOpen(QWidget* owner, const QString& serverPath, const QString& fileName,
                                bool showWaitCursor = true, bool runEventsBeforeOpening = false);
    // The file name reduced to its last part (either separator); empty for
    // "", "." and "..".
    static QString plainFileName(const QString& fileName);

    LibraryModel* m_Model = nullptr;
    XLibraryProxyModel* m_Proxy = nullptr;
    QString m_SettingsGroup = QStringLiteral("Dialogs/LibraryDialog");
    bool m_Constructed = false;

public slots:
    virtual void applyFilters();
    virtual void filterChanged();
    virtual void ApplyFiltersClicked();
    virtual void ResetFilterClicked();
    virtual void DownloadClicked();
    virtual void saveSettings();
    virtual void restoreSettings();

private:
    // The SQL condition of the checked patterns and dates.
    QString condition() const;
};
