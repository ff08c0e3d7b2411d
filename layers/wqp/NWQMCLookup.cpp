#include "layers/wqp/NWQMCLookup.h"

#include <QNetworkAccessManager>

NWQMCLookup::NWQMCLookup()
    : QObject(nullptr)
    , m_Manager(new QNetworkAccessManager(this))
{
}

NWQMCLookup::~NWQMCLookup() = default;

bool NWQMCLookup::isComplete() const
{
    return !m_Providers.isEmpty() && !m_SampleMedia.isEmpty() && !m_CharacteristicNames.isEmpty()
        && !m_CharacteristicTypes.isEmpty() && !m_SiteTypes.isEmpty();
}
