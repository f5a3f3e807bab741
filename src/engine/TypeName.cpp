/*
 * Turns a type's mangled name into one fit for messages, keeping the raw name when demangling
 * fails.
 */
#include "engine/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Talvorn::Engine::Detail {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());

    // Drop every "ns::" that stands outside template brackets.
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            // In "a::B<c::D>" the cut moves to 3, the inner "::" at depth 1 is passed over, and
            // "B<c::D>" remains.
            cut = i + 2;
            ++i;
        }
    }
    return name.substr(cut);
}

} // namespace Talvorn::Engine::Detail
