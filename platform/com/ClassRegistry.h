#pragma once
// Creation of objects by class id through a registration table: our stand-in for the system registry.
#include "platform/com/Types.h"

using ClassFactory = HRESULT (*)(const IID& iid, void** object);

void CoRegisterClass(const CLSID& clsid, ClassFactory factory);
void CoRevokeClass(const CLSID& clsid);
HRESULT CoCreateInstance(const CLSID& clsid, const IID& iid, void** object);

// Registers a class while the program's static objects are built.
struct ClassRegistration {
    ClassRegistration(const CLSID& clsid, ClassFactory factory) { CoRegisterClass(clsid, factory); }
};
