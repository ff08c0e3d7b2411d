/*
 * Scopes a cleared stream status: prior errors return on destruction, and an open transaction's
 * status is left alone.
 */
#include "framework/StreamStateSaver.h"

#include <QIODevice>

StreamStateSaver::StreamStateSaver(QDataStream& stream)
    : m_Stream(stream), m_OldStatus(stream.status())
{
    if (!stream.device() || !stream.device()->isTransactionStarted())
        stream.resetStatus();
}

StreamStateSaver::~StreamStateSaver()
{
    if (m_OldStatus != QDataStream::Ok)
        m_Stream.setStatus(m_OldStatus);
}
