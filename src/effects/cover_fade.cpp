/*
 * Two effects that look each frame at whether other objects are shown: one moves its own object's
 * opacity towards that state, the other steps through a row of objects until it is covered.
 */
#include "effects/cover_fade.h"

#include <algorithm>

#include "host/class_builder.h"
#include "host/color.h"
#include "host/scene_object.h"

namespace sea {

ControllerClass CoverFade::describe() {
  ClassBuilder<CoverFade> b("CoverFade");
  b.object("cover", &CoverFade::cover).real("speed", &CoverFade::speed);
  return b.build();
}

void CoverFade::Start() {
  const Color own = object().color();
  red = own.r;
  green = own.g;
  blue = own.b;
  // Starts at the end value, so a cover already shown does not fade in.
  alfa = cover->isVisible() ? 1 : 0;
  object().setColor({red, green, blue, alfa});
}

void CoverFade::Update() {
  const float target = cover->isVisible() ? 1 : 0;
  // min and max stop the last step at the target: at speed 0.08, twelve frames reach 0.96 and the
  // thirteenth gives 1.
  alfa = target > alfa ? std::min(target, alfa + speed) : std::max(target, alfa - speed);
  object().setColor({red, green, blue, alfa});
}

ControllerClass LifeSign::describe() {
  ClassBuilder<LifeSign> b("LifeSign");
  b.objects("steps", &LifeSign::steps)
      .objects("until", &LifeSign::until)
      .integer("interval", &LifeSign::interval);
  return b.build();
}

void LifeSign::Start() {
  frame_ = 0;
  showStep(0);
}

void LifeSign::Update() {
  for (SceneObject* over : until) {
    if (over->isVisible()) return showStep(static_cast<int>(steps.size()));
  }
  ++frame_;
  // With 3 steps and an interval of 24, frame 24 gives step 1, frame 72 step 3 (none shown) and
  // frame 96 step 0. The first test avoids a division by zero.
  if (interval > 0 && frame_ % interval == 0) {
    showStep((frame_ / interval) % (static_cast<int>(steps.size()) + 1));
  }
}

// Step k shows the first k + 1 children; the step after the last shows none.
void LifeSign::showStep(int step) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (static_cast<int>(k) <= step && step < static_cast<int>(steps.size())) {
      steps[k]->show();
    } else {
      steps[k]->hide();
    }
  }
}

}  // namespace sea
