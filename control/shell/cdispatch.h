#pragma once
// The control's published interface as a table: one row per member, naming its
// identifier, its name, its kind and the typed member of `velmora` it calls. Invoke finds
// the row, checks the call against it and answers a value or a DispatchError.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/shell/dispatch.h"

namespace velmora {

namespace shell {
class velmora;
}

// What a member's value or argument is.
enum class ValueType { Integer, Boolean, Text, Picture, None };

struct DispatchMember {
    std::int32_t id = 0;
    std::string name;
    bool isMethod = false;
    ValueType type = ValueType::None;  // a property's value, a method's result
    std::vector<ValueType> parameters;  // a method's arguments in order
    std::function<Variant(shell::velmora&)> get;                                // null: write only
    std::function<void(shell::velmora&, const Variant&)> put;                   // null: read only
    std::function<Variant(shell::velmora&, const std::vector<Variant>&)> call;  // methods only
};

class cdispatch {
public:
    // Every member, in the order of their identifiers.
    static const std::vector<DispatchMember>& Members();
    // The row of an identifier, or nullptr.
    static const DispatchMember* Find(std::int32_t memberId);
    // Calls a member of control by identifier. Never throws.
    static Variant Invoke(shell::velmora& control, std::int32_t memberId, InvokeKind kind,
                          const std::vector<Variant>& args);
};

// True when a variant holds an error result.
inline bool is_error(const Variant& value) { return std::holds_alternative<DispatchError>(value); }

}  // namespace velmora
