/*
 * Finds classes by name or type, and fields and operations by name, giving null when nothing
 * matches; the name lists join what was registered with commas.
 */
#include "platform/core/class_registry.h"

namespace snip {

const FieldInfo* ClassInfo::Field(std::string_view n) const {
    // Scans in registration order, so the first of two fields with the same name wins.
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::Operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

std::string ClassInfo::FieldNames() const {
    std::string out;
    // State fields are skipped, so a class that has nothing else yields "(none)".
    for (auto& f : fields)
        if (f.settable) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "(none)" : out;
}

std::string ClassInfo::OperationNames() const {
    std::string out;
    for (auto& o : operations) out += (out.empty() ? "" : ", ") + o.name;
    return out.empty() ? "(none)" : out;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
    // Points into an info that byName_ owns.
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string ClassRegistry::Names() const {
    std::string out;
    for (auto& [n, i] : byName_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace snip
