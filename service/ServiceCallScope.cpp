/*
 * Frees a runtime's managed objects, then its other allocations, when the scope ends.
 */
#include "service/ServiceCallScope.h"

#include <stdsoap2.h>

ServiceCallScope::~ServiceCallScope()
{
    soap_destroy(&m_Runtime);
    soap_end(&m_Runtime);
}

bool ServiceCallScope::isEmpty(const struct soap& runtime)
{
    return runtime.alist == nullptr && runtime.clist == nullptr;
}
