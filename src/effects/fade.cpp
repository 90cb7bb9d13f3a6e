/*
 * Start remembers the object's own colour and each Update writes it back with alfa as the opacity,
 * so a colour set later is overwritten.
 */
#include "effects/fade.h"

#include "host/class_builder.h"
#include "host/color.h"
#include "host/scene_object.h"

namespace sea {

ControllerClass Fade::describe() {
  ClassBuilder<Fade> b("Fade");
  b.real("speed", &Fade::speed).real("alfa", &Fade::alfa);
  return b.build();
}

void Fade::Start() {
  Color own = object().color();
  red = own.r;
  green = own.g;
  blue = own.b;
}

void Fade::Update() {
  object().setColor({red, green, blue, alfa});
  alfa += speed;
}

}  // namespace sea
