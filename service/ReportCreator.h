#pragma once

#include "app/ServiceCredentials.h"

#include <QString>
#include <QThread>

#include <atomic>

// Has the data service produce one report on a thread of its own, with proxies of its own, and
// delivers it: either downloads the produced file into the reports folder of the user data folder
// and removes it from the service, or has the service send it by e-mail. The outcome reaches the
// parent as a ReportCreatedEvent, posted from the parent's thread, which also records a downloaded
// file in GAppData::m_TempFiles before the event is posted. The parent owns the thread object.
class ReportCreator : public QThread
{
    Q_OBJECT
public:
    enum : int { DownloadAndShow = 0, EMail = 1 };

    // Made on the parent's thread: the credentials and the user data folder are copied here, so that
    // the flow never reads the application state.
    ReportCreator(QObject* parent, const QString& reportName, const QString& reportPath, const QString& format,
                  const QString& parameterNames, const QString& parameterValues, int deliveryMethod,
                  const QString& recipients);
    // Waits for a running flow to end: a thread object must not be destroyed while its thread runs.
    ~ReportCreator() override;

    // The local file for a file of the service: the last part of its path ("/" and "\" both separate),
    // in the folder. Empty when that part is empty, "." or "..".
    static QString localPathFor(const QString& folder, const QString& servicePath);

    std::atomic<int> m_Status { 0 };    // 1 producing, 5 produced, 4 not produced, 3 after stop()
    QString m_ReportName;
    QString m_ReportPath;               // the report's path on the report server
    QString m_ParameterNames;           // joined with ";"
    QString m_ParameterValues;          // in the same order
    QString m_Format;                   // "PDF", "EXCEL", "CSV (COMMA DELIMITED)", ...
    QString m_Recipients;               // e-mail addresses separated by commas
    int m_DeliveryMethod;

public slots:
    // Sets the status 3; a running request is not interrupted.
    void stop();

protected:
    // Delivery method 0 runs createReport, 1 emailReport, any other nothing.
    void run() override;
    virtual void createReport();
    virtual void emailReport();

private:
    // On the parent's thread: records a downloaded file as temporary and posts the event to the parent.
    void deliver(const QString& filePath, const QString& format, bool success);

    ServiceCredentials m_Credentials;
    QString m_ReportsFolder;
};
