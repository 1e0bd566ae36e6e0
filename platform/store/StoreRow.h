#pragma once
// One key of the preference store with its type and value, as a listing of
// the store (PreferenceStore::rows) gives it: enough to copy a store exactly.

#include <cstdint>
#include <string>

namespace kb {

struct StoreRow {
    enum class Type : uint8_t { Int = 1, Float = 2, String = 3 };
    std::string key;
    Type type = Type::Int;
    int32_t i = 0;
    float f = 0.f;
    std::string s;

    friend bool operator==(const StoreRow&, const StoreRow&) = default;
};

}  // namespace kb
