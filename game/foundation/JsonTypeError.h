#pragma once
// Reading a JSON value as a type it does not hold ("expected an object, found a string").
#include <stdexcept>
#include <string>

namespace blockbox {

class JsonTypeError : public std::runtime_error {
public:
    explicit JsonTypeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace blockbox
