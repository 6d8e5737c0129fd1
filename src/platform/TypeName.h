/*
 * Turns run-time type information into a bare class name by demangling it and trimming both ends.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace tw {

// The plain class name of a type (without namespaces or template arguments).
inline std::string TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first because they may hold "::" themselves: "tw::Pool<tw::Item>"
    // becomes "tw::Pool", then "Pool".
    if (auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

template <class T>
std::string TypeName() {
    return TypeName(std::type_index(typeid(T)));
}

}  // namespace tw
