#pragma once
// Which extra blocks are held back until the stages before them are complete.
#include <string>

namespace th {

enum class ExType { None = 0, EX20 = 1, EX204060 = 2 };
inline constexpr int kExTypeCount = 3;

inline std::string exTypeName(ExType t) {
    switch (t) {
        case ExType::None: return "None";
        case ExType::EX20: return "EX20";
        case ExType::EX204060: return "EX204060";
    }
    return std::to_string(static_cast<int>(t));
}

}  // namespace th
