#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace swish {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace swish
