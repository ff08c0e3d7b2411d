#pragma once

#include "RecordingHttpServer.h"

#include <QByteArray>

// Canned data-service answers for RecordingHttpServer, in the form the service writes them: the
// operation's response element in the service namespace as default namespace, wrapped in a SOAP 1.2
// envelope (application/soap+xml) or a SOAP 1.1 envelope (text/xml).
namespace SoapEnvelope {

enum Version { Soap11, Soap12 };

QByteArray serviceNamespace();                      // "http://localhost/QVServer"
RecordingHttpServer::Answer answer(const QByteArray& bodyXml, Version version = Soap12);
RecordingHttpServer::Answer fault(const QByteArray& reason, Version version = Soap12);
// The children of the request's SOAP body, as the client wrote them.
QByteArray requestBody(const RecordingHttpServer::Request& request);

}
