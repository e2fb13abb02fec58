/*
 * Gives each Object, copies included, its own id from one atomic counter.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId.fetch_add(1)) {}
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), id_(g_nextId.fetch_add(1)) {}

}  // namespace engine
