/*
 * Offers SetBGM to the scene as an operation taking a number; the mixer must be bound before it is
 * called.
 */
#include "effects/sound_option.h"

#include "host/class_builder.h"
#include "host/volume_mixer.h"

namespace sea {

ControllerClass SoundOption::describe() {
  ClassBuilder<SoundOption> b("SoundOption");
  b.mixer("mixer", &SoundOption::mixer);
  b.numberOp("SetBGM", &SoundOption::SetBGM);
  return b.build();
}

void SoundOption::SetBGM(float volume) {
  mixer->setFloat("BGMVol", volume);
}

}  // namespace sea
