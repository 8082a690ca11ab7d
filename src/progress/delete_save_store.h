#pragma once
// src/progress/delete_save_store.h: a developer tool that wipes the whole save
// store when it starts (progress, settings, the services' own keys) and says
// "DONE" on the text label of its own object.

#include "platform/scene/behaviour.h"

namespace swish {

class DeleteSaveStore : public Behaviour {
protected:
    void Start() override;
};

}  // namespace swish
