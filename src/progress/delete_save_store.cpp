/*
 * Wipes the store before looking for a label, so a missing Text costs only the message.
 */
#include "progress/delete_save_store.h"

#include "platform/scene/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace swish {

void DeleteSaveStore::Start() {
    Prefs::DeleteAll();
    if (Text* label = GetComponent<Text>()) label->text = "DONE";
}

}  // namespace swish
