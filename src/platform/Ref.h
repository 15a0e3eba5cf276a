#pragma once
// Weak handles to engine-owned objects. Every scene object and component is owned by the engine; game code
// holds Ref<T>, which reports a destroyed object as absent (null), so no code ever touches a dead object.

#include <memory>
#include <type_traits>

// Base of everything the engine owns and hands out weak handles to.
class EngineObject : public std::enable_shared_from_this<EngineObject> {
public:
    virtual ~EngineObject() = default;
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

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) _ptr = std::static_pointer_cast<T>(object->shared_from_this());
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const {
        T* object = _ptr.lock().get();
        return object && !object->IsDestroyed() ? object : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _ptr.reset(); }

private:
    std::weak_ptr<T> _ptr;
};
