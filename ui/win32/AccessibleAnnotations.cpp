/*
 * Gives window controls names, descriptions and roles for screen readers through a COM service.
 * start() comes first; without a service the setters and clear() do nothing, so callers need no
 * check of their own.
 */
#include "AccessibleAnnotations.h"

#include <initguid.h>

#include <oleacc.h>

#include <string>

void AccessibleAnnotations::start()
{
    if (comStarted_ || services_)
        return;
    // S_FALSE, for a thread where COM already runs, counts as success and needs its CoUninitialize
    // too; a failure must not be matched by one.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

AccessibleAnnotations::~AccessibleAnnotations()
{
    // Released before CoUninitialize, which may unload the service's library.
    if (services_)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

void AccessibleAnnotations::setName(HWND control, std::wstring_view name)
{
    // A string_view need not end in a null character; the temporary copy does, and lasts until the
    // call returns.
    if (services_)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_NAME, std::wstring(name).c_str());
}

void AccessibleAnnotations::setDescription(HWND control, std::wstring_view description)
{
    if (services_)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, std::wstring(description).c_str());
}

void AccessibleAnnotations::setRole(HWND control, long role)
{
    if (!services_)
        return;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = role;
    services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                           value);
}

void AccessibleAnnotations::clear(HWND control)
{
    if (!services_)
        return;
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                              3);
}
