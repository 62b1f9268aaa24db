// Base of authored data assets (content/assets/, content/resources/): plain
// records loaded once and shared by every scene that refers to them.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }

private:
    friend class ContentCache;
    std::string _path;
    std::string _name;
};

}  // namespace engine
