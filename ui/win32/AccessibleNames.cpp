/*
 * Attaches names and descriptions to window handles for screen readers through one COM service
 * object. Until start() has obtained that object, setName, setDescription and clear do nothing.
 * The destructor releases the service before it closes COM.
 */
#include "AccessibleNames.h"

#include <initguid.h>

#include <oleacc.h>

#include <string>

void AccessibleNames::start()
{
    if (comStarted_ || services_)
        return;
    // S_FALSE, when the thread already had COM, counts as success and needs its CoUninitialize
    // too. A failure must not be balanced by one, and the service is still tried for.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

AccessibleNames::~AccessibleNames()
{
    if (services_)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

void AccessibleNames::setName(HWND control, std::wstring_view name)
{
    // The copy gives the view the terminating null the call needs.
    if (services_)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_NAME, std::wstring(name).c_str());
}

void AccessibleNames::setDescription(HWND control, std::wstring_view description)
{
    if (services_)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, std::wstring(description).c_str());
}

void AccessibleNames::clear(HWND control)
{
    if (!services_)
        return;
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                              2);
}
