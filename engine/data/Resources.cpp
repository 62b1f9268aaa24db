#include "engine/data/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

namespace engine {

Object* Resources::Load(const std::string& path) {
    Runtime* rt = Runtime::Current();
    Object* found = rt ? ContentCache::Of(*rt).LoadResource(path) : nullptr;
    if (!found) Debug::LogError("Resources.Load: nothing at '" + path + "'");
    return found;
}

}  // namespace engine
