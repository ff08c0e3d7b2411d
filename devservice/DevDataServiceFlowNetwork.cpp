// The flow network between surface-water stations: the links whose two ends a request lists.
#include "devservice/DevDataService.h"

#include <QStringList>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

// Returns the links whose From and To stations are both listed. Example: "3, x, 7" keeps ids 3 and
// 7. The query can then return 3→7, 7→3 and 3→3, but not 3→9.
int DevDataService::GetFlowNetwork(_ns1__GetFlowNetwork* request, _ns1__GetFlowNetworkResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetFlowNetwork", request, faults, name))
        return rc;
    // Without an id text there is no fault-free answer. An empty string, however, gives an empty
    // array.
    if (!request->SWStationIDs)
        return fault(QStringLiteral("GetFlowNetwork needs SWStationIDs."));
    const QString idText = QString::fromStdString(*request->SWStationIDs);
    m_Context.requests.append(QStringLiteral("GetFlowNetwork"),
                              QStringLiteral("%1 %2").arg(idText).arg(request->includeDubiousData));

    // The ids are whole numbers, each bound; other parts of the text name no station.
    QList<int> ids;
    // Parts that do not parse as int after trimming, such as "x" or "", are skipped. Duplicates
    // are kept and bound twice, which changes nothing in IN.
    for (const QString& part : idText.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (isNumber)
            ids.append(id);
    }
    auto* links = soap_new_ns1__ArrayOfFlowNetWork(this);
    // With no usable id the database is not opened, and an empty array is returned.
    if (!ids.isEmpty()) {
        SqliteConnection db;
        if (!openDatabase(db, name, false))
            return fault(db.lastError());
        QStringList marks;
        // Marks ?1 to ?n. arg fills both %1 places, so both IN lists use the same bound values.
        for (int i = 1; i <= ids.size(); ++i)
            marks.append(QStringLiteral("?%1").arg(i));
        const QString listed = marks.join(QStringLiteral(", "));
        SqliteStatement st(db.handle(), QStringLiteral("SELECT ToSWStationID, FromSWStationID FROM FlowNetwork"
                                                       " WHERE FromSWStationID IN (%1) AND ToSWStationID IN (%1)"
                                                       " ORDER BY FlowNetworkID")
                                            .arg(listed));
        for (int i = 0; i < ids.size(); ++i)
            st.bind(i + 1, ids.at(i));
        while (st.next()) {
            auto* link = soap_new_ns1__FlowNetWork(this);
            // The query selects ToSWStationID first, so column 0 is the To end.
            link->ToSWStationID = st.intValue(0);
            link->FromSWStationID = st.intValue(1);
            links->FlowNetWork.push_back(link);
        }
        if (!st.error().isEmpty())
            return fault(st.error());
    }
    if (!faults.omit)
        response.GetFlowNetworkResult = links;
    return SOAP_OK;
}
