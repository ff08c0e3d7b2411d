/*
 * Runs a report request on its own thread. run pins the copied credentials, then either asks the
 * service to produce a file, downloads it into the reports folder and deletes it on the service,
 * or asks the service to e-mail it. m_Status tracks the flow with plain numbers. Each outcome goes
 * through deliver, which queues work to the thread that owns the object, so that the temp-file
 * list and the event are handled there.
 */
#include "service/ReportCreator.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "service/ReportCreatedEvent.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/fileDownloader.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <exception>
#include <memory>
#include <string>

namespace {

// The chunk size set on the downloader for each transfer.
constexpr int ChunkSize = 100000;

// A null service string becomes an empty QString.
QString utf8Text(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// What both report requests carry, kept alive for the call: the report, its parameters, the format
// and the thread's credentials.
struct ReportRequestTexts {
    std::string reportPath;
    std::string names;
    std::string values;
    std::string format;
    ServiceCredentials credentials;

    // The request holds pointers into this object, so the object must outlive the service call.
    template <typename Request>
    void fill(Request& request)
    {
        request.reportPath = &reportPath;
        request.parameterNames = &names;
        request.parameterValues = &values;
        request.format = &format;
        credentials.fill(request);
    }
};

} // namespace

ReportCreator::ReportCreator(QObject* parent, const QString& reportName, const QString& reportPath,
                             const QString& format, const QString& parameterNames, const QString& parameterValues,
                             int deliveryMethod, const QString& recipients)
    : QThread(parent), m_ReportName(reportName), m_ReportPath(reportPath), m_ParameterNames(parameterNames),
      m_ParameterValues(parameterValues), m_Format(format), m_Recipients(recipients),
      m_DeliveryMethod(deliveryMethod)
{
    // Without application data the folder stays empty, and createReport never downloads.
    if (g_AppData)
        m_ReportsFolder = g_AppData->GetUserDataFolder() + QStringLiteral("Reports/");
}

ReportCreator::~ReportCreator()
{
    // Blocks until run returns, because the object may be deleted while its thread still runs.
    wait();
}

QString ReportCreator::localPathFor(const QString& folder, const QString& servicePath)
{
    // Both kinds of slash split the path: "X:\\out\\r1.pdf" gives "r1.pdf", while a path ending in
    // a slash gives an empty name and no local path.
    const QString name = servicePath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return folder + name;
}

void ReportCreator::stop()
{
    // Only the status changes; a running call or download is not cut short.
    m_Status = 3;
}

void ReportCreator::run()
{
    // Every call of this thread, the usage log and the file removal included, carries the
    // credentials copied when the thread object was made.
    ServiceCredentials::pinForCurrentThread(m_Credentials);
    // Any other delivery method ends the thread without posting an event.
    if (m_DeliveryMethod == DownloadAndShow)
        createReport();
    else if (m_DeliveryMethod == EMail)
        emailReport();
}

void ReportCreator::createReport()
{
    m_Status = 1;
    // A proxy of its own, made and configured on this thread.
    DataService2SoapProxy proxy;
    ServiceProxies::configure(proxy, g_ServiceEndpoint);

    ReportRequestTexts texts{m_ReportPath.toStdString(), m_ParameterNames.toStdString(),
                             m_ParameterValues.toStdString(), m_Format.toStdString(), {}};
    QString servicePath;
    bool produced = false;
    {
        ServiceCallScope scope(proxy);
        _ns1__createReportFile request;
        texts.fill(request);
        _ns1__createReportFileResponse response;
        // Produced requires a SOAP success, a result, and a file length other than zero.
        if (proxy.createReportFile(&request, response) == SOAP_OK && response.createReportFileResult
            && response.createReportFileResult->fileLength != 0) {
            produced = true;
            servicePath = utf8Text(response.createReportFileResult->fromPath);
        }
    }
    if (!produced) {
        // When nothing was produced, the status becomes 4 and a failure event is sent.
        m_Status = 4;
        deliver(QString(), QString(), false);
        return;
    }
    // Status 5 means produced, and it stays 5 even if the download below fails.
    m_Status = 5;

    try {
        // The name comes from the service: only its last part is used, inside the reports folder,
        // so that it can never reach the cache, the settings or anything outside the folder.
        const QString localPath = localPathFor(m_ReportsFolder, servicePath);
        bool downloaded = false;
        // No download happens without a folder, a usable local name, and a folder that can be
        // created.
        if (!m_ReportsFolder.isEmpty() && !localPath.isEmpty() && XUtility::makeDirectoryPath(m_ReportsFolder)) {
            auto downloader = std::make_unique<fileDownloader>(nullptr, servicePath, localPath, 131072,
                                                               QStringLiteral("Download"));
            downloader->m_ShowProgress = false;
            // run is called directly, so the download runs synchronously on this thread and its
            // status is read right after.
            downloader->m_EmitSignal = false;
            downloader->m_ChunkSize = ChunkSize;
            downloader->run();
            downloaded = downloader->m_Status == fileDownloader::StatusDone;
        }
        if (downloaded)
            deliver(localPath, m_Format, true);
        else
            deliver(QString(), QString(), false);
        // The service copy is removed whether or not the download succeeded.
        if (!servicePath.isEmpty())
            XUtility::removeFile(servicePath);
    } catch (const std::exception&) {
        // A standard exception during the download still reaches the parent as a failure.
        deliver(QString(), QString(), false);
    }
}

void ReportCreator::emailReport()
{
    m_Status = 1;
    DataService2SoapProxy proxy;
    ServiceProxies::configure(proxy, g_ServiceEndpoint);

    ReportRequestTexts texts{m_ReportPath.toStdString(), m_ParameterNames.toStdString(),
                             m_ParameterValues.toStdString(), m_Format.toStdString(), {}};
    // Kept alive until the call returns, because the request points at it.
    std::string recipients = m_Recipients.toStdString();
    bool accepted = false;
    {
        ServiceCallScope scope(proxy);
        _ns1__createReportFileforEmail request;
        texts.fill(request);
        request.recipients = &recipients;
        _ns1__createReportFileforEmailResponse response;
        accepted = proxy.createReportFileforEmail(&request, response) == SOAP_OK
            && response.createReportFileforEmailResult;
    }
    // The parent learns whether the service took the request: an e-mailed report is a success
    // without a local file.
    m_Status = accepted ? 5 : 4;
    deliver(QString(), QString(), accepted);
}

void ReportCreator::deliver(const QString& filePath, const QString& format, bool success)
{
    // A copy of the name goes into the lambda, so the member is not read later.
    const QString reportName = m_ReportName;
    // Queued to the object's own thread, which for a QThread object is the thread that created it,
    // not the one run uses.
    QMetaObject::invokeMethod(
        this,
        [this, reportName, filePath, format, success]() {
            // A file already in the list is not added again.
            if (success && !filePath.isEmpty() && g_AppData && !g_AppData->m_TempFiles.contains(filePath))
                g_AppData->m_TempFiles.append(filePath);
            // Without a parent, no event is posted.
            if (QObject* receiver = parent())
                QCoreApplication::postEvent(receiver, new ReportCreatedEvent(reportName, filePath, format, success));
        },
        Qt::QueuedConnection);
}
