/*
 * Gives every object, copies included, its own lifeline and id; destruction empties the lifeline
 * its handles share.
 */
#include "platform/scene/object.h"

#include "platform/context/engine_context.h"

namespace swish {

Object::Object() : life_(std::make_shared<Lifeline>()), id_(EngineContext::Current().nextInstanceId++) {
    life_->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { life_->target = nullptr; }

}  // namespace swish
