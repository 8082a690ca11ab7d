/*
 * Hands the rule tables to a store and writes single defaults through Prefs.
 */
#include "progress/keys.h"

#include "platform/store/prefs.h"

namespace swish {

void UseKeyRules(Store& store, std::ostream& messages) { store.SetRules(keys::kIntRules, keys::kTextRules, messages); }

// Overwrites any value already stored; Starter::Start checks HasKey first.
void WriteDefault(const KeyDefault& d) {
    if (d.isString)
        Prefs::SetString(d.key, d.stringValue);
    else
        Prefs::SetInt(d.key, d.intValue);
}

}  // namespace swish
