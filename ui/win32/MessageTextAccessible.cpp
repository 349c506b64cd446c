/*
 * Stands between a screen reader and the accessible object Windows makes for a window's client
 * area. create() obtains that standard object and wraps it; from then on questions about the
 * view's own name and role are answered here, and all other calls, including those about a child
 * element, go to the standard object with their arguments and result unchanged. The wrapper lives
 * by its reference count: the Release() that brings it to zero deletes it, and its destructor lets
 * go of the standard object.
 */
#include "MessageTextAccessible.h"

#include <string>

MessageTextAccessible* MessageTextAccessible::create(HWND view)
{
    void* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(view, OBJID_CLIENT, IID_IAccessible, &standard)))
        return nullptr;
    // The reference that came with the standard object passes to the wrapper, so there is no
    // AddRef here; the destructor's Release pays it back. The wrapper's own count starts at 1,
    // which is the caller's reference.
    return new MessageTextAccessible(view, static_cast<IAccessible*>(standard));
}

MessageTextAccessible::MessageTextAccessible(HWND view, IAccessible* standard)
    : view_(view)
    , standard_(standard)
{
}

MessageTextAccessible::~MessageTextAccessible()
{
    standard_->Release();
}

// True for the view itself, false for an element inside it: VT_I4 with 0 (CHILDID_SELF) is the
// view, VT_I4 with 1 is not. The type is tested first because lVal means nothing in a VARIANT of
// another type.
bool MessageTextAccessible::isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT MessageTextAccessible::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    // Other interfaces are refused, not asked of the standard object: a pointer from there would
    // belong to a different COM object, with its own IUnknown and its own count.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MessageTextAccessible::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG MessageTextAccessible::Release()
{
    // The new count is kept in a local because references_ is gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT MessageTextAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!isSelf(child))
        return standard_->get_accName(child, name);
    if (!name)
        return E_POINTER;
    *name = nullptr;
    // Tested before the messages below, which would yield a length of 0 and so an empty name for a
    // window that is gone.
    if (!IsWindow(view_))
        return RPC_E_DISCONNECTED;
    // The view makes the text when asked, the whole of it, without '&' taken for a shortcut.
    const auto length = static_cast<std::size_t>(SendMessageW(view_, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the terminating null in the size it is given but not in the length it
    // returns. For "R&D" the length is 3, the buffer 4, and the resize to the 3 characters copied
    // drops the null again.
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(view_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still gives a non-null BSTR and S_OK; null here means the allocation failed.
    // The caller frees the string.
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT MessageTextAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!isSelf(child))
        return standard_->get_accRole(child, role);
    if (!role)
        return E_POINTER;
    // Initialised, not cleared: an out parameter may hold garbage on entry, which VariantClear
    // would try to free.
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

// Everything else as Windows' standard object for the view's client area has it.

HRESULT MessageTextAccessible::GetTypeInfoCount(UINT* count)
{
    return standard_->GetTypeInfoCount(count);
}

HRESULT MessageTextAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info)
{
    return standard_->GetTypeInfo(index, locale, info);
}

HRESULT MessageTextAccessible::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                             DISPID* ids)
{
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
}

HRESULT MessageTextAccessible::Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                      DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                      UINT* argumentError)
{
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
}

HRESULT MessageTextAccessible::get_accParent(IDispatch** parent)
{
    return standard_->get_accParent(parent);
}

HRESULT MessageTextAccessible::get_accChildCount(LONG* count)
{
    return standard_->get_accChildCount(count);
}

HRESULT MessageTextAccessible::get_accChild(VARIANT child, IDispatch** dispatch)
{
    return standard_->get_accChild(child, dispatch);
}

HRESULT MessageTextAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return standard_->get_accValue(child, value);
}

HRESULT MessageTextAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    return standard_->get_accDescription(child, description);
}

// CHILDID_SELF can be passed on as it is, here and in the calls below, since the standard object
// was made for the same client area.
HRESULT MessageTextAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return standard_->get_accState(child, state);
}

HRESULT MessageTextAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return standard_->get_accHelp(child, help);
}

HRESULT MessageTextAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return standard_->get_accHelpTopic(helpFile, child, topic);
}

HRESULT MessageTextAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT MessageTextAccessible::get_accFocus(VARIANT* child)
{
    return standard_->get_accFocus(child);
}

HRESULT MessageTextAccessible::get_accSelection(VARIANT* children)
{
    return standard_->get_accSelection(children);
}

HRESULT MessageTextAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return standard_->get_accDefaultAction(child, action);
}

HRESULT MessageTextAccessible::accSelect(LONG flags, VARIANT child)
{
    return standard_->accSelect(flags, child);
}

HRESULT MessageTextAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                           VARIANT child)
{
    return standard_->accLocation(left, top, width, height, child);
}

HRESULT MessageTextAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return standard_->accNavigate(direction, start, end);
}

HRESULT MessageTextAccessible::accHitTest(LONG left, LONG top, VARIANT* child)
{
    return standard_->accHitTest(left, top, child);
}

HRESULT MessageTextAccessible::accDoDefaultAction(VARIANT child)
{
    return standard_->accDoDefaultAction(child);
}

// Has no effect on what get_accName answers for the view itself, which is read from the window
// each time.
HRESULT MessageTextAccessible::put_accName(VARIANT child, BSTR name)
{
    return standard_->put_accName(child, name);
}

HRESULT MessageTextAccessible::put_accValue(VARIANT child, BSTR value)
{
    return standard_->put_accValue(child, value);
}
