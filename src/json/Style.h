#pragma once

namespace Marrowgate::Json {

// Compact: no whitespace at all (save files). Indented: one member or element per line, four spaces per
// level, "key": value, and [] or {} for empty containers (backup and widget documents).
enum class Style { Compact = 0, Indented = 1 };

} // namespace Marrowgate::Json
