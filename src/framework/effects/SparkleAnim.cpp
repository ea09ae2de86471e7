/*
 * Flips the enabled flag of a component through a repeating call by name, bound in Awake; the
 * first flip is requested with zero delay.
 */
#include "framework/effects/SparkleAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void SparkleAnim::Awake() { BindMethod("Blink", [this] { Blink(); }); }

void SparkleAnim::OnEnable() {
    if (!rendererSelf) rendererSelf = static_cast<engine::Component*>(gameObject()->GetComponent<engine::Graphic>());
    InvokeRepeating("Blink", 0, timeDistance);
}

void SparkleAnim::Blink() {
    if (engine::Component* r = rendererSelf.get()) r->SetEnabled(!r->enabled());
}
