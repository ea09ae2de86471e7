/*
 * Turns a type's mangled name into its readable one without namespaces: FrameWork::MainLoop
 * becomes MainLoop.
 */
#include "framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace FrameWork {

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : t.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace FrameWork
