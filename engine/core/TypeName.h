#pragma once
#include <string>
#include <typeinfo>

namespace engine::detail {

// The class name of a type without namespaces or template arguments' namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine::detail
