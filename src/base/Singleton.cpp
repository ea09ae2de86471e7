/*
 * Gives the manager templates a type's name as engine::TypeName reports it.
 */
#include "base/Singleton.h"

namespace FrameWork {

std::string ShortTypeName(const std::type_info& t) { return engine::TypeName(t); }

}  // namespace FrameWork
