#pragma once

#include <QEvent>
#include <QString>

// What a ReportCreator posts to its parent when its report is delivered or has failed: the report's
// name, the local file it was downloaded to (empty when it failed or went by e-mail), the output
// format text as the report was asked for, and whether the service produced it.
class ReportCreatedEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(65432);

    ReportCreatedEvent(const QString& reportName, const QString& filePath, const QString& format, bool success);
    ~ReportCreatedEvent() override;

    QString m_ReportName;
    QString m_FilePath;
    QString m_Format;
    bool m_Success;
};
