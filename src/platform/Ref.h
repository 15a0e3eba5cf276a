#pragma once
// Weak handles to engine-owned objects. Every scene object and component is owned by the engine; game code
// holds Ref<T>, which reports a destroyed object as absent (null), so no code ever touches a dead object.
// Going through an absent Ref (-> or *) throws MissingReference naming the type and the object it last
// pointed to, so a reference that content left out or whose object has gone is an error in the log, not a
// crash somewhere later.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

// Base of everything the engine owns and hands out weak handles to.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    virtual ~EngineObject() = default;
    // How a Ref names this object when it is used after the object has gone (the object's name).
    virtual std::string RefName() const { return {}; }
    // True once Destroy has taken effect (or DestroyImmediate ran); the object no longer counts as present.
    bool IsDestroyed() const { return _destroyed; }

protected:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

private:
    friend class Engine;
    friend class GameObject;
    bool _destroyed = false;
};

class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws MissingReference: "Ref<Type> used, but ..." with `objectName` (empty when never set).
[[noreturn]] void ThrowMissingReference(const std::type_info& type, const std::string& objectName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (!object) return;
        _ptr = std::static_pointer_cast<T>(object->shared_from_this());
        _object = object;
        _name = object->RefName();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const {
        // A look at the count, not lock(): that would take and drop a reference, two atomic operations on
        // every use, and the rope reads every bend through a Ref every frame. Objects are only ever
        // destroyed on the main thread, which is the one asking.
        if (_ptr.expired()) return nullptr;
        return _object->IsDestroyed() ? nullptr : _object;
    }
    T* operator->() const { return &Present(); }
    T& operator*() const { return Present(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _ptr.reset();
        _object = nullptr;
        _name.clear();
    }

private:
    T& Present() const {
        T* object = Get();
        if (!object) ThrowMissingReference(typeid(T), _name);
        return *object;
    }

    std::weak_ptr<T> _ptr;
    T* _object = nullptr;  // what _ptr points to, while it has not expired
    std::string _name;     // of the object when it was set, for the error once it has gone
};
