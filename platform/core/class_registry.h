#pragma once
// Component classes register their public fields and operations once. The
// registration serves the scene loader (fields), button and animation-event
// bindings and the script runner (operations) and the dump (fields).
//
//   void GameManager::Describe(ClassBuilder<GameManager>& c) {
//       c.Field("reddress", &GameManager::reddress)
//        .Field("SceneName", &GameManager::SceneName);
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace snip {

class Component;

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool settable = true;  // false: the component's own state, shown in dumps only
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> load;
    std::function<nlohmann::json(const Component&, const DumpContext&)> dump;
};

enum class ArgKind { None, Int, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, int, const std::string&)> call;
};

// What one component holds that a scene's budgets count (scene_loader.h).
struct SceneCost {
    size_t particles = 0;  // particles it keeps room for
    size_t textBytes = 0;  // bytes of text it draws
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::function<SceneCost(const Component&)> cost;  // null: costs nothing

    const FieldInfo* Field(std::string_view n) const;
    const OperationInfo* Operation(std::string_view n) const;
    std::string FieldNames() const;      // settable ones, comma separated
    std::string OperationNames() const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A public field, set from the scene data.
    template <class F, class C>
    ClassBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name), member, true);
        return *this;
    }
    // The component's own state: written by dumps, never loaded.
    template <class F, class C>
    ClassBuilder& State(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name), member, false);
        return *this;
    }
    // A field read and written through accessors (for values that live elsewhere).
    template <class F>
    ClassBuilder& Property(std::string name, std::function<F(const T&)> get, std::function<void(T&, const F&)> set) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<F>::TypeName();
        f.settable = static_cast<bool>(set);
        f.load = [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            F v{};
            if (FieldCodec<F>::Load(j, v, ctx)) set(static_cast<T&>(c), v);
        };
        f.dump = [get](const Component& c, const DumpContext& d) {
            return FieldCodec<F>::Dump(get(static_cast<const T&>(c)), d);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    ClassBuilder& Op(std::string name, void (C::*fn)()) {
        info_.operations.push_back({std::move(name), ArgKind::None,
                                    [fn](Component& c, int, const std::string&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C>
    ClassBuilder& Op(std::string name, void (C::*fn)(int)) {
        info_.operations.push_back({std::move(name), ArgKind::Int,
                                    [fn](Component& c, int i, const std::string&) { (static_cast<T&>(c).*fn)(i); }});
        return *this;
    }
    template <class C>
    ClassBuilder& Op(std::string name, void (C::*fn)(std::string)) {
        info_.operations.push_back({std::move(name), ArgKind::String,
                                    [fn](Component& c, int, const std::string& s) { (static_cast<T&>(c).*fn)(s); }});
        return *this;
    }

    // What a loaded component of this class costs the scene, from its fields.
    ClassBuilder& Cost(std::function<SceneCost(const T&)> f) {
        info_.cost = [f](const Component& c) { return f(static_cast<const T&>(c)); };
        return *this;
    }

private:
    template <class F, class C>
    void Add(std::string name, F C::*member, bool settable) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<F>::TypeName();
        f.settable = settable;
        if (settable)
            f.load = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                F v{};
                if (FieldCodec<F>::Load(j, v, ctx)) static_cast<T&>(c).*member = std::move(v);
            };
        f.dump = [member](const Component& c, const DumpContext& d) {
            return FieldCodec<F>::Dump(static_cast<const T&>(c).*member, d);
        };
        info_.fields.push_back(std::move(f));
    }
    ClassInfo& info_;
};

class ClassRegistry {
public:
    // T provides `static void Describe(ClassBuilder<T>&)`.
    template <class T>
    void Add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->make = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> b(*info);
        T::Describe(b);
        byType_[info->type] = info.get();
        byName_[info->name] = std::move(info);
    }
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    std::string Names() const;  // every registered class, sorted, comma separated

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace snip
