/*
 * Declares the reference-counting base of the interfaces and a pointer that releases its reference
 * when it goes away. ComPtr has no constructor from a raw pointer: a reference enters through
 * put(), usually by way of As(), and is then copied or moved between ComPtrs.
 */
#pragma once
// IUnknown and a smart pointer that owns one reference.
#include "platform/com/Types.h"
#include <utility>

struct IUnknown {
    static constexpr IID iid = MakeGuid("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default; // lifetime goes through Release only
};

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    // Emptying the source keeps the one reference from being released twice.
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    // Taken by value: the parameter already holds its own reference and carries the old one away
    // to be released, so self-assignment works too.
    ComPtr& operator=(ComPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~ComPtr() { if (p_) p_->Release(); }

    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // The temporary takes the pointer and releases it, so this object is already empty when
    // Release runs.
    void reset() { ComPtr().swap(*this); }
    void swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

    // For out-parameters: the callee stores an already added reference.
    void** put() { reset(); return reinterpret_cast<void**>(&p_); }

    template <class U>
    HRESULT As(ComPtr<U>& out) const
    {
        // On an empty pointer `out` keeps what it held; otherwise put() drops that before the
        // query, even if the query then fails.
        return p_ ? p_->QueryInterface(U::iid, out.put()) : E_POINTER;
    }

private:
    T* p_ = nullptr;
};
