// Base of everything a scene or the content cache holds: a name, an instance
// id, and the life token that weak references watch.
#pragma once

#include <memory>
#include <string>

namespace engine {

namespace detail {
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    // Destroyed objects stay in memory until the next safe point, but read as gone.
    bool isDestroyed() const { return !_life->alive; }
    const std::shared_ptr<detail::LifeToken>& lifeToken() const { return _life; }

protected:
    void MarkDestroyed() { _life->alive = false; }

private:
    int _instanceId;
    std::shared_ptr<detail::LifeToken> _life;
};

}  // namespace engine
