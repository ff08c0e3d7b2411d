#pragma once

#include <QDataStream>

// Qt's container readers' handling of the stream status, for the record
// lists and maps that read themselves: on construction the status is reset
// to Ok (unless the device is inside a read transaction) so that the
// container can tell its own failure; on destruction a status that was
// already bad before is put back.
class StreamStateSaver
{
public:
    explicit StreamStateSaver(QDataStream& stream);
    ~StreamStateSaver();

    StreamStateSaver(const StreamStateSaver&) = delete;
    StreamStateSaver& operator=(const StreamStateSaver&) = delete;

private:
    QDataStream& m_Stream;
    QDataStream::Status m_OldStatus;
};
