#include "progress/keys.h"

#include "platform/store/prefs.h"

namespace swish {

void WriteDefault(const KeyDefault& d) {
    if (d.isString)
        Prefs::SetString(d.key, d.stringValue);
    else
        Prefs::SetInt(d.key, d.intValue);
}

}  // namespace swish
