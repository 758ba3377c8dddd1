#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code dereferences a handle whose object is gone (or was never set).
class NullReferenceException : public std::runtime_error {
public:
    explicit NullReferenceException(
        const std::string& what = "Object reference not set to an instance of an object")
        : std::runtime_error(what) {}
};

}  // namespace engine
