// Small owning wrappers, so that every handle, key, module and GDI object is released on every path.
#pragma once
#include <windows.h>

#include <utility>

namespace linepick {

template <typename T, typename Traits>
class Owned {
public:
    Owned() = default;
    explicit Owned(T value) : value_(value) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : value_(std::exchange(other.value_, Traits::Empty())) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.value_, Traits::Empty()));
        return *this;
    }
    ~Owned() { Reset(); }

    T Get() const { return value_; }
    explicit operator bool() const { return Traits::IsValid(value_); }
    // For calls that hand back a new value through a pointer.
    T* Receive() {
        Reset();
        return &value_;
    }
    T Release() { return std::exchange(value_, Traits::Empty()); }
    void Reset(T value = Traits::Empty()) {
        if (Traits::IsValid(value_)) Traits::Close(value_);
        value_ = value;
    }

private:
    T value_ = Traits::Empty();
};

struct KernelHandleTraits {
    static HANDLE Empty() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
using UniqueHandle = Owned<HANDLE, KernelHandleTraits>;

struct RegKeyTraits {
    static HKEY Empty() { return nullptr; }
    // The predefined root keys are never closed.
    static bool IsValid(HKEY k) { return k != nullptr && (reinterpret_cast<ULONG_PTR>(k) & 0x80000000u) == 0; }
    static void Close(HKEY k) { ::RegCloseKey(k); }
};
using UniqueRegKey = Owned<HKEY, RegKeyTraits>;

struct ModuleTraits {
    static HMODULE Empty() { return nullptr; }
    static bool IsValid(HMODULE m) { return m != nullptr; }
    static void Close(HMODULE m) { ::FreeLibrary(m); }
};
using UniqueModule = Owned<HMODULE, ModuleTraits>;

struct FontTraits {
    static HFONT Empty() { return nullptr; }
    static bool IsValid(HFONT f) { return f != nullptr; }
    static void Close(HFONT f) { ::DeleteObject(f); }
};
using UniqueFont = Owned<HFONT, FontTraits>;

struct IconTraits {
    static HICON Empty() { return nullptr; }
    static bool IsValid(HICON i) { return i != nullptr; }
    static void Close(HICON i) { ::DestroyIcon(i); }
};
using UniqueIcon = Owned<HICON, IconTraits>;

struct ServiceHandleTraits {
    static SC_HANDLE Empty() { return nullptr; }
    static bool IsValid(SC_HANDLE s) { return s != nullptr; }
    static void Close(SC_HANDLE s) { ::CloseServiceHandle(s); }
};
using UniqueServiceHandle = Owned<SC_HANDLE, ServiceHandleTraits>;

struct MemoryDcTraits {
    static HDC Empty() { return nullptr; }
    static bool IsValid(HDC d) { return d != nullptr; }
    static void Close(HDC d) { ::DeleteDC(d); }
};
// A device context made by CreateCompatibleDC (not one of a window, which is released, not deleted).
using UniqueMemoryDc = Owned<HDC, MemoryDcTraits>;

struct LocalMemoryTraits {
    static void* Empty() { return nullptr; }
    static bool IsValid(void* memory) { return memory != nullptr; }
    static void Close(void* memory) { ::LocalFree(memory); }
};
// Memory the system allocated for the caller to free with LocalFree (a security descriptor it made or read, say).
using UniqueLocalMemory = Owned<void*, LocalMemoryTraits>;

}  // namespace linepick
