#include "platform/scene/object.h"

namespace swish {

namespace {
int next_instance_id = 1;
}

Object::Object() : life_(std::make_shared<Lifeline>()), id_(next_instance_id++) {
    life_->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { life_->target = nullptr; }

}  // namespace swish
