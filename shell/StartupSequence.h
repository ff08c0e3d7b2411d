#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class GAppData;
class InstanceGuard;
class QuorvelGUIReleaseInfoData;
class ReleaseSource;
class StartupSteps;
class XSplashScreen;

// The program's start, from the single-instance test to the ordered shutdown: version file, service
// proxy, splash screen, geodesy data paths, application state, release check with its forced update,
// login, main window, first project, event loop. main() makes the application object and runs it;
// the windows and the release come through seams so that every way of ending can be run alone.
class StartupSequence
{
public:
    using Wait = std::function<void(int milliseconds)>;

    StartupSequence(StartupSteps& steps, ReleaseSource& releases, InstanceGuard& guard);
    ~StartupSequence();

    // The folder of "version.txt", "NoUpdate", the configuration file and the geodesy data.
    void setProgramFolder(const QString& folder);
    // The pause between "System ready" and the login (XUtility::sleep unless replaced).
    void setWait(Wait wait);
    // The processor architecture as QSysInfo::currentCpuArchitecture names it.
    void setArchitecture(const QString& architecture);
    // Scheme and host of the setup packages; the configuration's [Update] SetupHost unless replaced.
    void setSetupHost(const QString& host);

    // Runs everything after the application object; the result is the exit code. arguments are the
    // program's, its name first.
    int run(const QStringList& arguments);

    // The arguments after the program name joined by single blanks: one project path.
    static QString projectPathFromArguments(const QStringList& arguments);
    // The setup package of the release for the architecture: qvx32 or qvx64 on the setup host for
    // x86 and x86-64, else the release's own setup file.
    static QString setupUrl(const QuorvelGUIReleaseInfoData& release, const QString& architecture,
        const QString& setupHost);
    // The configured setup host of the program folder ("https://setup.quorvel.example" by default).
    static QString configuredSetupHost(const QString& folder);
    static QString supportAddress();

private:
    int forcedUpdate(const QuorvelGUIReleaseInfoData& release);
    QString projectPathAfterLogin(const QString& projectPath) const;
    void setGeodesyDataPaths() const;
    int shutdown(int exitCode);

    StartupSteps& m_Steps;
    ReleaseSource& m_Releases;
    InstanceGuard& m_Guard;
    QString m_ProgramFolder;
    Wait m_Wait;
    QString m_Architecture;
    QString m_SetupHost;
    bool m_SetupHostSet = false;
    bool m_MainWindowShown = false;
    std::unique_ptr<XSplashScreen> m_Splash;
    std::unique_ptr<GAppData> m_AppData;
};
