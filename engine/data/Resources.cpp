#include "engine/data/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentCache.h"

namespace engine {

Object* Resources::Load(const std::string& path) {
    Runtime* rt = Runtime::Current();
    bool there = false;
    Object* found = rt ? ContentCache::Of(*rt).LoadResource(path, &there) : nullptr;
    // A file that is there but broken was reported by what tried to load it.
    if (!found && !there) Debug::LogError("Resources.Load: nothing at '" + path + "'");
    return found;
}

}  // namespace engine
