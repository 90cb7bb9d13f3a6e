#include "effects/fade.h"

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
