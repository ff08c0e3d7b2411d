#pragma once

#include "shell/StartupSteps.h"

#include <QPointer>

class Mainform;

// The program's own start-up steps: the real dialogs, the service's usage log, the main window and
// the event loop of the application object.
class ProgramStartupSteps : public StartupSteps
{
public:
    ~ProgramStartupSteps() override;

    bool confirmUpdate(const QString& releaseMessage) override;
    bool downloadSetup(const QString& url, const QString& localFile, const QString& title) override;
    bool login(const QString& projectPath) override;
    void logUsage(const QString& line) override;
    void showMainWindow(InstanceGuard& guard) override;
    bool openProjectFile(const QString& path) override;
    void loadDefaultProject() override;
    int exec() override;
    void destroyMainWindow() override;

private:
    QPointer<Mainform> m_MainForm;
};
