/*
 * Two tables filled by a single Add call link names and types both ways: name to factory for
 * Create, dynamic type to name for NameOf.
 */
#include "platform/ComponentRegistry.h"

#include <unordered_map>

namespace {
struct Tables {
    std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    std::unordered_map<std::type_index, std::string> names;
};
Tables& Get() {
    // Built on first use, so even a registration during static initialisation finds the tables
    // ready.
    static Tables tables;
    return tables;
}
}  // namespace

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
    Get().factories[name] = std::move(factory);
    // A type registered as "A" and then "B" can be created by either name, but NameOf gives "B".
    Get().names.insert_or_assign(type, name);
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto found = Get().factories.find(name);
    return found == Get().factories.end() ? nullptr : found->second();
}

bool ComponentRegistry::IsRegistered(const std::string& name) {
    return Get().factories.count(name) > 0;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    auto found = Get().names.find(std::type_index(typeid(component)));
    return found == Get().names.end() ? std::string{} : found->second;
}
