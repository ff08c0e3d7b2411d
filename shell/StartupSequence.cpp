/*
 * Runs the program's start as one straight sequence in run, and every exit after the instance test
 * goes through shutdown, which tears down what was created in reverse order. The splash screen and
 * the application state live in owned members, and m_MainWindowShown tells shutdown whether the
 * main window must be destroyed. Several steps rely on earlier ones: the version file supplies the
 * service endpoint and the version numbers used by the proxy, the release check and the settings
 * keys. Windows, the release query and the instance test come through the injected interfaces. The
 * folder, wait, architecture and setup host can be replaced before run.
 */
#include "shell/StartupSequence.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/XSplashScreen.h"
#include "framework/XDialogSettings.h"
#include "layers/LayerFamilies.h"
#include "platform/DesktopLauncher.h"
#include "platform/InstanceGuard.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"
#include "shell/QuorvelGUIReleaseInfoData.h"
#include "shell/ReleaseSource.h"
#include "shell/StartupSteps.h"
#include "shell/VersionFile.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

namespace {

QString applicationName()
{
    return QCoreApplication::applicationName();
}

QString versionText(int major, int minor)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

} // namespace

StartupSequence::StartupSequence(StartupSteps& steps, ReleaseSource& releases, InstanceGuard& guard)
    : m_Steps(steps),
      m_Releases(releases),
      m_Guard(guard),
      m_ProgramFolder(QCoreApplication::applicationDirPath()),
      m_Wait([](int milliseconds) { XUtility::sleep(milliseconds); }),
      m_Architecture(QSysInfo::currentCpuArchitecture())
{
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::setProgramFolder(const QString& folder)
{
    m_ProgramFolder = folder;
}

void StartupSequence::setWait(Wait wait)
{
    m_Wait = std::move(wait);
}

void StartupSequence::setArchitecture(const QString& architecture)
{
    m_Architecture = architecture;
}

void StartupSequence::setSetupHost(const QString& host)
{
    m_SetupHost = host;
    // Marks the host as chosen so run does not read it from the configuration, even when the given
    // host is empty.
    m_SetupHostSet = true;
}

QString StartupSequence::projectPathFromArguments(const QStringList& arguments)
{
    // The program name is dropped and the rest is rejoined, because a path containing blanks may
    // arrive split. For example, "prog", "My", "Map.qvx" gives "My Map.qvx"; the program name
    // alone gives an empty path.
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString StartupSequence::setupUrl(const QuorvelGUIReleaseInfoData& release, const QString& architecture,
    const QString& setupHost)
{
    QString pattern;
    if (architecture == QLatin1String("i386"))
        pattern = QStringLiteral("/QVXSetup/qvx32_%1.%2.%3.deb");
    else if (architecture == QLatin1String("x86_64"))
        pattern = QStringLiteral("/QVXSetup/qvx64_%1.%2.%3.deb");
    else
        return release.setupFile;
    // Example: architecture "x86_64", release 3.2 build 15 and host "H" give
    // "H/QVXSetup/qvx64_3.2.15.deb". For any other architecture the server's setup file is
    // returned as it is, even when it is empty.
    return setupHost + pattern.arg(release.major).arg(release.minor).arg(release.build);
}

QString StartupSequence::configuredSetupHost(const QString& folder)
{
    QSettings settings(folder + QLatin1Char('/') + ServiceSettings::fileName(), QSettings::IniFormat);
    QString host = settings.value(QStringLiteral("Update/SetupHost"), QStringLiteral("https://setup.quorvel.example"))
                       .toString();
    // Trailing slashes are removed because setupUrl's pattern starts with one; a host ending in
    // "//" would otherwise give a doubled separator.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString StartupSequence::supportAddress()
{
    return QStringLiteral("support@quorvel.example");
}

int StartupSequence::run(const QStringList& arguments)
{
    // Returns before anything has been created, so no shutdown is needed here.
    if (m_Guard.otherInstanceRunning()) {
        XPrompt::warning(nullptr, applicationName(),
            QStringLiteral("An instance of Quorvel Explorer is already running."));
        return 0;
    }
    GDALAllRegister();
    QString projectPath = projectPathFromArguments(arguments);

    // Must come before the proxy configuration and the version checks, because it fills
    // g_ServiceEndpoint and the version numbers read below.
    readVersionFile(m_ProgramFolder);
    ServiceSettings::load(m_ProgramFolder);
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    if (!m_SetupHostSet)
        m_SetupHost = configuredSetupHost(m_ProgramFolder);

    m_Splash = std::make_unique<XSplashScreen>(QPixmap(QStringLiteral(":/images/splash.png")),
        Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_Splash->show();
    m_Splash->setMessage(QStringLiteral("Checking for updates..."));

    setGeodesyDataPaths();
    initWorldMercatorSRS();

    // The families start their threads and lookups with the application state.
    registerLayerFamilies();
    m_AppData = std::make_unique<GAppData>();
    m_AppData->CheckOnline();
    // Set here because projectPathAfterLogin reads a settings key that starts with this version
    // text, for example "3.2".
    QCoreApplication::setApplicationVersion(versionText(g_VersionMajor, g_VersionMinor));

    QuorvelGUIReleaseInfoData release;
    bool found = false;
    // ServiceAttempt may repeat the fetch; release and found are meaningful only once it returns
    // true.
    const bool answered = ServiceAttempt::run("GetLastQuorvelGUIReleaseInfo",
        [&]() { return m_Releases.fetch(release, found); });
    if (!answered) {
        m_Splash.reset();
        XPrompt::information(nullptr, applicationName(),
            QStringLiteral("Could not connect to the Quorvel Server.\nPlease contact %1 for assistance.")
                .arg(supportAddress()));
        return shutdown(0);
    }
    // A release counts only when the service returned one and it is newer than the running
    // major.minor.patch. A "NoUpdate" file in the program folder skips the forced update.
    const bool newer = found && release.isNewerThan(g_VersionMajor, g_VersionMinor, g_VersionPatch);
    if (newer && !QFileInfo::exists(m_ProgramFolder + QStringLiteral("/NoUpdate")))
        return shutdown(forcedUpdate(release));

    m_Splash->setMessage(QStringLiteral("System ready"));
    // With the default wait, "System ready" stays visible for one second.
    m_Wait(1000);
    m_Splash.reset();

    // A cancelled login ends here, before the main window exists, so shutdown does not destroy
    // one.
    if (!m_Steps.login(projectPath))
        return shutdown(0);
    projectPath = projectPathAfterLogin(projectPath);
    m_Steps.logUsage(QStringLiteral("logged in"));

    m_Steps.showMainWindow(m_Guard);
    // Set right after showing the window so that every later exit destroys it.
    m_MainWindowShown = true;
    // A file that is not opened leaves the start as it would be without one.
    if (projectPath.isEmpty() || !m_Steps.openProjectFile(projectPath))
        m_Steps.loadDefaultProject();

    return shutdown(m_Steps.exec());
}

int StartupSequence::forcedUpdate(const QuorvelGUIReleaseInfoData& release)
{
    // The splash stays on top of other windows, so it is removed before the dialogs appear.
    m_Splash.reset();
    const QString version = versionText(release.major, release.minor);
    // The version text becomes the release's major.minor, and the same text names the settings
    // group written below.
    QCoreApplication::setApplicationVersion(version);
    // Declining the required update ends the program with exit code 0.
    if (!m_Steps.confirmUpdate(release.releaseMessage))
        return 0;

    const QString url = setupUrl(release, m_Architecture, m_SetupHost);
    // The name comes from the server: only its last part is used, inside the home folder.
    const QString fileName = QFileInfo(QUrl(url).fileName()).fileName();
    const QString home = QDir::homePath();
    const QString localFile = home + QLatin1Char('/') + fileName;
    XUtility::makeDirectoryPath(home);
    m_Steps.logUsage(QStringLiteral("Start downloading new QVX Setup Version ") + version + QLatin1Char('.')
        + QString::number(release.build));
    // An empty name, "." or ".." would point at the home folder itself, so the download is skipped
    // and counted as failed.
    const bool plainName = !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..");
    const bool downloaded = plainName
        && m_Steps.downloadSetup(url, localFile, QStringLiteral("Downloading QVX Setup File"));
    if (!downloaded) {
        XPrompt::warning(nullptr, applicationName(),
            QStringLiteral("Failed to download the setup program of Quorvel Explorer."));
        return 0;
    }

    // The desktop installs the verified package; the program never runs it itself.
    if (!DesktopLauncher::openFile(localFile)) {
        XPrompt::warning(nullptr, applicationName(),
            QStringLiteral("The setup program of Quorvel Explorer was saved as %1; open it to install the update.")
                .arg(QDir::toNativeSeparators(localFile)));
    }
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // When the release is a newer major.minor, that version's settings group is cleared first.
    // Then messagedisplayed is set to 1 under it, even when the desktop could not open the file.
    if (release.isNewVersionThan(g_VersionMajor, g_VersionMinor))
        settings.remove(version);
    settings.setValue(version + QStringLiteral("/MainWindow/messagedisplayed"), 1);
    return 0;
}

QString StartupSequence::projectPathAfterLogin(const QString& projectPath) const
{
    // A command-line path always wins; the settings are read only when there is none.
    if (!projectPath.isEmpty())
        return projectPath;
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    if (!settings.value(QStringLiteral("openMostRecent"), false).toBool())
        return QString();
    const QString recent = settings
                               .value(QCoreApplication::applicationVersion()
                                   + QStringLiteral("/MainWindow/mostRecentQuorvelFile"))
                               .toString();
    // The remembered file is used only when "openMostRecent" is on and the file still exists;
    // otherwise the start falls back to the default project.
    return !recent.isEmpty() && QFileInfo::exists(recent) ? recent : QString();
}

void StartupSequence::setGeodesyDataPaths() const
{
    // The program's folders only add to what GDAL and PROJ find by themselves: GDAL's data folder is
    // taken only when GDAL has none, and PROJ keeps its own search path (with proj.db) in front.
    const QString gdalData = m_ProgramFolder + QStringLiteral("/data");
    if (QFileInfo(gdalData).isDir() && !CPLGetConfigOption("GDAL_DATA", nullptr)
        && !CPLFindFile("gdal", "gdalvrt.xsd"))
        CPLSetConfigOption("GDAL_DATA", QDir::toNativeSeparators(gdalData).toLocal8Bit().constData());

    const QString projData = m_ProgramFolder + QStringLiteral("/nad");
    if (!QFileInfo(projData).isDir())
        return;
    const QByteArray folder = QDir::toNativeSeparators(projData).toLocal8Bit();
    // This code owns the returned list. CSLAddString may reallocate it, so its result replaces
    // current and is the pointer freed below.
    char** current = OSRGetPROJSearchPaths();
    // The folder is appended only once, at the end, which keeps PROJ's own paths in front.
    if (CSLFindString(current, folder.constData()) < 0) {
        current = CSLAddString(current, folder.constData());
        OSRSetPROJSearchPaths(current);
    }
    CSLDestroy(current);
}

int StartupSequence::shutdown(int exitCode)
{
    // The teardown runs in reverse order of creation: splash, main window, application state, then
    // the service proxy that was configured first.
    m_Splash.reset();
    if (m_MainWindowShown) {
        m_Steps.destroyMainWindow();
        m_MainWindowShown = false;
    }
    m_AppData.reset();
    g_ServiceProxy.destroy();
    return exitCode;
}
