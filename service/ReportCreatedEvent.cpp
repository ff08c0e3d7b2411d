/*
 * Builds the event with its fixed custom type and copies the report name, local path, format and
 * outcome into public fields.
 */
#include "service/ReportCreatedEvent.h"

ReportCreatedEvent::ReportCreatedEvent(const QString& reportName, const QString& filePath, const QString& format,
                                       bool success)
    : QEvent(EventType), m_ReportName(reportName), m_FilePath(filePath), m_Format(format), m_Success(success)
{
}

ReportCreatedEvent::~ReportCreatedEvent() = default;
