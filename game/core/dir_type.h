#pragma once
// Direction of a room change.

namespace th {

enum class DirType { R = 0, L = 1 };  // R: next room to the right; L: previous room to the left

}  // namespace th
