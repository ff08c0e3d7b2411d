/*
 * Lists the reference files attached to one object through the data service. The count comes
 * first, asked with the same type, object and pattern as the pages, and m_RecordLimit may cap it.
 * Pages of GetReferenceFiles4 then fill m_Files, and a photo fetch may drive a modal progress
 * dialog as files arrive. m_Files is cleared before every fetch, so each run starts from an empty
 * list. run emits actionEnds with the final m_Status.
 */
#include "service/DBReferenceFileTable.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressDialog>

#include <memory>

DBReferenceFileTable::DBReferenceFileTable(QWidget* progressParent)
    : m_ProgressParent(progressParent)
{
}

void DBReferenceFileTable::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBReferenceFileTable::getAllFields()
{
    m_Files.clear();
    std::string pattern = matchPattern.toStdString();
    ServiceCredentials credentials;
    // When photos come with thumbnails, every request carries a single file so that the dialog can
    // advance file by file.
    const bool thumbnailsOneByOne = FileTypeID == PhotoType && loadThumbnail == 1;

    TableFetch fetch;
    fetch.countOperation = "GetNumberofReferenceFiles4";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofReferenceFiles4,
                                     &_ns1__GetNumberofReferenceFiles4Response::GetNumberofReferenceFiles4Result,
                                     credentials, [&](_ns1__GetNumberofReferenceFiles4& request) {
                                         request.FileTypeID = FileTypeID;
                                         request.ObjectID = ObjectID;
                                         request.ObjectType = ObjectType;
                                         request.matchPattern = &pattern;
                                     });
    // If counting does not succeed, the fetch stops here and m_Files stays empty.
    if (!fetch.countRecords(*this))
        return;
    // A positive limit below the count replaces it. With a limit of 50 and 200 files counted, 50
    // is used for the dialog range.
    if (m_RecordLimit > 0 && m_RecordLimit < m_RecordCount)
        m_RecordCount = m_RecordLimit;

    std::unique_ptr<QProgressDialog> progress;
    // The dialog is shown only for photos, only when m_ShowProgress is set, and only for more than
    // one file.
    if (FileTypeID == PhotoType && m_ShowProgress && m_RecordCount > 1) {
        progress = std::make_unique<QProgressDialog>(m_ProgressParent);
        progress->setWindowTitle(QStringLiteral("Loading Reference Files"));
        progress->setLabel(new QLabel(QStringLiteral("Please wait...")));
        progress->setRange(0, m_RecordCount);
        // There is no cancel button, so the fetch cannot be stopped from the dialog.
        progress->setCancelButton(nullptr);
        // The dialog appears only if the work lasts longer than 1000 ms.
        progress->setMinimumDuration(1000);
        progress->setWindowModality(Qt::WindowModal);
        // Lets the dialog set itself up while user input stays blocked.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // Pages hold 1 file when thumbnails are fetched one by one, otherwise up to 1000.
    fetch.pageLimit = thumbnailsOneByOne ? 1 : 1000;
    int received = 0;
    // The page callback asks for requestedChunkSize files from startingRecord and copies each
    // non-null element into m_Files. It reports the number kept in taken and returns false on a
    // SOAP failure or an empty result.
    fetch.page = [&](DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken) {
        _ns1__GetReferenceFiles4 request;
        request.FileTypeID = FileTypeID;
        request.ObjectID = ObjectID;
        request.ObjectType = ObjectType;
        request.loadThumbnail = loadThumbnail;
        request.matchPattern = &pattern;
        request.startingRecord = startingRecord;
        request.requestedChunkSize = requestedChunkSize;
        credentials.fill(request);
        request.imageWidth = imageWidth;
        _ns1__GetReferenceFiles4Response response;
        // Reset before the call, so a failed request reports that nothing was taken.
        taken = 0;
        if (proxy.GetReferenceFiles4(&request, response) != SOAP_OK || !response.GetReferenceFiles4Result)
            return false;
        // The answer is copied out first: a progress step runs events, and with them possibly other
        // calls on this proxy, which free the answer's memory.
        QVector<int> receivedAfter;
        for (const ns1__referenceFile* element : response.GetReferenceFiles4Result->referenceFile) {
            if (element) {
                ZReferenceFile file;
                file.m_ReferenceFileID = element->ReferenceFileID;
                file.m_FileTypeID = element->FileTypeID;
                file.m_ProviderID = element->ProviderID;
                file.m_FileSize = element->fileSize;
                file.m_ThumbnailSize = element->thumbnailSize;
                file.m_Path = TableFetch::text(element->path);
                file.m_FileName = TableFetch::text(element->originalFilename);
                file.m_Description = TableFetch::text(element->description);
                // A thumbnail is decoded only when the record announces a positive size and image
                // bytes are present.
                if (element->thumbnailSize > 0 && element->imageContent && element->imageContent->__ptr) {
                    // At most the bytes that arrived, whatever size the record announces.
                    const qint64 size = qMin<qint64>(element->thumbnailSize, element->imageContent->__size);
                    file.m_Thumbnail.loadFromData(element->imageContent->__ptr, static_cast<int>(size));
                }
                m_Files.append(file);
                ++taken;
                ++received;
            }
            // One entry is added per element, null ones included, and a null entry repeats the
            // previous count. For the elements file, null, file the values are 1, 1, 2.
            receivedAfter.append(received);
        }
        if (progress) {
            // The progress values are replayed only after every element has been copied.
            for (int value : receivedAfter) {
                progress->setValue(value);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        }
        return true;
    };
    fetch.fetchPages(*this);
    // Hides the dialog before it is destroyed at the end of the scope.
    if (progress)
        progress->hide();
}
