#pragma once
// Component types by name, so scene content can create them: {"type": "StageManager", ...}.
// Each subsystem registers its types in one function (e.g. RegisterRopeComponents()) called at start-up.

#include "platform/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    template <class T>
    static void Register(const std::string& name) {
        Add(name, std::type_index(typeid(T)), [] { return std::make_shared<T>(); });
    }

    // A new component of the named type, or nullptr for a name nobody registered.
    static std::shared_ptr<Component> Create(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // The registered name of a component's type, or an empty text.
    static std::string NameOf(const Component& component);

private:
    static void Add(const std::string& name, std::type_index type, Factory factory);
};
