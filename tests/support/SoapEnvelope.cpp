/*
 * Builds canned SOAP responses for the recording server and extracts the body of a recorded
 * request. answer and fault share envelope and contentType, which differ only by SOAP version.
 * fault also sets status 500 and writes the fault element in the form of its version.
 */
#include "SoapEnvelope.h"

namespace SoapEnvelope {

namespace {

QByteArray envelope(const QByteArray& bodyXml, Version version)
{
    const QByteArray soapNs = version == Soap12 ? "http://www.w3.org/2003/05/soap-envelope"
                                                : "http://schemas.xmlsoap.org/soap/envelope/";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + soapNs
        + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        + "<soap:Body>" + bodyXml + "</soap:Body></soap:Envelope>";
}

QByteArray contentType(Version version)
{
    return version == Soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8";
}

}

QByteArray serviceNamespace()
{
    return "http://localhost/QVServer";
}

RecordingHttpServer::Answer answer(const QByteArray& bodyXml, Version version)
{
    RecordingHttpServer::Answer result;
    result.contentType = contentType(version);
    result.body = envelope(bodyXml, version);
    return result;
}

RecordingHttpServer::Answer fault(const QByteArray& reason, Version version)
{
    RecordingHttpServer::Answer result;
    result.status = 500;
    result.contentType = contentType(version);
    // SOAP 1.2 puts the reason in Reason/Text under a Receiver code, and SOAP 1.1 in faultstring
    // under a Server faultcode. The reason is inserted as given, without escaping.
    result.body = envelope(version == Soap12
            ? "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
              "<soap:Text xml:lang=\"en\">" + reason + "</soap:Text></soap:Reason></soap:Fault>"
            : "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + reason + "</faultstring></soap:Fault>",
        version);
    return result;
}

QByteArray requestBody(const RecordingHttpServer::Request& request)
{
    const QByteArray open = "<SOAP-ENV:Body>";
    const int start = request.body.indexOf(open);
    const int end = request.body.indexOf("</SOAP-ENV:Body>");
    // Only the SOAP-ENV prefix is recognized. A missing tag, or a closing tag before the opening
    // one, gives an empty result.
    if (start < 0 || end < start)
        return QByteArray();
    return request.body.mid(start + open.size(), end - start - open.size());
}

}
