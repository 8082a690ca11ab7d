/*
 * Both look-ups go through the owning object and give nullptr while there is none.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"

namespace swish {

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

}  // namespace swish
