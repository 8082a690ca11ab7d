#pragma once
// The root of everything the scene owns, and the weak handle that points at it.
//
// Objects and components are owned by their scene. Everyone else holds a Ref<T>:
// a handle that reads empty as soon as its target has been destroyed, so a
// behaviour can keep a reference to a ball across frames and simply test it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace swish {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct Lifeline {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    // A copy is a new object with a life of its own (used when cloning templates).
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<Lifeline>& lifeline() const { return life_; }
    int instanceId() const { return id_; }

private:
    std::shared_ptr<Lifeline> life_;
    int id_;
};

// Untyped part of a handle: what cloning remaps.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* target) {
        if (target) life_ = target->lifeline();
    }
    Object* object() const { return life_ ? life_->target : nullptr; }
    void Retarget(const Object* target) {
        if (target) life_ = target->lifeline(); else life_.reset();
    }

protected:
    std::shared_ptr<Lifeline> life_;
};

// A weak handle to a scene object or component. Compares equal to nullptr once
// the target has been destroyed (or was never set).
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* t = get();
        if (!t) {
            std::fprintf(stderr, "swishline: use of an empty or destroyed reference\n");
            std::abort();
        }
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

// Visits every reference a component holds, so that a clone can point its
// references at its own copies of the template's parts.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;

    template <class... Refs>
    void operator()(Refs&... refs) { (VisitOne(refs), ...); }

private:
    void VisitOne(RefBase& ref) { Visit(ref); }
    template <class T>
    void VisitOne(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) Visit(r);
    }
};

}  // namespace swish
