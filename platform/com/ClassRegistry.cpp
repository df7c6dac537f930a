/*
 * Maps class ids to factory functions in one process-wide table, filled by registration and read
 * by CoCreateInstance. The table has no lock of its own.
 */
#include "platform/com/ClassRegistry.h"
#include "platform/com/Apartment.h"
#include <map>

namespace {
std::map<CLSID, ClassFactory>& table()
{
    static std::map<CLSID, ClassFactory> classes; // built on first use: registrations run at static init
    return classes;
}
}

void CoRegisterClass(const CLSID& clsid, ClassFactory factory)
{
    // Registering an id again replaces its earlier factory.
    table()[clsid] = factory;
}

void CoRevokeClass(const CLSID& clsid)
{
    table().erase(clsid);
}

HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Checked before the lookup, so an uninitialized thread gets this code even for an unknown
    // class.
    if (!IsApartmentThread())
        return CO_E_NOTINITIALIZED;
    auto it = table().find(clsid);
    if (it == table().end())
        return REGDB_E_CLASSNOTREG;
    return it->second(iid, object);
}
