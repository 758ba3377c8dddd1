/*
 * Demangles a type's runtime name and trims it to the bare class name, keeping the raw name if
 * demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Cutting at '<' first keeps rfind away from any "::" inside the arguments: a::Box<b::C> gives
    // Box.
    std::size_t templateStart = full.find('<');
    std::string head = full.substr(0, templateStart);
    std::size_t lastColon = head.rfind("::");
    if (lastColon != std::string::npos) {
        head = head.substr(lastColon + 2);
    }
    return head;
}

}  // namespace engine::detail
