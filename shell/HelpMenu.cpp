/*
 * Builds the main window's Help menu from four actions, all parented to the window, gives them
 * their texts through languageChange and connects each action to a slot. The three document slots
 * resolve a fixed file name in the program's data folder and hand the file to SavedFileOpening
 * only when it exists. The About slot shows a modal box carrying the program's version numbers.
 */
#include "shell/HelpMenu.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/SavedFileOpening.h"
#include "app/XUtility.h"
#include "shell/AboutQuorvelDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The QObject parent is the window, so this object is destroyed with it, like the actions and the
// menu.
HelpMenu::HelpMenu(QMainWindow* mainWindow)
    : QObject(mainWindow)
    , m_MainWindow(mainWindow)
{
    helpContentsAction = new QAction(mainWindow);
    helpContentsAction->setObjectName(QStringLiteral("helpContentsAction"));
    helpTermsOfServiceAction = new QAction(mainWindow);
    helpTermsOfServiceAction->setObjectName(QStringLiteral("helpTermsOfServiceAction"));
    helpLegalNoticeAction = new QAction(mainWindow);
    helpLegalNoticeAction->setObjectName(QStringLiteral("helpLegalNoticeAction"));
    helpAboutAction = new QAction(mainWindow);
    helpAboutAction->setObjectName(QStringLiteral("helpAboutAction"));

    m_HelpMenu = new QMenu(mainWindow);
    m_HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    m_HelpMenu->addAction(helpContentsAction);
    m_HelpMenu->addSeparator();
    m_HelpMenu->addAction(helpTermsOfServiceAction);
    m_HelpMenu->addAction(helpLegalNoticeAction);
    m_HelpMenu->addSeparator();
    m_HelpMenu->addAction(helpAboutAction);
    mainWindow->menuBar()->addMenu(m_HelpMenu);

    // Called once here so the actions have texts before the menu is first shown; the same slot
    // sets them again after a language switch.
    languageChange();

    connect(helpContentsAction, &QAction::triggered, this, &HelpMenu::HelpContents_Clicked);
    connect(helpTermsOfServiceAction, &QAction::triggered, this, &HelpMenu::HelpTermsOfService_Clicked);
    connect(helpLegalNoticeAction, &QAction::triggered, this, &HelpMenu::HelpLegalNotice_Clicked);
    connect(helpAboutAction, &QAction::triggered, this, &HelpMenu::HelpAbout_Clicked);
}

void HelpMenu::languageChange()
{
    m_HelpMenu->setTitle(tr("&Help"));
    helpContentsAction->setText(tr("&User Guide"));
    helpTermsOfServiceAction->setText(tr("Quorvel &Terms of Service..."));
    helpLegalNoticeAction->setText(tr("Quorvel &Legal Notice..."));
    helpAboutAction->setText(tr("&About..."));
}

QString HelpMenu::documentPath(const QString& fileName)
{
    // Existence is not checked here: the name "guide.pdf" yields "<data folder>/guide.pdf" whether
    // or not the file is there.
    return XUtility::programDataFolder() + QLatin1Char('/') + fileName;
}

void HelpMenu::openDocument(const QString& fileName)
{
    const QString path = documentPath(fileName);
    // An absent document is skipped without any message.
    if (!QFileInfo::exists(path))
        return;
    SavedFileOpening::open(m_MainWindow, GAppData::applicationName(), path, SavedFileOpening::Origin::Present);
}

void HelpMenu::HelpContents_Clicked()
{
    openDocument(QStringLiteral("qvx.pdf"));
}

void HelpMenu::HelpTermsOfService_Clicked()
{
    openDocument(QStringLiteral("terms_qv.pdf"));
}

void HelpMenu::HelpLegalNotice_Clicked()
{
    openDocument(QStringLiteral("legalnotices_qv.pdf"));
}

void HelpMenu::HelpAbout_Clicked()
{
    AboutQuorvelDialog about(m_MainWindow, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    // The three globals are joined with dots, so 2, 10 and 3 show as "Version 2.10.3".
    about.versionLabel->setText(QStringLiteral("Version %1.%2.%3")
                                    .arg(g_VersionMajor)
                                    .arg(g_VersionMinor)
                                    .arg(g_VersionPatch));
    // exec blocks until the box is closed; the dialog lives on the stack and is destroyed on
    // return.
    about.exec();
}
