#pragma once
// How each field type is read from scene data and written to dumps.
// Another library adds a type by specialising FieldCodec<T> with
//   static std::string TypeName();
//   static bool Load(const nlohmann::json&, T&, FieldContext&);  // false after ctx.Expected(...)
//   static nlohmann::json Dump(const T&, const DumpContext&);
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snip {

class ClassRegistry;

// The loader's side of a field being set: where we are and how to resolve names.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual SceneObject* ResolveObject(const std::string& path) = 0;  // null when missing
    virtual AssetCatalog* Assets() = 0;                                // null: assets unchecked
    virtual void Error(const std::string& message) = 0;                // at Pointer()

    // Records "expected <what>, found <json>" at the current place; returns false.
    bool Expected(const std::string& what, const nlohmann::json& found);
    const std::string& Pointer() const { return pointer_; }

    // Scopes the current place to a child key or index.
    class Scope {
    public:
        Scope(FieldContext& c, const std::string& key);
        Scope(FieldContext& c, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext& ctx_;
        size_t oldSize_;
    };

protected:
    std::string pointer_;
};

// Lets dumps tell live references from stale ones.
class DumpContext {
public:
    virtual ~DumpContext() = default;
    virtual bool Alive(const SceneObject* o) const = 0;
    virtual bool Alive(const Component* c) const = 0;
};

std::string JsonPointerEscape(const std::string& key);
std::string JsonShort(const nlohmann::json& j);  // a found value for messages, cut to a sane length

// A number, or an array of exactly n numbers, each within +-maxAbs (which
// keeps it well inside a float); otherwise "expected <what>" at the place.
bool LoadFloat(const nlohmann::json& j, float& out, FieldContext& c, const char* what, double maxAbs = 1e9);
bool LoadFloats(const nlohmann::json& j, float* out, size_t n, FieldContext& c, const char* what,
                double maxAbs = 1e9);
// Whether j is a number within +-maxAbs; sets out then.
bool JsonFloat(const nlohmann::json& j, float& out, double maxAbs = 1e9);

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static std::string TypeName() { return "int"; }
    static bool Load(const nlohmann::json& j, int& v, FieldContext& c) {
        if (!j.is_number_integer()) return c.Expected("an integer", j);
        auto n = j.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) return c.Expected("a 32-bit integer", j);
        v = static_cast<int>(n);
        return true;
    }
    static nlohmann::json Dump(int v, const DumpContext&) { return v; }
};

template <>
struct FieldCodec<float> {
    static std::string TypeName() { return "float"; }
    static bool Load(const nlohmann::json& j, float& v, FieldContext& c) {
        // Far beyond any size, position or time a scene needs, and well inside a float.
        return LoadFloat(j, v, c, "a number from -1e9 to 1e9");
    }
    static nlohmann::json Dump(float v, const DumpContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static bool Load(const nlohmann::json& j, bool& v, FieldContext& c) {
        if (!j.is_boolean()) return c.Expected("true or false", j);
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json Dump(bool v, const DumpContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static bool Load(const nlohmann::json& j, std::string& v, FieldContext& c) {
        if (!j.is_string()) return c.Expected("a string", j);
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json Dump(const std::string& v, const DumpContext&) { return v; }
};


template <>
struct FieldCodec<Vec2> {
    static std::string TypeName() { return "vector2"; }
    static bool Load(const nlohmann::json& j, Vec2& v, FieldContext& c) {
        float f[2];
        if (!LoadFloats(j, f, 2, c, "an array of 2 numbers")) return false;
        v = {f[0], f[1]};
        return true;
    }
    static nlohmann::json Dump(Vec2 v, const DumpContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string TypeName() { return "vector3"; }
    static bool Load(const nlohmann::json& j, Vec3& v, FieldContext& c) {
        float f[3];
        if (!LoadFloats(j, f, 3, c, "an array of 3 numbers")) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static nlohmann::json Dump(Vec3 v, const DumpContext&) { return {v.x, v.y, v.z}; }
};

// Colours: "#rrggbb", "#rrggbbaa" or an array of 3 or 4 numbers 0..1.
template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "colour"; }
    static bool Load(const nlohmann::json& j, Color& v, FieldContext& c);
    static nlohmann::json Dump(Color v, const DumpContext&);
};

// Enumerations are stored as their numbers, 0 to count - 1. An enumeration
// used as a field says how many values it has, next to its declaration:
//   template <> struct EnumValues<Movement> { static constexpr int count = 2; };
// so that a number outside them is an error at load, not a value nobody handles.
template <class E>
struct EnumValues;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return "enum number"; }
    static bool Load(const nlohmann::json& j, E& v, FieldContext& c) {
        constexpr int count = EnumValues<E>::count;
        if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() >= count)
            return c.Expected("an enumeration number from 0 to " + std::to_string(count - 1), j);
        v = static_cast<E>(j.get<int>());
        return true;
    }
    static nlohmann::json Dump(E v, const DumpContext&) { return static_cast<int>(v); }
};

// A reference to an object, by its path from the scene root ("Canvas/Menu/Play").
template <>
struct FieldCodec<SceneObject*> {
    static std::string TypeName() { return "object path"; }
    static bool Load(const nlohmann::json& j, SceneObject*& v, FieldContext& c);
    static nlohmann::json Dump(const SceneObject* v, const DumpContext& d);
};

// A reference to a component: the path of the object that carries it.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string TypeName() { return "component path"; }
    static bool Load(const nlohmann::json& j, T*& v, FieldContext& c) {
        SceneObject* o = nullptr;
        if (!FieldCodec<SceneObject*>::Load(j, o, c)) return false;
        if (!o) return (v = nullptr, true);
        v = o->Get<T>();
        if (!v) {
            c.Error("object \"" + j.get<std::string>() + "\" carries no component of the referenced class");
            return false;
        }
        return true;
    }
    static nlohmann::json Dump(const T* v, const DumpContext& d) {
        if (!v) return nullptr;
        if (!d.Alive(static_cast<const Component*>(v))) return "(destroyed)";
        return v->Object().Path();
    }
};

template <>
struct FieldCodec<SpriteRef> {
    static std::string TypeName() { return "sprite"; }
    static bool Load(const nlohmann::json& j, SpriteRef& v, FieldContext& c);
    static nlohmann::json Dump(const SpriteRef& v, const DumpContext&) {
        return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
};

template <>
struct FieldCodec<ClipRef> {
    static std::string TypeName() { return "audio clip"; }
    static bool Load(const nlohmann::json& j, ClipRef& v, FieldContext& c);
    static nlohmann::json Dump(const ClipRef& v, const DumpContext&) {
        return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "array of " + FieldCodec<T>::TypeName(); }
    static bool Load(const nlohmann::json& j, std::vector<T>& v, FieldContext& c) {
        if (!j.is_array()) return c.Expected("an array", j);
        v.clear();
        v.reserve(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldContext::Scope s(c, i);
            T item{};
            if (FieldCodec<T>::Load(j[i], item, c)) v.push_back(std::move(item));
            else ok = false;
        }
        return ok;
    }
    static nlohmann::json Dump(const std::vector<T>& v, const DumpContext& d) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& item : v) a.push_back(FieldCodec<T>::Dump(item, d));
        return a;
    }
};

}  // namespace snip
