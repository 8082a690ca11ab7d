#pragma once
// Run-time state that a clone must not inherit: an open dropdown list, a
// rasterised text picture. Copying gives a default-made value, so components
// that are cloned by copy can keep such state next to their settings.

#include <utility>

namespace swish {

template <class T>
struct FreshOnCopy {
    T value{};

    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace swish
