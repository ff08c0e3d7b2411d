#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The main window's "&Help" menu: the user guide, the terms of service and
// the legal notice (documents installed in the program's data folder, opened
// with the desktop's viewer) and the About box.
class HelpMenu : public QObject
{
    Q_OBJECT
public:
    // Creates the actions and appends the menu to the window's menu bar.
    explicit HelpMenu(QMainWindow* mainWindow);

    // The local path of a help document of the program's data folder.
    static QString documentPath(const QString& fileName);

    QMenu* m_HelpMenu = nullptr;
    QAction* helpContentsAction = nullptr;
    QAction* helpTermsOfServiceAction = nullptr;
    QAction* helpLegalNoticeAction = nullptr;
    QAction* helpAboutAction = nullptr;

public slots:
    virtual void HelpContents_Clicked();
    virtual void HelpTermsOfService_Clicked();
    virtual void HelpLegalNotice_Clicked();
    virtual void HelpAbout_Clicked();
    virtual void languageChange();

private:
    // Hands the document to the desktop; a missing one opens nothing, one that no program opens is named
    // in a warning.
    void openDocument(const QString& fileName);

    QMainWindow* m_MainWindow;
};
