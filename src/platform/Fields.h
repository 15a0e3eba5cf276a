#pragma once
// Authored fields of components and records. A component lists its fields once, in Reflect:
//
//   void Reflect(Fields& f) override {
//       f("_speed", _speed);          // numbers, bools, strings, Vec2/Vec3/Color, enums (as integers)
//       f("_hand", _hand);            // Ref<GameObject> or Ref<SomeComponent>: "@Hand", "@Hand#Hand"
//       f("_points", _points);        // std::vector of any of these
//       f("_info", _info);            // a record type that has its own Reflect(Fields&)
//       f.Required("_panel", _panel); // content must set it (a reference: to an object that exists)
//   }
//
// The same list reads scene content (a missing field keeps its default; an unknown field, a value of the
// wrong type or a reference that leads nowhere is an error naming file, object path and field) and writes a
// component out when its object is cloned.

#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class Component;
class Fields;

// Resolves and names references for Fields; implemented by the scene loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reading: `assign` is called with the object (and the component named after '#', if any) once the
    // whole tree exists; it returns an error text, or an empty text when the reference fits.
    using Assign = std::function<std::string(GameObject* object, Component* component)>;
    virtual void DeferReference(const std::string& path, Assign assign, const std::string& where) = 0;
    // Writing: the text that names `object` (and `component` on it, when not null) in a copy.
    virtual std::string PathFor(const GameObject& object, const Component* component) = 0;
    virtual void AddError(const std::string& message) = 0;
};

template <class T>
concept ReflectedRecord = requires(T& record, Fields& fields) {
    record.Reflect(fields);
}
&&!std::is_base_of_v<Component, T>;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

class Fields {
public:
    Fields(bool reading, nlohmann::json& data, FieldContext& context, std::string where)
        : _reading(reading), _data(data), _context(context), _where(std::move(where)) {}

    bool IsReading() const { return _reading; }

    template <class T>
    void operator()(const char* name, T& value) {
        _names.emplace_back(name);
        if (_reading) {
            auto found = _data.find(name);
            if (found == _data.end()) return;
            Read(*found, value, _where + "." + name);
        } else {
            Write(_data[name], value);
        }
    }

    // A field the component cannot work without: content that leaves it out (or sets a reference to
    // null) is an error at load time, not a failure the first time the field is used.
    template <class T>
    void Required(const char* name, T& value) {
        if (_reading) {
            auto found = _data.find(name);
            if (found == _data.end() || found->is_null()) Error(_where + "." + name, "required, but not set");
        }
        (*this)(name, value);
    }

    // Names listed so far (the loader reports content keys that are not among them).
    const std::vector<std::string>& Names() const { return _names; }

private:
    template <class T>
    void Read(const nlohmann::json& json, T& value, const std::string& where) {
        if constexpr (IsRef<T>::value) {
            ReadRef(json, value, where);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) return Error(where, "expected an array");
            value.clear();
            value.resize(json.size());
            for (size_t i = 0; i < json.size(); ++i) Read(json[i], value[i], where + "[" + std::to_string(i) + "]");
        } else if constexpr (ReflectedRecord<T>) {
            if (!json.is_object()) return Error(where, "expected an object");
            nlohmann::json copy = json;
            Fields nested(true, copy, _context, where);
            value.Reflect(nested);
            for (auto it = copy.begin(); it != copy.end(); ++it)
                if (std::find(nested._names.begin(), nested._names.end(), it.key()) == nested._names.end())
                    Error(where + "." + it.key(), "unknown field");
        } else if constexpr (std::is_enum_v<T>) {
            if (!json.is_number_integer()) return Error(where, "expected an integer");
            if (!Fits<int>(json)) return Error(where, "the number " + json.dump() + " is out of range");
            value = static_cast<T>(json.get<int>());
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return Error(where, "expected true or false");
            value = json.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!json.is_number()) return Error(where, "expected a number");
            if (!Fits<T>(json)) return Error(where, "the number " + json.dump() + " is out of range");
            value = json.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return Error(where, "expected a text");
            value = json.get<std::string>();
        } else {
            try {
                value = json.get<T>();
            } catch (const nlohmann::json::exception& e) {
                Error(where, e.what());
            }
        }
    }

    template <class T>
    void ReadRef(const nlohmann::json& json, Ref<T>& ref, const std::string& where) {
        if (json.is_null()) return;
        if (!json.is_string()) return Error(where, "expected a reference \"@Path\" or \"@Path#Type\"");
        Ref<T>* target = &ref;
        _context.DeferReference(
            json.get<std::string>(),
            [target](GameObject* object, Component* component) -> std::string {
                if constexpr (std::is_same_v<T, GameObject>) {
                    if (component) return "expects an object, not a component";
                    *target = object;
                    return {};
                } else {
                    T* typed = component ? dynamic_cast<T*>(component) : object->GetComponent<T>();
                    if (!typed) return "the object has no component of the expected type";
                    *target = typed;
                    return {};
                }
            },
            where);
    }

    template <class T>
    void Write(nlohmann::json& json, const T& value) {
        if constexpr (IsRef<T>::value) {
            auto* object = value.Get();
            if (!object) {
                json = nullptr;
            } else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*object)>, GameObject>) {
                json = _context.PathFor(*object, nullptr);
            } else {
                json = _context.PathFor(object->Object(), object);
            }
        } else if constexpr (IsVector<T>::value) {
            json = nlohmann::json::array();
            for (const auto& item : value) {
                nlohmann::json element;
                Write(element, item);
                json.push_back(std::move(element));
            }
        } else if constexpr (ReflectedRecord<T>) {
            json = nlohmann::json::object();
            Fields nested(false, json, _context, _where);
            const_cast<T&>(value).Reflect(nested);
        } else if constexpr (std::is_enum_v<T>) {
            json = static_cast<int>(value);
        } else {
            json = value;
        }
    }

    // Whether a JSON number converts to T without overflow (a fraction is cut off toward zero);
    // converting one that does not is undefined, and content may hold any number.
    template <class T>
    static bool Fits(const nlohmann::json& json) {
        if constexpr (std::is_floating_point_v<T>) {
            return !json.is_number_float() || std::abs(json.get<double>()) <= std::numeric_limits<T>::max();
        } else {
            if (json.is_number_unsigned()) return std::in_range<T>(json.get<uint64_t>());
            if (json.is_number_integer()) return std::in_range<T>(json.get<int64_t>());
            // Both bounds are powers of two (or zero), so exact as doubles; max + 1 is 2 * (max / 2 + 1).
            constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double limit = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
            const double number = json.get<double>();
            return std::trunc(number) >= lowest && number < limit;
        }
    }

    void Error(const std::string& where, const std::string& problem) { _context.AddError(where + ": " + problem); }

    bool _reading;
    nlohmann::json& _data;
    FieldContext& _context;
    std::string _where;
    std::vector<std::string> _names;
};
