#pragma once
// src/platform/services/kesto_manager.h: the publisher services' host object.
//
// The boot scene holds an inactive object named "Kesto_Manager" carrying this
// behaviour; activating the object starts the installed services, and from
// then on the object survives every scene change, so the services (and their
// advert card) live for the whole run. When the host is destroyed (the game
// shuts down) the services stop.

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace swish {

class KestoManager : public Behaviour {
public:
    // The scene object's name, as the boot scene and the game look for it.
    static constexpr char kObjectName[] = "Kesto_Manager";

    // Starts the services now if the latest host's object is active and they
    // are not running yet. The engine would wake the host in the next frame's
    // start step; a call to the services in between (the boot's A/B question,
    // asked in the step that activates the host) must already find them up.
    static void WakeActivatedHost();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAttached() override;

private:
    void StartServices();
};

}  // namespace swish
