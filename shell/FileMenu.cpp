#include "shell/FileMenu.h"

#include "app/ObjectStore.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

FileMenu::FileMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_ExitAction(new QAction(window))
    , m_Window(window)
{
    m_Menu->setObjectName(QStringLiteral("FileMenu"));
    m_Menu->addAction(m_ExitAction);
    connect(m_ExitAction, &QAction::triggered, this, &FileMenu::fileExit);
    languageChange();
}

FileMenu::~FileMenu() = default;

bool FileMenu::canOpenProjectFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    ObjectStore store(path, false);
    return store.isUsable();
}

void FileMenu::fileExit()
{
    m_Window->close();
}

void FileMenu::languageChange()
{
    m_Menu->setTitle(tr("&File"));
    m_ExitAction->setText(tr("E&xit"));
}
